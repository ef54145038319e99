#pragma once

#include "competitions/event_parts/leisure_rewards.h"
#include "core/common_upgrade_panel.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class engine;
} // namespace city

namespace city::new_snowville {

/// A leisure site of the winter railroad's field: cleaned for its drop, whose competition points count with the running
/// points coefficient, and upgraded stage by stage; a new stage's arrival drop flies to the storage or the event's
/// button.
class new_snowville_leisure final : public event_parts::tool_leisure {
public:
    new_snowville_leisure();

    std::string get_metro_style_upgrade_script() override { return "new_snowville_leisure_upgrade"; }
    std::string get_action_sound(vorn_action action) override;
    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override;
    std::string get_status_image_path_impl(int subobject) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    bool local_proc_on_replace(local_state& state, delegate_obj_info& services) override;
};

/// The site's upgrade tab: the stage beside the next, and what the next one drops on arrival or how long it rests.
class new_snowville_leisure_upgrade final : public common_upgrade_panel {
public:
    new_snowville_leisure_upgrade()
        : common_upgrade_panel({.layout = "new_snowville_leisure_upgrade", .info_button = upgrade_info_button::none})
    {
    }

private:
    void fill_half(const object_info& stage, std::string_view suffix, std::optional<int> stage_number) override;
    void fill_next_stage(const object_info& next) override;
};

void register_new_snowville_leisure(engine& host);

} // namespace city::new_snowville
