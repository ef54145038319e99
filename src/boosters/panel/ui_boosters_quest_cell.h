#pragma once

#include "engine/quests/quest_windows.h"
#include "support/throttle.h"

#include <string>
#include <string_view>

namespace city::boosters {

class boosters_manager;

/// In the quest list: the state of the booster type that `info_data` names. Only its time moves once it is filled.
class ui_boosters_quest_cell final : public quest_list_cell {
public:
    static constexpr std::string_view name = "ui_boosters_quest_cell";

    void create_cell() override;
    void on_timer_tick(millis tick) override;

private:
    const std::string& booster_type() const { return info_data; }

    double update_timer() const;
    void show_state(bool is_running) const;
    void show_progress() const;
    void show_booster_dlg() const;

    const boosters_manager* m_manager = nullptr;
    tick_throttle m_seconds{over_a_second};
};

} // namespace city::boosters
