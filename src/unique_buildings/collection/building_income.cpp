/*
 * Turns the buffs of a collection building's stage into the texts, icons and widget tag that show
 * its income. get_building_income picks a function by the collection's name, and that function
 * picks the first buff the stage has and formats it through single or two_values. The railway and
 * mining branches sit behind get_two_value_income, so callers that want only paired values can use
 * it directly. An empty optional and an empty building_income mean different things: the first
 * that there is nothing to look up or a chain is missing, the second that the stage or collection
 * has no buff to show.
 */
#include "unique_buildings/collection/building_income.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

constexpr double seconds_per_hour = 3600;
constexpr std::string_view single_widget = "single_icon_widget";
constexpr std::string_view double_widget = "double_icon_widget";
constexpr std::string_view double_large_widget = "double_icon_widget_large";

std::string income_value(const text_value& value)
{
    return replace_field(tr("*CityCollectionsBuildingIncomeValue", "+{value}"), "value", value);
}

// Expects a value already in percent; fractions have to be multiplied by 100 by the caller.
std::string income_percent(const text_value& value)
{
    return replace_field(tr("*CityCollectionsBuildingIncomeValueInPercent", "+{value}%"), "value", value);
}

std::string income_points(const text_value& value)
{
    return replace_field(tr("*CityMilitaryIncreasePointCaption", "+{points}%"), "points", value);
}

// Rounds down, so the shown income never exceeds the real one: 36.36 becomes 36.
amount floored(double value)
{
    return to_whole(std::floor(value));
}

// Leaves the second value and its icon empty, which goes with the single-icon widget tag set here.
building_income single(std::string value, std::string_view icon, std::string_view description_key)
{
    return {.value_first = std::move(value),
        .value_icon_first = get_device_texture_name(icon),
        .description_text = get_client_string(description_key),
        .icon_widget_tag = std::string(single_widget)};
}

// The initialisers go by position, so they must follow the field order of building_income: value
// and icon, twice, then description and widget tag.
building_income two_values(amount first, std::string_view first_icon, amount second, std::string_view second_icon,
    std::string_view widget_tag, std::string_view description_key)
{
    return {income_value(first), get_device_texture_name(first_icon), income_value(second),
        get_device_texture_name(second_icon), get_client_string(description_key), std::string(widget_tag)};
}

// The chain is looked up by the name of the buff itself and supplies both icon and title. If it is
// missing, the result is an empty optional and a log entry; a stage with neither buff gives an
// empty income instead.
std::optional<building_income> gsm_income(const unique_collection_info& collection, const unique_building_info& buffs)
{
    const auto from_chain = [&](std::string_view chain_name, double value) -> std::optional<building_income> {
        const building_chain* chain = collection.get_building_chain(chain_name);
        if (!chain) {
            conlog("[collection_builds_page:fill_income_data] not found building chain {}", chain_name);
            return std::nullopt;
        }
        // The chain's icon stands as it is given, on tablets too.
        return building_income{.value_first = income_value(framework().formats().format_digit_grouping_decimal(value)),
            .value_icon_first = chain->icon,
            .description_text = get_client_string(chain->title),
            .icon_widget_tag = std::string(single_widget)};
    };
    // An absent value and a zero are treated alike, as no buff. The limit is tested first, so a
    // stage with both shows only the limit.
    if (buffs.population_picker_increase_limit.value_or(0) > 0)
        return from_chain("population_picker_increase_limit", *buffs.population_picker_increase_limit);
    if (buffs.population_picker_increase_ratio.value_or(0) > 0)
        return from_chain("population_picker_increase_ratio", *buffs.population_picker_increase_ratio);
    return building_income{};
}

building_income railway_income(const unique_building_info& buffs)
{
    // Limits win over production when a stage has both flags, and they take the larger widget.
    // Rates are turned from seconds to hours before flooring; flooring first would make 0.5 per
    // second 0 instead of 1800 per hour.
    if (buffs.can_increase_productivity_limit)
        return two_values(floored(buffs.get_productivity_limit_increase("passenger") * seconds_per_hour),
            "max_passenger", floored(buffs.get_productivity_limit_increase("coins") * seconds_per_hour), "max_coins",
            double_large_widget, "railway_collection_stations_buffs_hint");
    if (buffs.can_increase_productivity)
        return two_values(floored(buffs.get_productivity_increase("passenger") * seconds_per_hour),
            "resource_product_icon_normal_passenger",
            floored(buffs.get_productivity_increase("coins") * seconds_per_hour), "coins_product_icon", double_widget,
            "railway_collection_trains_buffs_hint");
    return {};
}

