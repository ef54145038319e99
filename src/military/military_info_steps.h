#pragma once

#include "military/military_info_dlg_type.h"
#include "ui_common/info_dlg_params.h"

namespace city::military {

/// The title and the four steps that explain the orders, a factory or a base.
info_dlg_params military_info_steps(military_info_dlg_type type);
/// Shows them in the step info window.
void show_military_info_steps(military_info_dlg_type type);

} // namespace city::military
