#pragma once

#include "engine/scene/info_script.h"
#include "military/military_info_steps.h"

namespace city::military {

/// The information button of a base's window.
class military_base_object_base final : public info_script {
    void info_button_action_callback(int) override { show_military_info_steps(military_info_dlg_type::base); }
};

} // namespace city::military
