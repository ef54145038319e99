/*
 * Adds up the bonuses of the unique buildings on the field and lists their ids for the server. The
 * controller holds no state: every query starts from standing_buildings, so a total follows the
 * field as it is at the moment of the call. The check of military commands at the end compares the
 * ids in a command with a list built afresh in the same way.
 */
#include "engine/collections/unique_building_controller.h"

#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/bounds.h"
#include "engine/model/game_object.h"
#include "engine/model/misc_functions.h"
#include "support/error.h"

namespace city {
namespace {

// Counts at most one object for each type name that the collection lists. The result follows the
// order of that list, which also fixes the order of the joined ids. An unknown collection gives an
// empty result, so sums become 0 and id lists become empty text.
std::vector<const game_object*> standing_buildings(std::string_view collection_name)
{
    std::vector<const game_object*> standing;
    if (const unique_collection_info* collection = get_unique_collection_info(collection_name))
        for (const std::string& type_name : collection->buildings)
            if (const game_object* building = misc_functions::find_object_on_field(type_name))
                standing.push_back(building);
    return standing;
}

const unique_building_info& buffs_of(const game_object* building)
{
    return building->info().facet<unique_building_info>();
}

} // namespace

std::string unique_building_controller::get_military_baff_ids(vorn_action action) const
{
    std::vector<std::string> ids;
    for (const game_object* building : standing_buildings(military_base_collection)) {
        const unique_building_info& buffs = buffs_of(building);
        // Each of the two actions has its own test, and a different action matches no building and
        // gives empty text.
        if ((action == action_military_orders && buffs.can_increase_military_points()) ||
            (action == action_pick && buffs.can_increase_military_base()))
            ids.push_back(to_text(building->id()));
    }
    return join(ids, ",");
}

double unique_building_controller::get_military_points_bonus() const
{
    double percent = 0;
    // The percents add up and do not compound: buildings with 10 and 5 give 15.
    for (const game_object* building : standing_buildings(military_base_collection))
        percent += buffs_of(building).military_points_increase;
    return percent;
}

amount unique_building_controller::increase_military_points(amount points) const
{
    // The bonus is made whole before it is added: 250 points at 15 per cent earn 37.5, which
    // becomes 37, so the result is 287.
    return bounded_sum(points, to_whole(static_cast<double>(points) * get_military_points_bonus() / 100));
}

amount unique_building_controller::get_military_base_capacity() const
{
    amount places = 0;
    for (const game_object* building : standing_buildings(military_base_collection))
        places = bounded_sum(places, to_whole(buffs_of(building).military_base_increase));
    return places;
}

double unique_building_controller::increase_airport_contract_productivity(double profit, std::string_view kind) const
{
    double percent = 0;
    for (const game_object* building : standing_buildings(airport_collection))
        percent += buffs_of(building).get_contract_productivity_increase_for_contract_type(kind);
    // The summed percent applies once to the original profit: 200 with buildings of 10 and 20 per
    // cent gives 260. The result is not rounded.
    return profit + profit * percent / 100;
}

amount unique_building_controller::gsm_additional_limit() const
{
    amount coins = 0;
    // These figures come from the GSM stage facet, and a building without the value adds 0.
    for (const game_object* building : standing_buildings(gsm_collection))
        coins =
            bounded_sum(coins, building->info().facet<gsm_stage_info>().population_picker_increase_limit.value_or(0));
    return coins;
}

amount unique_building_controller::gsm_additional_ratio() const
{
    amount coins = 0;
    for (const game_object* building : standing_buildings(gsm_collection))
        coins =
            bounded_sum(coins, building->info().facet<gsm_stage_info>().population_picker_increase_ratio.value_or(0));
    return coins;
}

double unique_building_controller::get_railway_productivity_limit_for_gui(std::string_view resource) const
{
    constexpr double seconds_per_hour = 3600;
    double limit = 0;
    for (const game_object* building : standing_buildings(railway_collection))
        if (buffs_of(building).can_increase_productivity_limit)
            limit += std::floor(buffs_of(building).get_productivity_limit_increase(resource) * seconds_per_hour);
    return limit;
}

double unique_building_controller::get_mining_productivity_limit_for_gui(std::string_view resource) const
{
    double limit = 0;
    for (const game_object* building : standing_buildings(mining_collection)) {
        const unique_building_info& buffs = buffs_of(building);
        // The factor here is the building's own display multiplier instead of the fixed hour: 1.5
        // with a multiplier of 3 gives 4.5, which adds 4. A building whose flag is off adds
        // nothing, whatever numbers it has.
        if (buffs.can_increase_productivity_limit)
            limit += std::floor(buffs.get_increase_productivity_limit(resource) * buffs.gui_resource_multy);
    }
    return limit;
}

namespace {

// Tests the same flag as the two limit sums, so the ids name the buildings that those sums take
// into account.
std::string limit_raising_ids(std::string_view collection)
{
    std::vector<std::string> ids;
    for (const game_object* building : standing_buildings(collection))
        if (buffs_of(building).can_increase_productivity_limit)
            ids.push_back(to_text(building->id()));
    return join(ids, ",");
}

} // namespace

std::string unique_building_controller::get_railway_baff_ids() const
{
    return limit_raising_ids(railway_collection);
}

std::string unique_building_controller::get_mining_baff_ids() const
{
    return limit_raising_ids(mining_collection);
}

const unique_building_controller* get_unique_building_controller()
{
    return framework().find_component<unique_building_controller>();
}

void require_military_baff_ids(const command_params& params, vorn_action action, std::string_view prefix)
{
    const unique_building_controller* controller = get_unique_building_controller();
    // Without a controller the expected text is empty, so only a command that names no buildings
    // passes.
    const std::string standing = controller ? controller->get_military_baff_ids(action) : "";
    // The texts must match exactly, order included: "12,7" is refused where "7,12" is expected. A
    // sender must therefore take the list from get_military_baff_ids for the same action.
    if (const std::string named = params.text("mb_up_ids"); named != standing)
        fail("{}wrong mb_up_ids: need = {}. have: {}", prefix, standing, named);
}

} // namespace city
