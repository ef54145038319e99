#pragma once

#include "engine/competitions/competition_reward_windows.h"
#include "engine/model/drop.h"
#include "engine/ui/dialog.h"
#include "ui_common/reward_flight.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
struct object_info;
} // namespace city

namespace city::lost_island {

constexpr std::string_view apply_material_window_name = "lost_island_apply_material_window";
constexpr std::string_view main_building_complete_dlg_name = "lost_island_main_building_complete_dlg";
/// The message queue's tag of the island's windows.
constexpr std::string_view lost_island_queue_tag = "lost_island";

struct apply_material_window_params {
    /// The final leisure stage that arrived.
    const object_info* last_stage_info = nullptr;
    /// Kept by id: the building is applied to only while it stands on the field that the player is on.
    object_id main_building = 0;
};

/// The material that a final leisure stage dropped, with the building's texts; closing it, whichever way, applies one
/// unit to the main building and brings the building into view.
class lost_island_apply_material_window final : public dialog, public apply_material_window_params {
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;
    void end_dialog() override;

    /// The building's stage as the window opened; its quest tags find the building again after the apply.
    std::vector<std::string> m_quest_tags;
    std::string m_building_type;
};

/// The main building is complete: its prize, the quest's text, a share button, and the prize's flight to the storage
/// before the window closes.
class lost_island_main_building_complete_dlg final : public dialog, public competition_reward_dlg_params {
    void on_init_dialog() override;
    bool on_end_dialog() override { return !show_barn_update_animation(); }
    void notify_callback(const notification& event) override;

    void on_share_pressed();
    bool show_barn_update_animation();

    reward_flight m_flight{*this};
    std::string m_prize;
};

/// Queues the apply window for the final stage that arrived, when its drop holds a material that a field object takes;
/// the window queued, else none.
window queue_apply_material_window(
    const object_info& last_stage, const std::vector<vorn_reward_item>& dropped, int room_id);

void register_lost_island_main_building_windows(engine& host);

} // namespace city::lost_island
