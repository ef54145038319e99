#pragma once

#include "chests/trunk_manager.h"
#include "engine/ui/dialog.h"
#include "engine/ui/scriptable_widget.h"
#include "ui_common/reward_flight.h"

#include <string>
#include <vector>

namespace city::chests {

/// What a chest gave: a character congratulates the player, the rewards are listed, and taking them flies them into
/// the storage before the window ends.
class city_trunk_rewards_dlg final : public dialog, public trunk_rewards_params {
public:
    /// Ends the window unless a flight runs.
    void close_window();

private:
    void on_init_dialog() override;
    bool on_end_dialog() override { return !m_flight.fly(built_rewards()); }

    void fill_cell(int index, const widget& cell);
    /// The rewards that the configuration knows, each from its cell; one whose cell was never built stays behind.
    flying_rewards built_rewards() const;

    std::vector<widget> m_cells;
    reward_flight m_flight{*this, {.close_window = true, .disable_dialog = true}};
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
