#pragma once

#include "engine/scene/page.h"
#include "industry/petroleum/oil_choice_buttons.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace city::industry {

/// The pumping station's page: in standby the two oil sources with their choice, the storage before and after and the
/// pumping time, and Start; while it pumps the oil pumped so far, the time left and Force.
class petroleum_pumping_station_page final : public page, private oil_choice_host {
public:
    /// The tutorial's Start, which goes on with the fill animation to the page that a rebuild makes.
    struct tutorial_start;
    static constexpr std::string_view name = "petroleum_pumping_station_page";
    /// The page's name in the station's window.
    static constexpr std::string_view code = "pumping_station_page";

    void on_init_page() override;
    void on_timer(millis tick) override;
    void on_destroy() override;

private:
    static constexpr millis fill_length = 1000;

    struct source_reading {
        bool exists = false;
        amount quantity = 0;
    };

    /// What the page drew from the records, a pumping's time as the moment that it ends. A change of the game's state
    /// that leaves them so redraws nothing: the timer alone moves the pumping on, so a refusal of another command, or
    /// an answer, shows nothing that the game without it does not.
    struct drawn_records {
        int state = 0;
        millis ends_at = 0;
        amount oil_count = 0;
        amount stored = 0;
        amount capacity = 0;
        std::vector<amount> sources;
        std::int64_t starts = 0;
        std::int64_t forces = 0;
        const object_info* stage = nullptr;
        /// What the pipeline carries and its lowest stage, which the standby's time and Start follow.
        double throughput = 0;
        int pipeline_stage = 0;

        bool operator==(const drawn_records&) const = default;
    };
    drawn_records take_picture() const;
    /// Whether what the standby view drew from its records (the sources, the storage, what the pipeline carries and
    /// its lowest stage) differs from them now.
    bool standby_records_changed() const;

    void update_page();
    /// Builds the view again with the oil chosen as given, as far as the sources hold it now.
    void update_page_keeping(std::vector<oil_source_choice> chosen);
    /// The choice to build the view again with: the one that a pumping from elsewhere turned the view from, once that
    /// pumping is taken back (or, where the view gives it back at the end, has ended) and nothing is chosen now; else
    /// the one shown.
    std::vector<oil_source_choice> chosen_again(const game_object& station, bool has_ended);
    /// The page that the window shows now, which may have been rebuilt since an answer was asked for.
    static petroleum_pumping_station_page* shown_in(const widget& window);
    void hand_over_choice() const;
    void choose_handed_over();
    void show_standby(game_object& station);
    void show_working(game_object& station);
    void update_plus_images();
    void fill_scale();
    void create_oil_source(std::string_view source, std::string_view placeholder, std::string_view caption);
    source_reading get_quantity_resources(std::string_view source) const;
    void fill_oil_source(const widget& cell, const source_reading& reading, std::string_view source);
    /// Draws what moves on with the pumping's time as of the moment.
    void refresh(const game_object& station, millis moment);
    void refresh_pumping(const game_object& station);

    void pump_button_action();
    void press_force();
    void update_force_label(const game_object& station) const;
    void oil_storage_animation(amount units, millis length = fill_length);
    amount force_price_now() const;
    void end_animation();
    void on_force_button_pressed();

    void setting_oil_storage(const widget& bar, const widget& arrow, double arrow_rest, amount quantity) const;
    const std::string& pump_resource() const;

    // What the choice buttons use.
    oil_source_choice* find_choice(std::string_view source) override;
    amount& common_choosen_oil() override { return m_common_choosen_oil; }
    double number_throughput() const override { return m_number_throughput; }
    amount free_storage() const override;
    amount stored_oil() const override;
    amount storage_capacity() const override;
    void show_storage_after(amount quantity) override;
    void setting_timer() override;
    widget page_child(std::string_view tag) const override { return find_child(tag); }
    millis repeat_delay() const override { return m_repeat_delay; }

    std::vector<oil_source_choice> m_vector_oil_source_data;
    drawn_records m_drawn;
    /// The station's stage that the window built this page for.
    const object_info* m_built_stage = nullptr;
    amount m_common_choosen_oil = 0;
    double m_number_throughput = 0;
    double m_orange_rest = 0;
    double m_green_rest = 0;
    /// What the confirmation of the force asked: the most that it takes.
    amount m_force_price = 0;
    bool m_is_animating = false;
    /// What the fill animation that plays shows, and when it ends.
    amount m_fill_units = 0;
    millis m_fill_ends = 0;
    bool m_pumping_seen = false;
    /// The station's count of pumpings started when the pumping was seen, and when the player forced it: a count that
    /// has fallen since tells that a refusal took that pumping back.
    std::int64_t m_seen_starts = 0;
    std::int64_t m_forced_starts = 0;
    /// The station's counts of pumpings started and forced when the view was built: a count that has fallen below
    /// them tells that a refusal took back what the view was built after.
    std::int64_t m_built_starts = 0;
    std::int64_t m_built_forces = 0;
    /// Whether the view was built in the pumping's form or in the standby form.
    bool m_built_working = false;
    /// What the player had chosen when a pumping started elsewhere turned the view, and the station's count of
    /// pumpings started then: a refusal that takes that pumping back, running or ended, chooses it again.
    std::vector<oil_source_choice> m_chosen_before_pumping;
    std::int64_t m_chosen_at_starts = 0;
    /// The tutorial's Start: its fill animation and its put, each of which may end first.
    std::shared_ptr<tutorial_start> m_tutorial_start;
    millis m_next_refresh = 0;
    /// The moment of the last timer step, or of the page's build, as of which the view shows the pumping: a view built
    /// again on a change between two steps shows it as the steps drew it.
    millis m_stepped_at = 0;
    millis m_repeat_delay = 100;
    oil_choice_buttons m_buttons{*this};
};

} // namespace city::industry
