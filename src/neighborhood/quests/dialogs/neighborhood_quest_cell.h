#pragma once

#include "engine/quests/quest_windows.h"

#include <string_view>

namespace city::neighborhood {

/// A waiting clan quest in the engine's quest list: its goal's pictures, its kind, its progress or "Time is up", and
/// its countdown. `quest_id` is the quest's position among the waiting clan quests; a tap opens the clan quests window.
class neighborhood_quest_cell final : public quest_list_cell {
public:
    static constexpr std::string_view name = "neighborhood_quest_cell";

    void create_cell() override;
    void on_timer_tick(millis tick) override;

private:
    void set_timer_label() const;

    widget m_timer_label;
    millis num_tick = 0;
};

/// Opens the clan quests window.
void show_generated_quests_dlg();

} // namespace city::neighborhood
