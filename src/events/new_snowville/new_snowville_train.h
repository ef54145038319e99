#pragma once

#include "engine/scene/scriptable_game_object.h"

#include <string>

namespace city {
class engine;
} // namespace city

namespace city::new_snowville {

/// What every train of the winter railroad shares: whether trains are hidden, and whether their status icons must be
/// loaded again, which the notification "check:railroad" asks for.
class new_snowville_train_flags final : public hosted_module {
public:
    void notify_callback(const notification& event) override;

    bool hidden = false;
    bool status_reload_needed = false;
};

/// The train that stands by the winter railroad: its status icon tells whether a station reward waits, and a tap shows
/// the railway progress.
class new_snowville_train_object final : public vorn_building_base {
public:
    void hide_train() override;
    void show_train() override;
    std::string get_status_image_path_impl(int subobject) override;
    bool hide_tall() override;
    vorn_action get_default_action(vorn_action_params* params) override;
    bool is_queued_action_object(vorn_action) override { return false; }
    bool is_need_reload_status_texture() override;
};

void register_new_snowville_train(engine& host);

} // namespace city::new_snowville
