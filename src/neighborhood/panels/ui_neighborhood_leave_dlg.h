#pragma once

#include "engine/ui/dialog.h"
#include "neighborhood/records/neighborhood_dialogs.h"

namespace city::neighborhood::panels {

/// Asks the player to confirm leaving the clan, or tells a head who still has members to hand the clan over first.
/// Leaving is the callback's work.
class ui_neighborhood_leave_dlg final : public dialog, public ui_neighborhood_leave_params {
    void on_init_dialog() override;

    void show_leave_question(const neighborhood_manager& manager);
    void show_hand_over_notice();
    void on_leave_pressed();
};

} // namespace city::neighborhood::panels
