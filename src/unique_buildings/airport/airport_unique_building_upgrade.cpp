/*
 * Writes the contract bonus of a building's stage onto one plate, in the upgrade panel and in the
 * info window alike. Both hand a callback to the shared loop, which passes the percent and the
 * icon record of each raised kind, and differ only in how they reach their plate.
 */
#include "unique_buildings/airport/airport_unique_building_upgrade.h"

#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/model/object_info.h"
#include "unique_buildings/airport/airport_collections_buff_infos.h"

namespace city {
namespace {

constexpr std::string_view percent_text_key = "*CityMilitaryIncreasePointCaption";

/// Every kind that the stage raises writes the one plate; the last in key order stays.
template <class Fill>
void for_each_contract_bonus(const object_info& stage, Fill fill)
{
    const auto* kinds = stage.facet<unique_building_info>().get_contract_productivity_increase();
    // Without raised kinds the callback never runs, and the plate is left as it was.
    if (!kinds)
        return;
    for (const auto& [kind, percent] : *kinds)
        fill(upgrade_plates::property_plate{percent, percent_text_key}, find_airport_buff_info(kind));
}

void set_kind_icon(const widget& plate, const airport_buff_info* kind)
{
    // A kind missing from the table still writes its percent, but the plate keeps the icon it
    // already has.
    if (kind)
        plate.find_child("icon").set_texture_name(ui_utils::get_device_texture_name(kind->image));
}

} // namespace

void airport_unique_building_upgrade::fill_bonus(const object_info& next)
{
    for_each_contract_bonus(next, [this](const upgrade_plates::property_plate& plate, const airport_buff_info* kind) {
        set_property_plate("profit_points", plate);
        set_kind_icon(find_child("properties").find_child("profit_points"), kind);
    });
}

void airport_unique_upgrade_info_dlg::fill_buffs(const city::object_info& stage)
{
    for_each_contract_bonus(stage, [this](const upgrade_plates::property_plate& plate, const airport_buff_info* kind) {
        set_plate("profit_capacity", plate);
        set_kind_icon(require_plate("profit_capacity"), kind);
    });
}

} // namespace city
