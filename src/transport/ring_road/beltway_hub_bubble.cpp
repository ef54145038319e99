/*
 * Fills the bubble that stands over a ring road hub. Each fill takes one snapshot of the hub's
 * figures, which the helpers turn into captions, progress and button actions; the hub's active
 * state decides which bottom panel is used. Placed widgets are collected in a list, and when a
 * panel is added or taken away the view's height changes and everything on that list moves, so the
 * order of the fills matters. Button presses come later, so their callbacks hold copies of the
 * values they need.
 */
#include "transport/ring_road/beltway_hub_bubble.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/beltway_buffs.h"
#include "engine/collections/buff_receivers.h"
#include "engine/engine.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/transport/ring_road.h"
#include "engine/transport/route_helper_functions.h"
#include "engine/ui/dialog.h"
#include "support/text.h"

namespace city::transport {
namespace {

constexpr std::string_view buff_info_dialog = "city_beltway_bubble_collections_buff_info";

/// Replaces fields of the text that the layout gives the label.
void replace_in_label(const widget& label, std::initializer_list<template_field> fields)
{
    // The label's own caption is the template, so its fields are gone once replaced; filling the
    // same label again needs the layout's text back first.
    label.set_caption(replace_fields(label.caption(), fields));
}

} // namespace

// The bubble keeps a reference to its look, so the look needs static storage. has_icons stays
// false here, which puts the zone's row in the centre container.
const hub_bubble_look& city_beltway_bubble_look()
{
    static constexpr hub_bubble_look look{.layout = "city_beltway_bubble", .has_collection_rows = true};
    return look;
}

const hub_bubble_look& city_test_bubble_look()
{
    static constexpr hub_bubble_look look{.layout = "city_test_bubble", .has_icons = true};
    return look;
}

// The defaults describe an inactive hub with no coins, at stage 0 of 1. coins_limit already
// includes collection_capacity, so the two must not be added again.
struct beltway_hub_bubble::hub_values {
    amount coins_left = 0;
    std::string station_tag;
    amount coins_limit = 0;
    amount collection_capacity = 0;
    int zone = 0;
    bool location_opened = false;
    double zone_percent = 0;
    double own_percent = 0;
    int zone_size = 0;
    double collection_percent = 0;
    std::string capacity_icon;
    int highest_stage = 1;
    int current_stage = 0;
    bool active = false;
    bool upgradable = false;
};

void beltway_hub_bubble::set_content()
{
    load_content(m_look.layout);
    const game_object* hub = get_object();
    // With no object to describe, the layout stays as loaded and no button gets an action.
    if (!hub)
        return;
    const hub_values values = read_values(*hub);
    m_colon_pattern = tr("*CityBeltwayCadCollectionInfoColon", "{name}:");

    const widget caption = find_child("caption").set_caption(hub->info().description);
    if (caption)
        push_widget(caption);
    // Goes before the bottom, because fill_inactive_bottom moves just the widgets that are on the
    // list by then.
    fill_top(values);
    if (values.active)
        fill_active_bottom(values);
    else
        fill_inactive_bottom(values);
    // Runs last so that hiding the upgrade button also moves the bottom panel.
    fill_buttons(*hub);
}

beltway_hub_bubble::hub_values beltway_hub_bubble::read_values(const game_object& hub) const
{
    using namespace route_helper_functions;
    hub_values values;
    const object_info& info = hub.info();
    const auto* state = hub.facet<beltway_hub_state>();
    values.coins_left = state ? state->coins_left : 0;
    values.station_tag = info.facet<transport_info>().station_tag;
    values.collection_capacity = get_beltway_collections_profit_capacity();
    // The hub's own limit plus what the collection adds: 5000 and 1200 give 6200. The progress bar
    // and its label both use this sum.
    values.coins_limit = static_cast<amount>(info.facet<beltway_hub_info>().coins_limit) + values.collection_capacity;
    values.zone = get_beltway_bound_id(hub).value_or(0);
    values.location_opened = is_hub_location_opened(hub);
    values.zone_percent = get_beltway_bound_profit_percents(hub);
    values.own_percent = get_beltway_self_profit_percents(info);
    values.zone_size = get_beltway_bound_size(hub);
    values.collection_percent = get_beltway_collections_profit_percents();
    values.capacity_icon = get_beltway_collections_buff_icon("increase_capacity");
    const auto line = framework().object_factory().get_build_line_object_info(info.type_name);
    values.highest_stage = line.empty() ? 1 : static_cast<int>(line.size());
    // Compares addresses, so it finds the hub's stage by its own info object. The third entry of
    // five gives stage 3; a hub outside its line gets 0.
    const auto stage = std::ranges::find(line, &info);
    values.current_stage = stage == line.end() ? 0 : static_cast<int>(stage - line.begin()) + 1;
    // A hub without the state facet counts as inactive and gets the big bottom panel.
    values.active = state && state->active;
    values.upgradable = buildsite_produce(hub);
    return values;
}

void beltway_hub_bubble::fill_top(const hub_values& values)
{
    const widget background = find_child("background_top");
    if (!background)
        return;
    const widget top = background.find_child("container_top_top");
    replace_in_label(top.find_child("beltway_size_label"),
        {{"cur_level", values.current_stage}, {"max_stage", values.highest_stage}});
    replace_in_label(top.find_child("beltway_percent"), {{"value", values.own_percent}});

    const widget bottom = background.find_child("container_top_bottom");
    // The bottom container holds either the zone's row or the collection's row. A look that sets
    // both flags would put both there.
    const widget zone_row = m_look.has_icons ? bottom : background.find_child("container_top_center");
    replace_in_label(zone_row.find_child("zone_size_label"), {{"size", values.zone_size}});
    replace_in_label(zone_row.find_child("zone_percent"), {{"value", values.zone_percent}});
    if (m_look.has_icons) {
        top.find_child("beltway_icon").set_image_name(ui_utils::get_texture_name("icon_" + values.station_tag));
        zone_row.find_child("zone_icon")
            .set_image_name(ui_utils::get_texture_name(fmt::format("icon_beltway_zone_{}", values.zone)));
    }
    if (m_look.has_collection_rows) {
        bottom.find_child("collection_label")
            .set_caption(replace_fields(
                m_colon_pattern, {{"name", tr("*CityBeltwayDlgTootltipCollectionPercentLabel", "Profit")}}));
        replace_in_label(
            bottom.find_child("collection_percent"), {{"value", fmt::format("{:.1f}", values.collection_percent)}});
        bind_info_button_action(bottom.find_child("info_button_percent"), "percent");
    }
    // Has to be on the list before either bottom panel corrects the height.
    push_widget(background);
}

void beltway_hub_bubble::fill_active_bottom(const hub_values& values)
{
    const widget background = find_child("background_bottom");
    if (!background)
        return;
    // No height correction is made on this path, so the layout's own height has to fit this panel
    // already.
    push_widget(background.show());
    background.find_child("coins_to_colect").show();
    background.find_child("coins_icon").show();
    if (m_look.has_collection_rows) {
        if (!values.capacity_icon.empty())
            background.find_child("limit_icon").set_image_name(ui_utils::get_texture_name(values.capacity_icon)).show();
        background.find_child("collection_label")
            .set_caption(replace_fields(
                m_colon_pattern, {{"name", tr("*CityBeltwayDlgTootltipCollectionLimitLabel", "Profit capacity")}}));
        background.find_child("collection_percent")
            .set_caption(framework().formats().format_digit_grouping(values.collection_capacity));
        bind_info_button_action(background.find_child("info_button_limit"), "limit");
    }
    const widget progress = background.find_child("progress_bg").show();
    progress.find_child("progress_bar")
        .set_range(0, static_cast<double>(values.coins_limit))
        .set_pos(static_cast<double>(values.coins_left));
    const format_service& formats = framework().formats();
    const widget label = progress.find_child("progress_label");
    replace_in_label(label,
        {{"value1", formats.format_digit_compact(values.coins_left)},
            {"value2", formats.format_digit_compact(values.coins_limit)}});
    label.show();

    // One button is shown per state: collect while coins wait, otherwise the way to the hub's
    // zone.
    if (values.coins_left > 0) {
        // The press asks for the amount that was waiting when the bubble was filled, not for the
        // amount at that moment.
        const amount coins = values.coins_left;
        bind_action(background.find_child("collect_button").show(), action_pick, [coins](vorn_action_params& params) {
            params.coins_to_pick = coins;
            params.do_not_reset_selected_object = true;
        });
    } else {
        const int zone = values.zone;
        // Zones count from 1 here and the action takes them from 0, so zone 4 is passed as 3.
        bind_action(background.find_child("goto_button").show(), action_beltway_zone,
            [zone](vorn_action_params& params) { params.int_value = zone - 1; });
    }
}

void beltway_hub_bubble::fill_inactive_bottom(const hub_values& values)
{
    // The small panel's height comes out before the big one's goes in. With heights 60 and 100 and
    // the gap of 5, the view changes by -65 and then +105, 40 in all, and so do the caption and
    // the top background.
    if (const widget small = find_child("background_bottom"))
        vertical_size_correction(small, false);
    const widget big = find_child("background_bottom_big");
    if (!big)
        return;
    // Pushed between the two corrections, so the big panel takes part in the second shift but not
    // in the first.
    push_widget(big);
    vertical_size_correction(big, true);
    big.show();
    if (values.location_opened) {
        big.find_child("road_label").show();
        // The snapshot is a local of set_content and is gone by the time of a press, so the
        // callback needs its own copy.
        const std::string tag = values.station_tag;
        bind_action(big.find_child("build_road_button").show(), action_beltway_build_road,
            [tag](vorn_action_params& params) { params.str_value = tag; });
        return;
    }
    big.find_child("location_label").show();
    const int zone = values.zone;
    bind_action(big.find_child("open_location_button").show(), action_beltway_zone,
        [zone](vorn_action_params& params) { params.int_value = zone - 1; });
}

void beltway_hub_bubble::fill_buttons(const game_object& hub)
{
    if (const widget upgrade = find_child("upgrade_button")) {
        bind_action(upgrade, action_show_metro_style, [](vorn_action_params& params) { params.str_value = "apply"; });
        // A hub that cannot be upgraded gives up the button's height and gap, so no hole is left
        // in the bubble.
        if (!buildsite_produce(hub)) {
            upgrade.hide();
            vertical_size_correction(upgrade, false);
        }
    }
    bind_action(find_child("info_button"), action_show_beltway_statistic, [](vorn_action_params&) {});
}

void beltway_hub_bubble::vertical_size_correction(const widget& changed, bool inserting) const
{
    // The gap belongs to the widget: a height of 40 gives +45 when inserting and -45 when
    // removing. Widgets that were not pushed before the call stay where they are.
    const double shift = (changed.rect().height + widgets_vertical_shift) * (inserting ? 1 : -1);
    view().set_height(view().rect().height + shift);
    for (const widget& pushed : m_top_widgets)
        pushed.move_by({0, shift});
}

void beltway_hub_bubble::bind_info_button_action(const widget& button, std::string buff_type) const
{
    // The callback holds this, so the bubble must outlive the button's action.
    button.set_action([this, buff_type = std::move(buff_type)] { info_button_action(buff_type); });
}

void beltway_hub_bubble::info_button_action(const std::string& buff_type) const
{
    // Asked again at the press, since the object may have gone since the fill; the dialog then
    // opens without an object id.
    const game_object* hub = get_object();
    show_dialog(buff_info_dialog,
        collection_buff_info_params{.object = hub ? std::optional(hub->id()) : std::nullopt, .buff_type = buff_type});
}

void beltway_hub_bubble::bind_action(
    const widget& button, vorn_action action, const std::function<void(vorn_action_params&)>& fill) const
{
    // The parameters are created at each press, so one press leaves nothing behind for the next.
    // fill is captured by value because callers pass temporary lambdas.
    button.set_action([this, action, fill] {
        vorn_action_params params = create_action_params();
        fill(params);
        use_action(action, params);
    });
}

} // namespace city::transport
