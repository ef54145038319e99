#pragma once

#include "chests/trunk_manager.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/dialog.h"
#include "engine/ui/scriptable_widget.h"

namespace city::chests {

/// What a chest gave: a character congratulates the player, the rewards are listed, and taking them flies them into
/// the storage before the window ends.
class city_trunk_rewards_dlg final : public dialog, public trunk_rewards_params {
public:
    /// Ends the window unless a flight runs.
    void close_window();

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    bool on_end_dialog() override;

    void fill_cell(int index, const widget& cell);
    /// True while a flight runs, also the one that this starts.
    bool fly_rewards(bool close_after, bool lock_window);

    std::vector<widget> m_cells;
    std::optional<city_barn_animation_impl> m_animator;
    std::optional<barn_animator_params> m_params;
};

/// One Build button over a stored reward building.
struct trunk_building_popup_params {
    std::string item_name;
    callback main_dlg_update_cb;
};

class city_trunk_building_popup_dlg final : public dialog, public trunk_building_popup_params {
private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void handle_touch(const touch_event& touch) override;
    void end_dialog() override;
};

/// Inside the quest panel's chest button: an opened chest, one being opened, or how many wait.
class city_trunk_quest_banel_button_widget final : public scriptable_widget {
public:
    void set_content() override;

private:
    trunk_manager* m_manager = nullptr;
};

void register_trunk_dialogs(module_registry& modules);

} // namespace city::chests
