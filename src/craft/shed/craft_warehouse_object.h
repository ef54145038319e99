/*
 * Defines the shed's answers to the engine's object hooks. Improvement, transformed status
 * rendering and status texture reloading are all answered with a fixed yes, regardless of the
 * shed's state.
 */
#pragma once

#include "engine/craft/craft_shed_base.h"

#include <string>

namespace city::craft {

/// The class of the materials shed.
class craft_warehouse_object final : public city_craft_shed_base {
public:
    bool preprocess_action(vorn_action action, const vorn_action_params& params) override;
    bool is_improve() override { return true; }

    std::string get_status_image_path_impl(int subobject) override;
    bool is_need_transform_render_for_status() override { return true; }
    bool is_need_reload_status_texture() override { return true; }
};

} // namespace city::craft
