/*
 * Shows what the next or current stage of a unique building adds, in the upgrade windows and their
 * info windows. The beltway walks through the kinds that a stage raises and turns each known one
 * into a plate. Mining and the railway first compute two plates from the stage, then fill the
 * widgets whose values pass a test. The two steps are apart so that both windows of a building
 * share the computation and differ in tags, test and indents.
 */
#include "unique_buildings/upgrade/collection_buff_upgrades.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/unique_collections.h"
#include "engine/log.h"
#include "engine/model/object_info.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

constexpr double seconds_per_hour = 3600;

// The ring road: a share of the tolls, shown in per cent, and room for more coins.

struct beltway_plate {
    std::string_view tag;
    upgrade_plates::property_plate property;
};

// A share is scaled for display, so 0.15 becomes 15, while a capacity is shown as it is. The
// windows name the percent plate differently, hence percent_tag. An unknown kind yields nothing
// and is skipped by the caller.
std::optional<beltway_plate> beltway_buff(std::string_view kind, double value, std::string_view percent_tag)
{
    if (kind == "tax_percent")
        return beltway_plate{percent_tag, {value * 100, "*CityCollectionsBuildingIncomeValueInPercent"}};
    if (kind == "increase_capacity")
        return beltway_plate{"profit_capacity", {value, "*CityCollectionsBuildingIncomeValue"}};
    return std::nullopt;
}

/// For each kind that the stage raises, in key order.
template <class Fill>
void for_each_beltway_buff(const object_info& stage, std::string_view percent_tag, Fill fill)
{
    const auto& buffs = stage.facet<unique_building_info>();
    // A stage that raises nothing may have no map at all, and then fill is not called.
    const auto* kinds = buffs.get_contract_productivity_increase();
    if (!kinds)
        return;
    for (const auto& [kind, value] : *kinds)
        if (const auto plate = beltway_buff(kind, value, percent_tag))
            fill(*plate, buffs.get_buff_icon(kind));
}

void set_kind_icon(const widget& plate, std::string_view icon)
{
    // Without an image widget or an icon name, the plate keeps the picture of its layout.
    if (const widget image = plate.find_child("icon"); image && !icon.empty())
        image.set_image_name(get_device_texture_name(icon));
}

// Mining and the railway: a resource or passengers on the upper plate, coins on the lower.

struct buff_plate {
    std::string_view tag;
    std::string_view icon;
    double rate = 0;  ///< As the stage gives it.
    amount shown = 0; ///< As the player sees it.
    // Shift of the icon to the right; 0 or less leaves it in place.
    double indent = 0;
};

// The tests differ for small rates: 0.4 with a multiplier of 1 is floored to 0, so rate_above_zero
// still shows the plate, with "+0", and shown_above_zero leaves it out.
enum class shown_when { rate_above_zero, shown_above_zero };

void fill_buff_plate(const widget& page, const buff_plate& buff, shown_when test, std::string_view log_prefix)
{
    // A plate that fails the test is left untouched, not hidden, so its visibility is then the
    // layout's.
    if (!(test == shown_when::rate_above_zero ? buff.rate > 0 : buff.shown > 0))
        return;
    const widget plate = page.find_child(buff.tag);
    if (!plate)
        return conlog("{} Can't find property widget {}", log_prefix, buff.tag);
    plate.show();
    const widget icon = plate.find_child("icon").set_image_name(get_device_texture_name(buff.icon));
    // The shift has to come before align_property, which derives the label's left edge from the
    // icon's position. An icon at 4 shifted by 10, with an image 20 wide, makes the label start at
    // 34.
    if (buff.indent > 0)
        icon.move_by({buff.indent, 0});
    const widget value = plate.find_child("value").set_caption(replace_field("+{amount}", "amount", buff.shown));
    collections_utils::align_property(icon, value, plate);
}

amount floored(double value)
{
    // Rounds down before the conversion, so a buff is not shown larger than it is: 2.9 gives 2.
    return to_whole(std::floor(value));
}

/// Indents of the icons of a limit buff, then of a production buff; all 0 without them.
using indents = std::array<double, 4>;

std::array<buff_plate, 2> mining_plates(
    const unique_building_info& buffs, std::array<std::string_view, 2> tags, const indents& indent = {})
{
    // One multiplier scales both plates, the resource and the coins: a rate of 1.5 with a
    // multiplier of 10 is shown as 15.
    const double multiplier = buffs.gui_resource_multy;
    const auto plate = [&](std::string_view tag, std::string_view icon, double rate, double shift) {
        return buff_plate{tag, icon, rate, floored(rate * multiplier), shift};
    };
    // A stage with both flags set shows its limits only, since this branch returns first. The
    // first tag and indent belong to the resource, the second to the coins.
    if (buffs.can_increase_productivity_limit)
        return {
            plate(tags[0], "ico_mining_turn", buffs.get_increase_productivity_limit(buffs.default_resource), indent[0]),
            plate(tags[1], "max_coins", buffs.get_increase_productivity_limit("coins"), indent[1])};
    if (buffs.can_increase_productivity)
        return {plate(tags[0], "productivity_mining_button", buffs.get_increase_productivity(buffs.default_resource),
                    indent[2]),
            plate(tags[1], "coins_product_icon", buffs.get_increase_productivity("coins"), indent[3])};
    // Neither flag set: both plates have empty tags, and fill_buff_plates passes over them.
    return {};
}

