#pragma once

#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/module.h"
#include "engine/ui/window.h"
#include "ui_common/conveyor/conveyor_line.h"
#include "ui_common/conveyor/conveyor_timer.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::conveyor {

/// A queue cell's "contract_texture" as the tap found it. A change of the state redraws the queue before the answer
/// comes, so a flight after the answer starts from what the player saw.
struct contract_picture {
    rectangle screen_rect;
    std::string texture_name;
};
/// Nothing for a cell without that picture.
std::optional<contract_picture> picture_of_contract(const widget& cell);

/// What a production window does with its line: it keeps the last reading, and sends one command at a time. The lock
/// is set when a command is scheduled and holds, even if the command fails, until the next refresh.
class conveyor_controller {
public:
    /// `update_content` is the owner's refresh; it begins with `begin_refresh` and calls `read`. `close_owner` ends the
    /// owner, for the windows that it opens.
    conveyor_controller(const hosted_module& owner, callback update_content, callback close_owner);

    const conveyor_line& line() const { return m_line; }
    /// The force price of the contract at work as the line was last read by the owner itself: a redraw that follows a
    /// change of the state keeps that moment, as a game without the change shows the price until the next reading.
    amount drawn_force_cost() const { return m_line.force_cost_at(m_readings.empty() ? 0 : m_readings.back().at); }
    conveyor_timer& timer() { return m_timer; }
    /// The owner's refresh, silent once the owner is gone.
    const callback& refresh() const { return m_refresh; }

    /// Null is a line that is not built.
    void read(const game_object* object);
    /// Releases the lock. False, and no refresh, while a forcing is shown: that asks for one when it ends.
    bool begin_refresh();

    void set_lock_interface(bool lock) { m_lock_interface = lock; }
    /// From a pick's send until its answer's callback has run.
    bool is_picking() const { return m_is_picking; }
    /// A take-back, a command run again or an outside change: `redraw` (the owner's refresh) shows the line as it now
    /// stands, and the lock stays as it was, for only a command's answer or a new reading of the page releases it.
    void follow_state(const callback& redraw);
    /// Also tells the player when it is a forcing that has to be waited for.
    bool check_interface_is_locked() const;

    // The player's actions. Positions in the queue count from 0.

    /// The removal's window and its look; the military one by default.
    void set_remove_dialog(std::string_view name, lumo_dialog_theme_type theme)
    {
        m_remove_dialog = name;
        m_remove_theme = theme;
    }

    /// Whether the line's rules take the put of that contract now, or would once the player has its coins, which is
    /// where the put's button leads to the shop, or once the queue has room, where the press only tells the tutorial.
    /// Asked once for each contract and booster after each reading of the line, whatever the number of cells drawn
    /// from it.
    bool offers_put(std::string_view type_name, std::string_view boost = "");
    /// `on_put` runs, while the owner lasts, when the server has confirmed the put, before the refresh. `boost` names
    /// the running booster that speeds the contract up. The rules are asked again at the press: a put that they
    /// refuse for want of coins opens the shop, one that they refuse otherwise redraws the owner.
    void put_contract(std::string_view type_name, callback on_put = {}, std::string_view boost = "");
    /// `product` names the purchase in the confirmation.
    void force_contract(int index, std::string_view product);
    void remove_contract(int index);
    /// Whether the line's rules take the pick of the ready contract at that position now, or refuse it only for want of
    /// room for the product (`refusal_kind::limit_reached`), where the owner offers what it does then. Asked once for
    /// each position after each reading of the line.
    bool offers_pick(int index, std::string_view military_up_ids);
    /// The caller has checked the lock and the room for the product. The rules are asked again at the press; a pick
    /// that they refuse redraws the owner. `on_picked` is to refresh; `on_refused` runs, in place of the refresh,
    /// while the owner lasts, when the pick has failed, and finds the lock released.
    void pick_contract(int index, std::string_view military_up_ids, callback on_picked, callback on_refused = {});

private:
    void on_force_button_pressed(int index);
    /// `on_error` redraws the owner: a refusal gives back the reading that the command was sent from.
    void send(vorn_command command, callback on_complete, callback on_error);

    const hosted_module& m_owner;
    callback m_refresh;
    callback m_close_owner;
    conveyor_line m_line;
    conveyor_timer m_timer;
    /// The line as a reading found it: the moment of the owner's own reading, outside `follow_state`, holds for the
    /// prices as long as the line stands as then read.
    struct own_reading {
        std::optional<object_id> id;
        contract_list queue;
        /// When the work at that reading ends, in milliseconds of the server's clock.
        millis work_ends_at = 0;
        bool operator==(const own_reading&) const = default;
    };
    static own_reading reading_of(const game_object* object);
    /// `on_refused`, which redraws the owner, for a command sent from the line as it is read now: where its refusal
    /// brings the line back to that reading, the redraw prices it as of that reading's moment.
    callback given_back(callback on_refused);

    struct timed_reading {
        own_reading line;
        /// In milliseconds of the server's clock.
        millis at = 0;
        /// The newest change kept as the line was read: refused, what it brought is no line that the queue had.
        std::optional<command_processor::change_place> brought_by;
    };
    /// The owner's own reading first, then each line that a change of the state brought since, each with the moment
    /// that its prices count from: a take-back that brings the line back to one of them brings back its moment too.
    /// All of them are kept while any change is unanswered, the owner's own readings moving their moments on: however
    /// many changes a run of refusals takes back, the first of them may be the one that it brings the line back to.
    std::vector<timed_reading> m_readings;
    /// The moment of the owner's last reading of its own that a game without its commands would make too, in
    /// milliseconds of the server's clock: a refused command of its own gives back the reading that it was sent from
    /// as of then, where that came later.
    millis m_own_reading_at = 0;
    /// From a force's press until the reading that ends its filled bar, or its refusal.
    bool m_is_forced_fill_shown = false;
    /// While a refused command of the owner's own redraws it: the reading that it was sent from.
    std::optional<timed_reading> m_taken_back;
    bool m_is_following = false;
    /// The work that the countdown counts, as the last reading found it.
    struct counted_work {
        std::optional<object_id> id;
        millis work_ends_at = 0;
    };
    std::optional<counted_work> m_counted;
    bool m_lock_interface = false;
    bool m_is_picking = false;
    /// What the rules answered of each put asked since the last reading, by contract and booster.
    std::map<std::pair<std::string, std::string>, bool> m_offered_puts;
    /// The same of each pick, by position and bonus ids.
    std::map<std::pair<int, std::string>, bool> m_offered_picks;
    std::string_view m_remove_dialog;
    lumo_dialog_theme_type m_remove_theme = lumo_dialog_theme_type::standard;
};

} // namespace city::conveyor
