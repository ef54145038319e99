/*
 * Finds the buildings that raise a contract kind for the ring road, and reads the profit percents
 * of its hubs. Both collection queries walk the same list of final stages, which comes from the
 * configuration, so their answers do not depend on what the player has built.
 */
#include "engine/collections/beltway_buffs.h"

#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/model/object_info.h"

namespace city::route_helper_functions {
namespace {

std::vector<const object_info*> final_stages()
{
    // Takes the last entry of each building's line. The check for an empty line must come before
    // back(), which is undefined on an empty container.
    std::vector<const object_info*> stages;
    if (const unique_collection_info* collection = get_unique_collection_info(beltway_collection))
        for (const std::string& building : collection->buildings)
            if (const auto line = framework().object_factory().get_build_line_object_info(building); !line.empty())
                stages.push_back(line.back());
    return stages;
}

} // namespace

std::string get_beltway_collections_buff_icon(std::string_view kind)
{
    // The order of the collection's buildings decides: the first icon that is not empty wins, and
    // stages without one are passed over.
    for (const object_info* stage : final_stages())
        if (std::string icon = stage->facet<unique_building_info>().get_buff_icon(kind); !icon.empty())
            return icon;
    return "";
}

std::vector<const object_info*> get_beltway_collections_buff_buildings(std::string_view kind)
{
    std::vector<const object_info*> raising;
    for (const object_info* stage : final_stages())
        if (stage->facet<unique_building_info>().can_increase_contracts_with_type(kind))
            raising.push_back(stage);
    return raising;
}

double get_beltway_self_profit_percents(const object_info& hub)
{
    return hub.facet<beltway_hub_info>().profit_percent;
}

double get_beltway_bound_profit_percents(const game_object& hub)
{
    return hub.info().facet<beltway_hub_info>().zone_profit_percent;
}

} // namespace city::route_helper_functions
