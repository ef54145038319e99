#pragma once

#include "engine/quests/goals_controller.h"
#include "engine/ui/dialog.h"
#include "support/throttle.h"
#include "ui_common/quests/search/city_quest_search_info_dlg.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace city {

/// The goals of a quest that sends the player looking for objects with something to collect.
class city_quest_search_dlg final : public dialog, public goals_window_params {
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;

    void update_dlg();
    void fill_cell(int index, const widget& cell);
    void fill_go_button(const widget& cell, int index) const;
    void fill_force_button(const widget& cell, int index, amount cost) const;

    std::vector<search_pair> search_pairs() const;
    void search_goal() const;
    void show_info() const;

    std::map<int, std::vector<search_pair>> m_pairs_by_goal; ///< Of the open goals.
    std::optional<std::int64_t> m_seconds_left;
    tick_throttle m_countdown{over_a_second};
};

} // namespace city
