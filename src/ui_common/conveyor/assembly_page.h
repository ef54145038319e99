#pragma once

#include "engine/model/game_object.h"
#include "engine/scene/page.h"
#include "engine/ui/progress.h"
#include "support/throttle.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {
struct vorn_action_params;
}

namespace city::conveyor {

/// A building window's page where items from the storage fill slots that make one product, and one action button
/// puts the product's contract for coins, forces it for tarvbucks or picks the product, as the object's engine state
/// says. The page follows that state: a refresh reads the engine anew (`update_data`), and the progress bar's end and
/// a forced contract both lead to one. What the product is, its cells' texts and its log lines are the page's own.
class assembly_page : public page {
public:
    /// A take-back, a command run again or an outside change that moves the object's state refreshes the page at
    /// once, as the countdown's next step would; one that brings back the work that the countdown counts draws its
    /// price as of the last step again (`draw_stepped_price`). A refusal that leaves the object working on other work
    /// than the countdown counts, as a booster put on it from elsewhere before the page opened does, draws the page
    /// anew, so that the countdown takes the work's own end and speed (`read_work`); the refusal of a command sent
    /// after the countdown started leaves it counting. Any other change of the work, such as a booster from elsewhere
    /// that holds, waits for the page's own refreshes.
    void notify_callback(const notification& event) override;

protected:
    /// `action_button_tag` names the page's one action button in its layout.
    explicit assembly_page(std::string_view action_button_tag) : m_action_button_tag(action_button_tag) {}

    /// Reads the object, the storage and the configuration anew and fills the whole page.
    virtual void update_data() = 0;

    /// The window's frame shows no balance while the page is shown.
    void hide_frame_balance() const;
    /// The items that `contract` consumes, each as the catalogue knows it; the page shows them while the contract
    /// runs and once it is done.
    static std::vector<const object_info*> consumed_items(const object_info& contract);

    /// Builds `cell_layout` into each of the placeholders "cell_1" to "cell_{count}" that the page has, at their size.
    void create_cells(int count, std::string_view cell_layout);
    /// An empty slot's button leads to the building that makes its item: the windows close and the camera goes to
    /// the object on the field with the quest tag, if there is one.
    static void lead_to_tagged_object(const widget& button, std::string quest_tag);

    /// The ready state: the contract's time in "time_label" and experience in "experience_label"; the action button
    /// puts it, or grey shows the building that the contract still requires. The button is active where the object's
    /// rules take the put, or want only the coins for it; they are asked once as the page is drawn.
    void fill_put_button(const object_info& contract, callback put) const;
    /// Puts `contract` where the object's rules take it, asked at the press; where they want the coins for it, the
    /// shop's not-enough-coins window opens, and where they refuse it otherwise, the page is drawn anew. The button is
    /// locked while the engine answers; an accepted put runs `on_put`, and either answer unlocks and refreshes, so a
    /// refused put leaves the page as it was.
    void load_contract(game_object& object, const object_info& contract, callback on_put);
    /// Forces the running contract. The progress bar runs to its end, which refreshes the page; without one the page
    /// refreshes at once.
    void force_contract(const game_object& object);
    /// Picks the product; once the engine takes it, `on_picked` runs and the windows close with nothing selected.
    static void pick_product(game_object& object, callback on_picked);

    /// `label` shows the text of `key` (`default_text` where none is loaded) with the digit-grouped `coins` for its
    /// "{value}" and the coins icon at its "{coins_icon}".
    static void show_coins_label(
        const widget& label, std::string_view key, std::string_view default_text, amount coins);
    /// The force price, a plain number, in the text of `key` ("Accelerate {coins_icon} {value}"), with the tarvbucks
    /// icon.
    static void show_accelerate_label(const widget& label, std::string_view key, amount price);

    /// The work of a working object as the page counts it: `left` ms at `speed`.
    struct work_reading {
        millis left = 0;
        double speed = 1;
    };
    /// The work left on `object` and the speed at which it runs, as the records give it: what the page counts and
    /// draws. Without boosters on the page's work, the time left at normal speed.
    virtual work_reading read_work(const game_object& object) const;

