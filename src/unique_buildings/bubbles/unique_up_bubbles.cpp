/*
 * Fills the buff part of the upgrade bubbles of several building collections from the stage's own
 * data. Mining and railway share one display of two values, the population picker shows a limit or
 * a ratio, and airport and beltway go through the kinds of contract bonus they raise. For the last
 * two, a kind's name is the first part of its widgets' tags, so the layout and the data must use
 * the same names.
 */
#include "unique_buildings/bubbles/unique_up_bubbles.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/model/game_object.h"
#include "engine/model/object_info.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "unique_buildings/collection/building_income.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

constexpr double gsm_spacing = 5;

// With the default text, a value of 20 reads "+20".
std::string income_value(const text_value& value)
{
    return replace_field(tr("*CityCollectionsBuildingIncomeValue", "+{value}"), "value", value);
}

} // namespace

void two_value_up_bubble::show_two_values(std::string_view collection_name, const object_info& stage) const
{
    const auto income = get_two_value_income(collection_name, stage);
    // An income without a second value leaves the bubble untouched, as this display needs both.
    if (!income || income->value_second.empty())
        return;
    // The income names the container to show, and the icons and labels are looked up inside it, so
    // the same tags can occur in other containers.
    const widget shown = find_child(income->icon_widget_tag).show();
    const widget icon_first = shown.find_child("income_icon_first").set_image_name(income->value_icon_first);
    const widget icon_second = shown.find_child("income_icon_second").set_image_name(income->value_icon_second);
    const widget label_first = shown.find_child("income_label_first").set_caption(income->value_first);
    const widget label_second = shown.find_child("income_label_second").set_caption(income->value_second);
    // Alignment follows the images and captions, so that it works with their final content.
    collections_utils::align_two_propertys_by_center(icon_first, label_first, icon_second, label_second, shown);
    show_description(income->description_text);
}

void mining_up_building_bubble::fill_buff(const object_info& stage) const
{
    show_two_values(mining_collection, stage);
}

void railway_up_bubble::fill_buff(const object_info& stage) const
{
    show_two_values(railway_collection, stage);
}

void population_picker_up_bubble::fill_buff(const object_info& stage) const
{
    const auto& buffs = stage.facet<unique_building_info>();
    // Writes the description, icon and value, then centers the icon and value in the income
    // widget.
    const auto show = [this](std::string_view description, std::string_view icon_name, double value) {
        find_child("income_description_label").set_caption(description);
        const widget income = find_child("income_widget");
        const widget icon = find_child("icon").set_texture_name(get_device_texture_name(icon_name));
        const widget label = find_child("value").set_caption(income_value(value));
        collections_utils::align_property_by_center(icon, label, income, gsm_spacing);
    };
    // The limit goes first: when both buffs are positive, the ratio is not shown. A missing, zero
    // or negative limit falls through to the ratio, and if that is not positive either, nothing is
    // changed.
    if (buffs.population_picker_increase_limit.value_or(0) > 0)
        show(tr("*CityUberTelecomInfoTotalTootltipCapacity", "Limit:"), "coins_limit_icon",
            *buffs.population_picker_increase_limit);
    else if (buffs.population_picker_increase_ratio.value_or(0) > 0)
        show(tr("*CityUberTelecomInfoTotalTootltipRatio", "Ratio:"), "coins_man_icon",
            *buffs.population_picker_increase_ratio);
}

void airport_up_building_bubble::fill_buff(const object_info& stage) const
{
    // The description does not depend on the kinds, so it is set even when the stage raises none.
    show_description(get_client_string("airport_collection_coins_contracts_percent"));
    const auto* kinds = stage.facet<unique_building_info>().get_contract_productivity_increase();
    if (!kinds)
        return;
    for (const auto& [kind, percent] : *kinds) {
        // Here the number is already a percent and is written as it is: 15 gives "+15%" with the
        // default text. For the kind "tax_percent" the tag would be "tax_percent_label".
        find_child(kind + "_label")
            .show()
            .set_caption(replace_field(tr("*CityMilitaryIncreasePointCaption", "+{points}%"), "points", percent));
        // The icon is just made visible; its picture remains the layout's.
        find_child(kind + "_icon").show();
    }
}

void beltway_up_building_bubble::fill_buff(const object_info& stage) const
{
    const auto& buffs = stage.facet<unique_building_info>();
    const auto* kinds = buffs.get_contract_productivity_increase();
    // With no kinds the description stays as laid out too, since it is set inside the loop.
    if (!kinds)
        return;
    // With two kinds, the description of the last in key order stays.
    for (const auto& [kind, value] : *kinds) {
        // The tax is stored as a share and written as a percent, so 0.25 gives "+25%" by default,
        // while capacity is written with grouped digits. Any other kind keeps this text empty, yet
        // its label and icon are still shown.
        std::string text;
        if (kind == "tax_percent")
            text = replace_field(tr("*CityCollectionsBuildingIncomeValueInPercent", "+{value}%"), "value", value * 100);
        else if (kind == "increase_capacity")
            text = income_value(framework().formats().format_digit_grouping_decimal(value));
        find_child(kind + "_label").show().set_caption(text);
        // The icon and the description's key come from the stage's own data, looked up by the
        // kind.
        find_child(kind + "_icon").show().set_texture_name(get_device_texture_name(buffs.get_buff_icon(kind)));
        show_description(get_client_string(buffs.get_buff_title(kind)));
    }
}

} // namespace city
