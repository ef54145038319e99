#pragma once

#include "engine/ui/dialog.h"
#include "military/competition/military_top_table.h"
#include "support/throttle.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city::military {

/// The top of the military competition: its players, the rewards of the first places, and the countdown to its end.
class military_competition_top_dlg final : public dialog {
public:
    static constexpr std::string_view name = "military_competition_top_dlg";

private:
    static constexpr millis countdown_step = 300;

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void read_competition();
    std::string short_name() const;
    void on_info_button_action() const;
    list_widget competition_table() const { return list_widget(child("competition_table")); }

    // The countdown and the end.
    std::int64_t seconds_left() const;
    bool is_final() const;
    void set_timer() const;
    void stop_countdown();
    void set_complete_competition_by_time();
    void set_complete_competition_by_time_calculated();

    // The rewards of the places.
    military_competition_util::place_reward reward_of(int place) const;
    void fill_win_place_cell(const widget& cell, int place) const;
    void show_win_reward(int place) const;
    void set_place_reward(int place) const;
    void take_place_reward(int place) const;
    void set_table_area(int place) const;
    void hide_place_reward_info_widget() const;

    competitions::competition_slot m_military_competition_data;
    military_top_table m_table{[this] { return is_final(); }};
    const vorn_quest* m_quest_event_base = nullptr;
    std::int64_t m_competition_timer = 0; ///< When it ends, in server seconds; 0 unless it is running.
    bool m_is_counting_down = true;
    tick_throttle m_countdown{countdown_step};
};

} // namespace city::military