    /// Counts down the work of `object`, `left` ms at `speed`, a second a step. A reading finds the countdown going on
    /// where the work is the one that it counts (the same contract, end and speed): a redraw that follows a change of
    /// the state, such as a refusal that brings the work back, shows it as the steps drew it and keeps their rhythm, as
    /// a game without that change does. A page without work leaves the countdown as it is, at normal speed
    /// (`step_without_work`). Work found as a refusal lands is counted as if it had run so since the countdown started,
    /// at the page's opening or at the reading that found work anew: the game that never sent the refused command
    /// read it there and has stepped it at its speed since, whatever the page showed meanwhile.
    void count_work(const game_object& object, millis left, double speed = 1);
    /// The page's opening counts anew, its steps from then on.
    void forget_counted_work();
    /// A reading that finds no work steps once a second from the countdown's next step on, whatever speed its last work
    /// ran at; work found again takes its own speed.
    void step_without_work() { m_countdown.set_speed(1); }
    /// True when the countdown took a step, as of which the page then draws the work.
    bool step_countdown(millis tick);
    const second_countdown& countdown() const { return m_countdown; }
    /// The time left that a label counting down by itself from now shows, as it would from the countdown's last step
    /// or start: a redraw between steps keeps the label's rhythm.
    double seconds_left_drawn() const;
    /// The force price of the work of `object` as of the countdown's last step or start: what the page shows, and the
    /// most that its confirmation asks.
    amount drawn_force_price(const game_object& object) const;

    /// Draws the force price of the work as of the countdown's last step (`drawn_force_price`), where the page shows
    /// one.
    virtual void draw_stepped_price() const {}

    /// Shows the countdown "time_to_end" and runs "progress_contener_widget"'s bar from `whole - left` to `whole`.
    void start_animation_progress(millis left, millis whole);
    /// The bar's end calls nothing any more; for the page's end.
    void stop_progress() const { m_progress.set_finish_callback({}); }
    void refresh_if_state_changed();

    widget action_button() const { return find_child(m_action_button_tag); }
    void lock_action_button() const { action_button().set_active(false); }
    void unlock_action_button() const { action_button().set_active(true); }

    std::vector<widget> m_cells;
    progress_widget m_progress;
    /// The engine state that the page last showed.
    std::optional<vorn_object_state> m_object_state;

private:
    /// What the load of `contract` is asked with, as `load_contract` sends it.
    static vorn_action_params load_params(const object_info& contract);

    std::string_view m_action_button_tag;
    /// The work that the countdown counts.
    struct counted_work {
        object_type_id contract = -1;
        /// In milliseconds of the server's clock.
        millis ends_at = 0;
        double speed = 1;
        bool operator==(const counted_work&) const = default;
    };
    /// The countdown counts `left` from now on, the page's reading of the work.
    void start_countdown(millis left, double speed);
    /// The work of `object` as a countdown at `speed` counts it.
    static counted_work work_of(const game_object& object, double speed);
    std::optional<counted_work> m_counted;
    /// The work as the records gave it when the page last heard of a change: a refusal that leaves it so took back
    /// nothing of the work.
    std::optional<counted_work> m_heard;
    second_countdown m_countdown;
    /// Counts `work`, which `object` now runs on, as if it had run so since the countdown started: the steps that its
    /// speed takes from then on, the time left and the price as of the last of them.
    void recount_work(const game_object& object, const work_reading& work);
    /// Counts the work that the countdown counts as if it had stepped at its speed since it started.
    void restep_counted();

    /// The moment of the countdown's last step or start, in milliseconds of the server's clock.
    millis m_stepped_at = 0;
    /// The moments at which the page's timer ran since the countdown started, in milliseconds of the server's clock,
    /// as runs an equal time apart: a countdown at another speed steps at the first of them past each of its step's
    /// ends, one step a run.
    struct timer_runs {
        millis first = 0;
        millis gap = 0;
        long long count = 1;
        millis last() const { return first + (count - 1) * gap; }
        /// Takes `run` as the next of these where it comes the same time after the last.
        bool extend(millis run)
        {
            if (count > 1 && run - last() != gap)
                return false;
            gap = run - last();
            ++count;
            return true;
        }
    };
    std::vector<timer_runs> m_timer_runs;
    /// The runs kept are there for a refusal that recounts the work at the speed that the records then give; once no
    /// command sent up to the countdown's reading waits for its answer, none can, and the page keeps only the steps
    /// that the countdown's own speed took over them.
    struct folded_runs {
        second_countdown replay;
        long long steps = 0;
        millis stepped_at = 0;
        /// Steps the replay over `kept`, counting its steps and the moment of the last.
        void replay_over(const std::vector<timer_runs>& kept);
    };
    std::optional<folded_runs> m_folded;
    /// The moment of the timer's last run since the countdown started.
    std::optional<millis> m_last_run;
    /// Folds the runs kept into `m_folded` where no refusal can ask for them at another speed any more.
    void fold_timer_runs();
    /// The steps that a countdown at `speed` started with this one has taken by now, and the moment of the last one
    /// (the start, without one). Over runs already folded, the steps at the speed they were folded at.
    std::pair<long long, millis> steps_at_speed(double speed) const;
    /// The moment that the countdown started, in milliseconds of the server's clock, and the time left it started at.
    millis m_counted_from = 0;
    millis m_counted_left = 0;
    /// The serial of the last command processed when the countdown started: the work it counts shows what the
    /// commands up to it changed, and nothing of a later one.
    std::int64_t m_read_after = 0;
};

} // namespace city::conveyor
