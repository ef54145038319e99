#pragma once

#include "competitions/competition_data.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"
#include "transport/railway_competition/race_layout.h"
#include "transport/railway_competition/race_rows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct vorn_quest;
}

namespace city::transport {

/// The railway competition's top, drawn as a race: one track per player with the player's train standing by
/// passengers, and the league's two thresholds as marker rows. Around it the countdown, the rewards of the first
/// places, and once the results are calculated the player's own place reward.
class railway_competition_top_dlg final : public dialog {
public:
    static constexpr std::string_view name = "railway_competition_top_dlg";

private:
    static constexpr millis countdown_step = 300;

    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override;

    void read_competition();
    std::string short_name() const;
    void report_view() const;
    std::int64_t seconds_left() const;
    void read_end_state();
    void set_up_countdown() const;
    void show_competition_finished();
    bool check_list_data() const;
    void set_up_race();
    void fit_title() const;

    list_widget table() const { return list_widget(child("table")); }
    list_delegate table_delegate();
    widget create_cell(const widget& table, int index, const rectangle& rect);
    widget create_marker(const widget& table, race_rows::kind kind, const rectangle& rect) const;
    widget create_player_cell(const widget& table, int row, int list_index, const rectangle& rect);

    void fill_win_place_cell(const widget& cell, int place) const;
    void show_reward_info(int place) const;
    void show_place_pictures(const widget& panel, int place) const;
    void set_place_reward(int place);
    void take_place_reward(int place);
    void hide_reward_panels() const;

    void show_info() const;
    static void move_to_train_station();

    competitions::competition_slot m_data;
    const vorn_quest* m_quest = nullptr;
    std::string m_quest_event_base_internal_name;
    std::int64_t m_end_time = 0;
    bool m_competition_calculated = false;
    bool m_competition_calculation = false;
    std::vector<competitions::top_list_row> m_list;
    std::optional<race_rows> m_rows;
    race_layout m_race;
    tick_throttle m_countdown{countdown_step};
};

} // namespace city::transport