std::array<buff_plate, 2> railway_plates(const unique_building_info& buffs, std::array<std::string_view, 2> tags)
{
    const auto plate = [&](std::string_view tag, std::string_view icon, double rate) {
        // The rate is kept beside the shown amount, because rate_above_zero tests it unrounded. A
        // production of 0.5 is shown as 0.5 * 3600 = 1800.
        return buff_plate{tag, icon, rate, floored(rate * seconds_per_hour)};
    };
    // As for mining, limits take precedence over production.
    if (buffs.can_increase_productivity_limit)
        return {plate(tags[0], "max_passenger", buffs.get_productivity_limit_increase("passenger")),
            plate(tags[1], "max_coins", buffs.get_productivity_limit_increase("coins"))};
    if (buffs.can_increase_productivity)
        return {plate(tags[0], "resource_product_icon_normal_passenger", buffs.get_productivity_increase("passenger")),
            plate(tags[1], "coins_product_icon", buffs.get_productivity_increase("coins"))};
    return {};
}

void fill_buff_plates(
    const widget& page, const std::array<buff_plate, 2>& plates, shown_when test, std::string_view log_prefix)
{
    for (const buff_plate& plate : plates)
        if (!plate.tag.empty())
            fill_buff_plate(page, plate, test, log_prefix);
}

indents read_indents(const widget& page)
{
    // The rectangle of this widget serves as four numbers, not as a place: x and y are the limit
    // indents, width and height the production indents. A rectangle of 6, 8, 10, 0 shifts a
    // production buff's upper icon by 10 and leaves the lower one alone.
    const widget indent = page.find_child("fake_indent");
    if (!indent)
        return {};
    const rectangle rect = indent.rect();
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

void beltway_unique_building_upgrade::fill_next_stage(const object_info& next)
{
    fill_property_plates(next);
    for_each_beltway_buff(next, "profit_percent", [this](const beltway_plate& plate, std::string_view icon) {
        set_property_plate(plate.tag, plate.property);
        set_kind_icon(find_child("properties").find_child(plate.tag), icon);
    });
}

void beltway_unique_building_upgrade::info_button_action(const object_info& next)
{
    // The window receives the address of the stage, not a copy, so the object info has to outlive
    // it.
    show_dialog("beltway_unique_upgrade_info_dlg", unique_upgrade_info_params{&next});
}

void mining_unique_building_upgrade::fill_next_stage(const object_info& next)
{
    fill_property_plates(next);
    // This is the one caller that reads indents, and the one that judges by the shown amount: a
    // buff floored to 0 gets no plate here.
    fill_buff_plates(view(),
        mining_plates(next.facet<unique_building_info>(), {"profit_up", "profit_down"}, read_indents(view())),
        shown_when::shown_above_zero, "[mining_unique_building_upgrade]");
}

void mining_unique_building_upgrade::info_button_action(const object_info& next)
{
    show_dialog("mining_unique_upgrade_info_dlg", unique_upgrade_info_params{&next});
}

void railway_unique_building_upgrade::fill_next_stage(const object_info& next)
{
    fill_property_plates(next);
    // The unrounded rate decides, so a plate appears even for a buff that is floored to 0.
    fill_buff_plates(view(), railway_plates(next.facet<unique_building_info>(), {"profit_up", "profit_down"}),
        shown_when::rate_above_zero, "[railway_unique_building_upgrade]");
}

void railway_unique_building_upgrade::info_button_action(const object_info& next)
{
    show_dialog("railway_unique_upgrade_info_dlg", unique_upgrade_info_params{&next});
}

void beltway_unique_upgrade_info_dlg::fill_buffs(const city::object_info& stage)
{
    // The same buffs as in the upgrade window, but the share of the tolls goes to the plate
    // "profit_points".
    for_each_beltway_buff(stage, "profit_points", [this](const beltway_plate& plate, std::string_view icon) {
        set_plate(plate.tag, plate.property);
        set_kind_icon(require_plate(plate.tag), icon);
    });
}

void mining_unique_upgrade_info_dlg::fill_buffs(const city::object_info& stage)
{
    // The resource goes to the right plate and the coins to the left. No indents are passed, so
    // the icons stay where the layout puts them.
    fill_buff_plates(view(), mining_plates(stage.facet<unique_building_info>(), {"profit_right", "profit_left"}),
        shown_when::rate_above_zero, prefix());
}

void railway_unique_upgrade_info_dlg::fill_buffs(const city::object_info& stage)
{
    fill_buff_plates(view(), railway_plates(stage.facet<unique_building_info>(), {"profit_right", "profit_left"}),
        shown_when::rate_above_zero, "[railway_unique_building_upgrade_info]");
}

} // namespace city
