#pragma once

#include "competitions/event_parts/rank_ladder_strip.h"
#include "engine/ui/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
} // namespace city

namespace city::new_snowville {

/// The stations along the winter railroad, as a row of cells: the first station at the start, then one per quest of
/// the railroad's achievement, by its completion order.
struct railroad_stations {
    std::vector<competitions::ladder_rank> entries;
    int rewards_to_take = 0;
    int current_position = 1; ///< The cell of the last station reached.
    std::string way_to_build; ///< The way that leads to the first station not reached yet.
};

/// Rebuilds the entries and recounts the rewards; the position moves only forward, and a way once found stays.
void fill_railroad_stations(railroad_stations& stations);

/// How far the railroad is cleared: its stations, the stretch under construction, and a take button on each station
/// whose reward waits. The train's railway progress action opens it.
class new_snowville_railroad_rewards_dlg final : public dialog {
public:
    new_snowville_railroad_rewards_dlg();

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override { return true; }

    void count_way_progress();
    void decorate_cell(const widget& cell, int position) const;
    void on_reward_taken();
    void set_not_taken_marker() const;
    void go_to_station(std::string_view tag) const;
    void show_segment_to_build() const;

    railroad_stations m_stations;
    int m_objects_to_build = 0;
    int m_objects_built = 0;
    competitions::rank_ladder_strip m_strip;
};

/// The railroad's mechanics: the step info window of the room's railroad pictures; a log line when they are missing.
void show_railroad_info();

void register_new_snowville_railroad_rewards(engine& host);

} // namespace city::new_snowville
