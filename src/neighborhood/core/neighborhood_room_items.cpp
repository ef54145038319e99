// The buildings of the clan's room.

#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/services/room_services.h"

namespace city::neighborhood {

std::string neighborhood_manager::get_center_nagivate_object() const
{
    const neighborhood_room_options* options = get_neighborhood_room_options();
    return options ? options->get_center_nagivate_object() : "";
}

std::vector<area_limit> neighborhood_manager::get_area_limits() const
{
    const room_building_service* buildings = room_buildings();
    return buildings ? buildings->get_area_limits() : std::vector<area_limit>{};
}

void neighborhood_manager::update_area_limits(std::vector<area_limit> limits) const
{
    if (room_building_service* buildings = room_buildings())
        buildings->update_area_limits(std::move(limits));
}

bool neighborhood_manager::check_area_limit_for_build_object(const game_object* object) const
{
    // Without the room's buildings no limit is known to be used up.
    const room_building_service* buildings = room_buildings();
    return buildings ? buildings->check_area_limit_for_build_object(object) : object != nullptr;
}

} // namespace city::neighborhood
