/*
 * Picks the military advantage that a stage of a unique building shows and puts it on its plate.
 * The upgrade panel and the info dialog both ask get_profit_plate, so they agree on the choice; a
 * stage with no advantage leaves their plates untouched.
 */
#include "military/unique/military_unique_building_upgrade.h"

#include "engine/collections/unique_collections.h"
#include "support/error.h"

namespace city::military {
namespace {

struct profit_plate {
    std::string_view tag;
    // The plate of the advantage that is not shown. The info dialog hides it; the panel makes no
    // use of it.
    std::string_view other_tag;
    upgrade_plates::property_plate property;
};

/// A stage shows one military advantage at most, and the points come first.
std::optional<profit_plate> get_profit_plate(const object_info& stage)
{
    const auto& advantage = stage.facet<unique_building_info>();
    // Points win over capacity: a stage with both returns here.
    if (advantage.can_increase_military_points())
        return profit_plate{"profit_points", "profit_capacity",
            {advantage.military_points_increase, "*CityMilitaryIncreasePointCaption"}};
    if (advantage.can_increase_military_base())
        return profit_plate{"profit_capacity", "profit_points",
            {advantage.military_base_increase, "*CityCollectionsBuildingIncomeValue"}};
    return std::nullopt;
}

} // namespace

void military_unique_building_upgrade::fill_bonus(const object_info& next)
{
    if (const auto profit = get_profit_plate(next))
        set_property_plate(profit->tag, profit->property);
}

void military_unique_upgrade_info_dlg::fill_buffs(const city::object_info& stage)
{
    if (const auto profit = get_profit_plate(stage)) {
        find_child(profit->other_tag).hide();
        set_plate(profit->tag, profit->property);
    }
}

} // namespace city::military
