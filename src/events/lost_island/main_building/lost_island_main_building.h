#pragma once

#include "competitions/event_parts/rank_ladder_strip.h"
#include "engine/scene/bubble.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
struct vorn_quest;
} // namespace city

namespace city::lost_island {

constexpr std::string_view main_building_class_name = "lost_island_main_building";
constexpr std::string_view main_building_bubble_name = "lost_island_main_building_bubble";
constexpr std::string_view main_building_dlg_name = "lost_island_main_building_dlg";

/// The island's main building, built up in stages with the material of the leisure chains' final stages. A tap opens
/// its progress window; asked, it applies one unit of a stored material that it still needs.
class lost_island_main_building final : public scriptable_game_object {
public:
    vorn_action get_default_action(vorn_action_params* params) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    /// One unit of the first needed material that the storage holds; nothing when it holds none.
    void on_state_changed();
};

class lost_island_main_building_bubble final : public bubble {
    void set_content() override;
    void info_button() const;
};

/// A stage's name: its own progress text, else its description.
std::string main_building_stage_name(const object_info& stage);

/// Every stage of the building as a strip with the material totals, how far the material has come, the rewards and
/// the event's countdown. It ends when the player leaves the room.
class lost_island_main_building_dlg final : public dialog, public object_dialog_params {
public:
    lost_island_main_building_dlg();

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void on_timer(millis tick) override;
    void notify_callback(const notification& event) override;

    void decorate_cell(const widget& cell, int position) const;
    void log(std::string_view text) const;

    std::vector<const object_info*> m_steps;
    int m_active_cell = 0;
    amount m_put_materials = 0;
    bool m_show_progress_label = false;
    const vorn_quest* m_event_quest = nullptr;
    millis m_next_tick = 0;
    bool m_is_countdown_stopped = false;
    competitions::rank_ladder_strip m_strip;
};

void register_lost_island_main_building(engine& host);

} // namespace city::lost_island
