#pragma once

#include "engine/quests/quest_windows.h"
#include "support/throttle.h"

namespace city {

/// A build announcement in the quest list: its picture, its name and the time that is left.
class ui_anons_build_quest_list_cell final : public quest_list_cell {
    void create_cell() override;
    void on_timer_tick(millis tick) override;

    void bind_buttons() const;
    void set_timer_label() const;

    const vorn_quest* m_quest = nullptr;
    tick_throttle m_refresh{over_a_second};
};

} // namespace city
