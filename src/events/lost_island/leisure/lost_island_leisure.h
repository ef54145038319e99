#pragma once

#include "competitions/event_parts/event_leisure.h"
#include "competitions/event_parts/leisure_rewards.h"
#include "engine/model/drop.h"
#include "engine/scene/buildsite.h"

#include <optional>
#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::lost_island {

constexpr std::string_view leisure_class_name = "lost_island_leisure";
constexpr std::string_view leisure_buildsite_class_name = "lost_island_leisure_buildsite";
constexpr std::string_view leisure_last_buildsite_class_name = "lost_island_leisure_buildsite_last_stage";

/// A stage of an island leisure chain: it turns dirty over time and is cleaned, with tools, for its drop and the
/// competition points, which count with the running points coefficient.
class lost_island_leisure final : public event_parts::tool_leisure {
public:
    lost_island_leisure();

    std::optional<object_next_state> get_object_next_state(vorn_object_state state) override;
    bool fill_bubble_content_me(bubble_descriptor& bubble) override;
    bool local_proc_on_replace(local_state& state, delegate_obj_info& services) override;
};

/// The buildsite of a leisure stage: its arrival pays its own drop, which flies from it half a second later.
class lost_island_leisure_buildsite final : public vorn_buildsite_base {
public:
    lost_island_leisure_buildsite(std::string_view class_name, std::string_view upgrade_panel)
        : m_class_name(class_name), m_upgrade_panel(upgrade_panel)
    {
    }

    std::string get_status_image_path_impl(int /*subobject*/) override { return "status_ready_to_build"; }
    std::string get_metro_style_upgrade_script() override { return std::string(m_upgrade_panel); }
    bool local_proc_on_replace(local_state& state, delegate_obj_info& services) override;

private:
    std::string_view m_class_name;
    std::string_view m_upgrade_panel;
};

void register_lost_island_leisure(engine& host);

} // namespace city::lost_island
