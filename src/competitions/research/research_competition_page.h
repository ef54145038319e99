#pragma once

#include "competitions/contest/top_places.h"
#include "competitions/top/competition_top_table.h"
#include "engine/ui/list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct notification;
}

namespace city::competitions::research {

class research_page_host;

/// A name line of the running mechanic, as a player's row in the top shows it.
struct top_mission_line {
    std::string id;
    int sort_order = 0;
    std::optional<bool> complete; ///< The player flew the line's last mission; unset when unknown.
};

/// The competition tab of the research competition window: the top with its two markers, the prize places, the
/// player's own place reward after the results, the boosters panel and the go-to button.
class research_competition_page {
public:
    explicit research_competition_page(research_page_host& host);

    /// Builds the page; its widget stands as the layout made it when the competition's data are not valid.
    widget init_competition_page(std::string_view tag, std::string_view booster_item);
    widget page_widget() const { return m_page; }
    void on_competition_page_timer(millis tick);
    void top_notify_callback(const notification& event);
    /// A take-back, a command run again or an outside change shows on the boosters panel at once rather than at its
    /// next refresh.
    void follow_state_change();

    const competition_top_table& table() const { return m_table; }

private:
    bool get_data();
    bool is_final() const;
    void read_mission_lines();
    void decorate_row(const widget& part, const top_list_row& row) const;
    void show_line_icons(const widget& part, const top_list_row& row) const;
    void check_finished_message();
    void set_place_reward(int place);
    void set_table_area(int place);
    void remove_place_reward_area() const;
    void remove_boosters_panel();
    void on_take_reward_button();
    void on_goto_button() const;

    void init_boosters_panel(std::string_view booster_item);
    void update_boosters_panel() const;
    void update_booster_timer(bool forced);

    research_page_host& m_host;
    widget m_page;
    competition_slot m_competition_data;
    contest::top_places m_places{m_competition_data};
    competition_top_table m_table;
    list_widget m_competition_table;
    bool m_is_data_valid = false;
    std::vector<top_mission_line> m_mission;
    std::string m_active_mechanic;
    bool m_complete_by_time_executed = false;

    std::string m_booster_typename;
    std::string m_booster_type;
    bool m_is_boosters_active = false;
    double m_boosters_cur_acc = 0;
    double m_boosters_max_acc = 0;
    std::optional<millis> m_next_refresh;
};

} // namespace city::competitions::research