// The base's capacity is shown as a plain amount and the points as a percentage; capacity comes
// first if a stage raises both.
building_income military_income(const unique_building_info& buffs)
{
    if (buffs.can_increase_military_base())
        return single(income_value(buffs.military_base_increase), "military_icon_max",
            "military_base_collection_military_base_capacity");
    if (buffs.can_increase_military_points())
        return single(income_points(buffs.military_points_increase), "icon_military_star",
            "military_base_collection_military_points_bonus_percent");
    return {};
}

building_income airport_income(const unique_building_info& buffs)
{
    constexpr std::string_view description = "airport_collection_coins_contracts_percent";
    // These increases are stored in percent and go in unscaled, so 15 reads "+15%".
    const auto percent = [&](std::string_view kind) {
        return income_points(buffs.get_contract_productivity_increase_for_contract_type(kind));
    };
    // The order of the tests decides what is shown: commercial, then passenger, then resource
    // contracts, and only the first that applies.
    if (buffs.can_increase_commercial_contracts())
        return single(percent("commercial_contracts_percent"), "coins", description);
    if (buffs.can_increase_passenger_contracts())
        return single(percent("passenger_contracts_percent"), "icon_pass_with_coins", description);
    if (buffs.can_increase_resources_contracts())
        return single(percent("resources_contracts_percent"), "icon_train_with_coins", description);
    return {};
}

/// A stage raises one kind of contract; of several, the first in key order is shown.
building_income beltway_income(const unique_building_info& buffs)
{
    const auto* kinds = buffs.get_contract_productivity_increase();
    // Only a null result is handled here; a map that is returned must hold at least one entry,
    // because its first is read at once.
    if (!kinds)
        return {};
    const auto& [kind, value] = *kinds->begin();
    std::string text;
    // tax_percent is a fraction, so 0.05 is shown as 5 percent, while increase_capacity is an
    // amount of coins. Another kind would keep its icon and description but have no value text.
    if (kind == "tax_percent")
        text = income_percent(value * 100);
    else if (kind == "increase_capacity")
        text = income_value(framework().formats().format_digit_grouping_decimal(value));
    // The kind completes the description's key, as in "beltway_collection_coins_tax_percent", so a
    // new kind needs a string under such a key.
    return single(std::move(text), buffs.get_buff_icon(kind), "beltway_collection_coins_" + kind);
}

// Scales by the building's own factor and not by the hour, and takes the description from the
// building's buff_title, where the railway uses fixed keys.
building_income mining_income(const unique_building_info& buffs)
{
    const double multiplier = buffs.gui_resource_multy;
    if (buffs.can_increase_productivity_limit)
        return two_values(floored(buffs.get_increase_productivity_limit(buffs.default_resource) * multiplier),
            "ico_mining_turn", floored(buffs.get_increase_productivity_limit("coins") * multiplier), "max_coins",
            double_large_widget, buffs.buff_title);
    if (buffs.can_increase_productivity)
        return two_values(floored(buffs.get_increase_productivity(buffs.default_resource) * multiplier),
            "productivity_mining_button", floored(buffs.get_increase_productivity("coins") * multiplier),
            "coins_product_icon", double_widget, buffs.buff_title);
    return {};
}

} // namespace

std::optional<building_income> get_building_income(const unique_collection_info& collection, const object_info& stage)
{
    const auto& buffs = stage.facet<unique_building_info>();
    const std::string& name = collection.get_collection_name();
    if (name == gsm_collection)
        return gsm_income(collection, buffs);
    // A railway or mining stage without buffs still yields a filled optional with an empty income,
    // so the search ends here for those two collections. Only other names go on to the tests
    // below.
    if (auto two_values = get_two_value_income(name, stage))
        return two_values;
    if (name == military_base_collection)
        return military_income(buffs);
    if (name == airport_collection)
        return airport_income(buffs);
    if (name == beltway_collection)
        return beltway_income(buffs);
    return building_income{};
}

// The empty optional says that the collection has no paired values at all, which lets
// get_building_income try the remaining collections.
std::optional<building_income> get_two_value_income(std::string_view collection_name, const object_info& stage)
{
    const auto& buffs = stage.facet<unique_building_info>();
    if (collection_name == railway_collection)
        return railway_income(buffs);
    if (collection_name == mining_collection)
        return mining_income(buffs);
    return std::nullopt;
}

} // namespace city
