#pragma once

#include "engine/transport/vehicle_contracts.h"
#include "engine/ui/dialog.h"

namespace city::transport {

/// Starts a bus contract on a depot with as many specialists as it takes and the player has free, or leads to the
/// building where specialists are trained. The engine opens it.
class select_specialists final : public dialog, public select_specialists_params {
    void on_init_dialog() override;

    void create_dialog_elements();
    void update_dialog() const;
    void on_start_btn_action();
    void on_start_btn_unactive_action() const;
    void on_train_btn_action() const;
    void on_close_btn_action();

    int m_current_use_specialists = 0;
};

} // namespace city::transport
