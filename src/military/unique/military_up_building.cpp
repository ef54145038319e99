/*
 * Shows the building's military advantage in its bubble as an icon, a value and a description.
 * Points are tried before capacity, and a building with neither shows nothing here.
 */
#include "military/unique/military_up_building.h"

#include "core/string_extensions.h"
#include "engine/collections/unique_collections.h"
#include "engine/platform/strings.h"

namespace city::military {
void military_up_building_bubble::fill_buff(const object_info& info) const
{
    const auto& advantage = info.facet<unique_building_info>();
    if (advantage.can_increase_military_points()) {
        const std::string text = tr("*CityMilitaryIncreasePointCaption", "+{points}%");
        // The number replaces the field in braces: with the fallback text, an increase of 15 reads
        // "+15%".
        show_income("points", replace_field(text, "points", advantage.military_points_increase),
            "military_base_collection_military_points_bonus_percent");
    } else if (advantage.can_increase_military_base()) {
        const std::string text = tr("*CityCollectionsBuildingIncomeValue", "+{value}");
        show_income("capacity", replace_field(text, "value", advantage.military_base_increase),
            "military_base_collection_military_base_capacity");
    }
}

void military_up_building_bubble::show_income(
    const std::string& suffix, std::string_view value, std::string_view description_key) const
{
    // The suffix picks a pair of children: "points" shows "icon_points" and "value_points". Both
    // are shown explicitly, and the other pair is left as it is.
    child("icon_" + suffix).show();
    child("value_" + suffix).show().set_caption(value);
    show_description(get_client_string(description_key));
}

} // namespace city::military
