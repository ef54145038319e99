#pragma once

#include "engine/scene/scriptable_game_object.h"

namespace city {

/// The engine's behaviour of the materials shed: an upgrade adds the new stage's extra places to the free room.
class city_craft_shed_base : public vorn_building_base {
public:
    void upgrade_object(local_state& state, delegate_obj_info& services) override;
};

} // namespace city
