#pragma once

#include "engine/scene/info_script.h"

namespace city::new_year {

/// The information button of the Santa residence's window: the board explained in four steps.
class board_orders_info_dlg final : public info_script {
    void info_button_action_callback(int room_id) override;
    /// A change of room closes the window.
    void notify_callback(const notification& event) override;
};

} // namespace city::new_year
