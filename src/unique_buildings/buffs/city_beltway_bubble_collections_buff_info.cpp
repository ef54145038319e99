/*
 * Fills the beltway hub's buff window, in percent or in coins as buff_type asks. on_init_dialog
 * resolves the hub, sets the caption and passes control to one of two fill methods. Each of them
 * writes the hub's own row, lets fill_building_rows write the collection's rows and return their
 * raw sum, and then writes the summary from both. Every row goes through fill_row, and the
 * capacity variant resizes the row icons as a last step.
 */
#include "unique_buildings/buffs/city_beltway_bubble_collections_buff_info.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/beltway_buffs.h"
#include "engine/collections/unique_collections.h"
#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/model/game_object.h"
#include "engine/model/object_info.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "support/error.h"
#include "unique_buildings/collections_utils.h"

namespace city {
namespace {

constexpr std::string_view log_prefix = "[city_beltway_bubble_collections_buff_info] ";
constexpr std::size_t building_rows = 3;

std::string percent_result(std::string_view value)
{
    return replace_field(tr("*CityBeltwayDlgTootltipPercentResult", "{value}%"), "value", value);
}

} // namespace

city_beltway_bubble_collections_buff_info::city_beltway_bubble_collections_buff_info()
    : baff_info_dlg({.collection = beltway_collection,
          .layout = "city_beltway_bubble_collections_buff_info",
          .log_prefix = "[city_beltway_bubble_collections_buff_info]"})
{
}

// The layout is loaded before the hub is looked up, since the widgets searched for below belong to
// it. Without a hub the method leaves through give_up, before the caption, the rows and the OK
// action are set. A buff_type other than the two names leaves the rows as the layout has them, but
// the button still gets its action.
void city_beltway_bubble_collections_buff_info::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    load_content(style().layout);
    const game_object* hub = object ? field().get_object_by_id(*object) : nullptr;
    if (!hub)
        return give_up("object is nil");

    find_child("caption").set_caption(hub->info().description);
    if (buff_type == "percent")
        fill_content_as_percent(*hub);
    else if (buff_type == "limit")
        fill_content_as_limit(*hub);
    find_child("ok_button").set_action([this] { ok_button_action(); });
}

void city_beltway_bubble_collections_buff_info::fill_content_as_percent(const game_object& hub) const
{
    constexpr std::string_view kind = "tax_percent";
    const double own = route_helper_functions::get_beltway_self_profit_percents(hub.info()) +
        route_helper_functions::get_beltway_bound_profit_percents(hub);
    fill_row(find_child("container_cad_buff"), tr("*CityBeltwayCadCollectionInfoPercentProfit", "Profit"), kind,
        percent_result(to_text(own)));
    const double added = fill_building_rows(kind, [](double increase) {
        return replace_field(
            tr("*CityBeltwayDlgTootltipPercent2", "+ {value}%"), "value", fmt::format("{:.1f}", increase * 100));
    });
    fill_row(find_child("container_summary"), tr("*CityBeltwayCadCollectionInfoSummary", "Summary"), kind,
        percent_result(fmt::format("{:.1f}", own + added * 100)));
}

// Here the hub's limit and the increases are in the same unit, so they are added without scaling:
// 1000 with increases of 100, 200 and 300 gives 1600.
void city_beltway_bubble_collections_buff_info::fill_content_as_limit(const game_object& hub) const
{
    constexpr std::string_view kind = "increase_capacity";
    const double own = hub.info().facet<beltway_hub_info>().coins_limit;
    fill_row(find_child("container_cad_buff"), tr("*CityBeltwayCadCollectionInfoLimitProfit", "Capacity"), kind,
        framework().formats().format_digit_grouping_decimal(own));
    const double added = fill_building_rows(kind, [](double increase) {
        return replace_field(tr("*CityBeltwayDlgTootltipLimit", "+ {value}"), "value",
            framework().formats().format_digit_grouping_decimal(increase));
    });
    fill_row(find_child("container_summary"), tr("*CityBeltwayCadCollectionInfoSummary", "Summary"), kind,
        framework().formats().format_digit_grouping_decimal(own + added));
    // Comes after the rows are filled and takes in all five, so that the icons keep one size down
    // the window.
    for (const std::string_view row :
        {"container_cad_buff", "collection_buff1", "collection_buff2", "collection_buff3", "container_summary"})
        correct_limit_icon(find_child(row));
}

// Returns the sum of the unformatted increases; text only shapes what a row shows, so rounding
// there never reaches the summary. The callers need the result for their last row, which is why
// the buildings are filled before it.
double city_beltway_bubble_collections_buff_info::fill_building_rows(
    std::string_view kind, const std::function<std::string(double)>& text) const
{
    const auto buildings = route_helper_functions::get_beltway_collections_buff_buildings(kind);
    // The layout's rows are numbered 1 to 3 and the loop indexes the list without a further check,
    // so any other count has to stop here.
    if (buildings.size() != building_rows)
        fail("{} buff_buildings for contract type {} ~= 3", log_prefix, kind);
    double added = 0;
    for (std::size_t index = 0; index < building_rows; ++index) {
        const object_info& building = *buildings[index];
        const double increase =
            building.facet<unique_building_info>().get_contract_productivity_increase_for_contract_type(kind);
        fill_row(child(fmt::format("collection_buff{}", index + 1)), building.description, kind, text(increase));
        added += increase;
    }
    return added;
}

void city_beltway_bubble_collections_buff_info::fill_row(
    const widget& row, std::string_view name, std::string_view kind, std::string_view value) const
{
    // A row missing from the layout is skipped quietly. Its building still counts in the total,
    // because the caller adds the increase regardless.
    if (!row)
        return;
    row.find_child("buff_name_label")
        .set_caption(replace_field(tr("*CityBeltwayCadCollectionInfoColon", "{name}:"), "name", name));
    row.child("buff_icon")
        .set_image_name(
            ui_utils::get_device_texture_name(route_helper_functions::get_beltway_collections_buff_icon(kind)));
    row.child("buff_percent").set_caption(value);
}

/// The capacity's icon is drawn a little larger than the profit's.
void city_beltway_bubble_collections_buff_info::correct_limit_icon(const widget& row) const
{
    if (!row)
        return;
    // Growth is added to width and height, shift to the position. On a phone a 40 by 40 icon
    // becomes 43 by 46 and moves by (-2, -3); on a tablet it becomes 39 by 43 and moves by (1,
    // -2).
    const bool tablet = framework().device().is_tablet;
    const vector2 growth = tablet ? vector2(-1, 3) : vector2(3, 6);
    const vector2 shift = tablet ? vector2(1, -2) : vector2(-2, -3);
    const widget icon = row.child("buff_icon");
    const auto children = icon.children();
    // The picture inside the icon carries no tag, so the first untagged child is taken for it. It
    // is resized together with its parent to keep the two in step.
    const auto inner_image = std::ranges::find_if(children, [](const widget& each) { return each.tag().empty(); });
    if (inner_image == children.end())
        fail("{}buff_icon has no inner image", log_prefix);
    const widget inner = *inner_image;
    // The new size is computed from the current one, so a second call on the same row would
    // enlarge it again.
    for (const widget& grown : {icon, inner}) {
        const rectangle rect = grown.rect();
        grown.set_rect({rect.x, rect.y, rect.width + growth.x, rect.height + growth.y});
    }
    icon.move_by(shift);
}

} // namespace city
