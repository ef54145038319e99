#pragma once

#include "competitions/contest/top_places.h"
#include "competitions/event_pages/event_page.h"
#include "competitions/top/competition_top_table.h"
#include "engine/log.h"

#include <cstdint>
#include <fmt/core.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city::competitions {

constexpr std::string_view lost_island_top_page_name = "lost_island_top_page";

/// Where the competition tabs of two event windows differ.
struct event_top_page_look {
    std::string page_name{lost_island_top_page_name}; ///< Begins the log lines.
    std::string layout{lost_island_top_page_name};
    /// The own row is centred one cell further only when the row of the minimum points stands above it.
    bool centres_past_min_points_row_only = false;
};

/// The competition tab of an event window: the top of the competition that is linked to the event, with its two
/// marker rows and three prize places; a countdown until the competition starts, a notice while the results are
/// calculated, and then the player's own place reward with its Take button. The manager fetches the top; the page
/// hears of it from `competition_top_received_event`.
class lost_island_top_page final : public event_page {
public:
    explicit lost_island_top_page(event_top_page_look look = {});

    void show() override;
    void hide() override { page_widget().hide(); }
    void on_page_timer(millis tick) override;
    void page_notify(const notification& event) override;
    std::optional<int> tab_counter() const override { return m_top_tab_counter; }
    const vorn_quest* competition_event_quest() const override { return m_competition_event_quest; }
    void clear() override;

    /// For tests.
    const competition_top_table& table() const { return m_table; }

private:
    widget init_page(const event_page_args& args) override;

    std::int64_t get_main_event_remaining_time() const;
    bool is_top_requested() const;
    bool get_data();
    void set_min_progress_reward_position();
    void fill_table();
    void show_table_area(bool shown) const;
    void set_complete_competition_by_time();
    void set_complete_competition_by_time_calculated();
    void write_start_text() const;

    void update_win_places(bool large);

    void set_place_reward(int place);
    void set_table_area(int place);
    void hide_place_reward_info_widget() const;
    void on_take_reward_button(vorn_quest_id quest_id);
    void update_table_content() const;
    void set_top_tab_counter(int counter);

    void visit_player(const top_list_row& row) const;
    void on_goto_button_action() const;

    template <class... Args>
    void log_error(std::string_view where, fmt::format_string<Args...> format, Args&&... args) const
    {
        errlog("[{}:{}] {}", m_look.page_name, where, fmt::format(format, std::forward<Args>(args)...));
    }

    event_top_page_look m_look;
    competition_slot m_competition_data;
    contest::top_places m_places{m_competition_data};
    competition_top_table m_table;
    list_widget m_competition_table;
    const vorn_quest* m_competition_event_quest = nullptr;
    const vorn_quest* m_main_event = nullptr;
    int m_top_tab_counter = -1;
    bool m_show_once_in_timer_start_competition_quest = false;
    bool m_snowville_event = false;
    bool m_large_win_places = false;
};

} // namespace city::competitions
