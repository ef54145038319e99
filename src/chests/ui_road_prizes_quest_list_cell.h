#pragma once

#include "engine/quests/quest_windows.h"

#include <string_view>

namespace city::chests {

class road_prizes_manager;

/// In the quest list: the road prizes' icon, name and countdown, and two buttons that open the board.
class ui_road_prizes_quest_list_cell final : public quest_list_cell {
public:
    static constexpr std::string_view name = "ui_road_prizes_quest_list_cell";

    void create_cell() override;
    void on_timer_tick(millis tick) override;

private:
    /// Remembered once found; looked for again at each use until then.
    road_prizes_manager* find_manager();
    void update_timer_label() const;

    widget m_timer_label;
    millis m_num_tick = 0;
    road_prizes_manager* m_manager = nullptr;
};

/// Opens the board modally, outside the message queue.
void show_road_prizes_dialog();

} // namespace city::chests
