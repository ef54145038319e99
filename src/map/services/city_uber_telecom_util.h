#pragma once

#include "core/ui_utils.h"
#include "engine/scene/buildsite.h"

#include <string>

namespace city {

struct object_info;

/// The kinds of breakdown of the GSM tower info window.
enum class type_bubble_info_dlg : int { resident = 1, limit = 2 };

/// A tower stage's place among the stages of its chain that collect coins.
struct gsm_stage {
    int current = 0; ///< 1-based; 0 for a member of the chain that collects nothing.
    int max_stage = 0;
};

/// What the GSM windows share of the towers.
namespace city_uber_telecom_util {

gsm_stage get_current_max_stage(const object_info& info);
amount get_gsm_additional_limit();
amount get_gsm_additional_ratio();
/// The tower's limit and rate: the stage's own, and the GSM collection's bonus.
amount tower_limit(const object_info& stage);
amount tower_ratio(const object_info& stage);
/// "lvl.{cur_level}/{max_stage}".
std::string stage_text(const object_info& stage);
/// The pictured scheme of the GSM towers.
void show_uber_telecom_info_dlg();
using ui_utils::get_device_texture_name;
using ui_utils::set_control_property;

} // namespace city_uber_telecom_util

/// The buildsite table `scriptable_uber_telecom_buildsite`: what the GSM tower stages answer the engine: never a single
/// click, a pick by default, and the GSM status icons.
class uber_telecom_buildsite final : public buildsite_table {
public:
    answer<bool> is_single_click_action(vorn_action) override { return false; }
    answer<vorn_action> get_default_action(vorn_action_params*) override;
    answer<bool> is_need_transform_render_for_status() override { return true; }
    answer<std::string> get_progress_bar_key() override;
    answer<std::string> get_status_progress_key() override;
    answer<std::string> get_status_image_path_lua_impl() override;
};

} // namespace city
