#pragma once

#include "core/common_upgrade_panel.h"

namespace city::craft {

/// The upgrade of a cargo plane, which brings one thing: more slots, more super slots or a shorter flight.
class craft_airplanes_upgrade final : public common_upgrade_panel {
public:
    craft_airplanes_upgrade() : common_upgrade_panel({.layout = "craft_airplanes_upgrade", .sets_middle_panel = true})
    {
    }

private:
    void fill_next_stage(const object_info& next) override;
};

} // namespace city::craft
