/*
 * Fills and runs the bubble over a station, one class serving both mining and railway stations
 * through a table of tags, keys and member pointers. Loading the content binds the button actions,
 * writes the hourly production lines once and then the gathered amounts; the timer afterwards
 * repeats only the gathered amounts and the state of the collect button. A pick goes out as an
 * action whose coins and units are first cut to what the store can hold. The layout is adjusted by
 * relative shifts, so the remembered visibility of the collect button has to agree with where the
 * widgets currently stand.
 */
#include "transport/routes/station_bubble.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/collections/buff_receivers.h"
#include "engine/collections/unique_building_controller.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/transport/route_helper_functions.h"
#include "engine/transport/station.h"
#include "engine/ui/dialog.h"

namespace city {
namespace {

constexpr double seconds_per_hour = 3600;
/// The gap kept under a button that comes or goes.
constexpr double button_gap = 6;

/// The widgets of the data background that move with the collect button.
std::array<std::string_view, 16> moved_with_collect(const station_bubble_look& look)
{
    // The tags common to both kinds are literals and the rest come from the look. The array's size
    // is fixed at 16, so a tag added or removed here needs the size changed with it.
    return {"productivity_title", "bonus_title", "info_button", look.icon, "coins_icon", look.max_icon,
        "coins_max_icon", look.icon2, "coins_icon2", look.prod_value, "coins_prod_value", look.max_value,
        "coins_max_value", "accumulation_title", look.progress, "coins_progress"};
}

std::string compact(double value)
{
    return framework().formats().format_digit_compact(static_cast<amount>(std::floor(value)), false, true);
}

/// A child of the widget itself, not of its children.
widget direct_child(const widget& parent, std::string_view tag)
{
    for (const widget& child : parent.children())
        if (child.tag() == tag)
            return child;
    // An empty widget tests false, which callers and move_up rely on when a layout lacks the tag.
    return {};
}

// Adds to y, so a negative offset moves the widget back. An empty target is passed over, which
// lets callers hand in the result of a lookup unchecked.
void move_up(const widget& target, double offset)
{
    if (!target)
        return;
    rectangle rect = target.rect();
    rect.y += offset;
    target.set_rect(rect);
}

// Has no check for an empty target, unlike move_up, so the caller must pass a widget it knows to
// exist.
void grow(const widget& target, double offset)
{
    target.set_height(target.rect().height + offset);
}

/// A bar and its label, amount against limit; a limit of 0 leaves the bar empty.
void show_accumulation(const widget& holder, amount shown, amount limit, const std::string& label)
{
    // An empty holder gives two empty widgets and so ends in the return below; bar and label
    // change together or not at all.
    const widget bar = holder ? holder.find_child("progress_bar") : widget();
    const widget caption = holder ? holder.find_child("progress_label") : widget();
    if (!bar || !caption)
        return;
    caption.set_caption(label);
    // The position is a percentage: 30 of 120 gives 25. The casts come before the division because
    // whole-number division would give 0 for anything below the limit.
    bar.set_pos(limit > 0 ? static_cast<double>(shown) / static_cast<double>(limit) * 100 : 0);
}

} // namespace

// The look is a function-local static because station_bubble keeps only a reference to it; it has
// to outlive every bubble. Designated initialisers must stay in the order in which the struct
// declares its members.
const station_bubble_look& mining_station_bubble_look()
{
    static const station_bubble_look look{.name = "mining_station_bubble",
        .is_mining = true,
        .per_hour_pair_key = "*CityMiningPerHourLeftRightFormat",
        .per_hour_key = "*CityMiningPerHourFormat",
        .prod_value = "res_prod_value",
        .max_value = "res_max_value",
        .progress = "res_progress",
        .icon = "res_icon",
        .max_icon = "res_max_icon",
        .icon2 = "res_icon2",
        .compact_coins_accumulation = true,
        .baff_info_dlg = "mining_station_baff_info_dlg",
        .limit_for_gui = &unique_building_controller::get_mining_productivity_limit_for_gui,
        .baff_ids = &unique_building_controller::get_mining_baff_ids};
    return look;
}

// The counterpart for railways. It differs from the mining look not only in tags and keys: coins
// gathered are written in full, and the buff limit and the ids come from the railway members of
// the controller.
const station_bubble_look& railway_station_bubble_look()
{
    static const station_bubble_look look{.name = "railway_station_bubble",
        .is_mining = false,
        .per_hour_pair_key = "*CityRailwayPerHourLeftRightFormat",
        .per_hour_key = "*CityRailwayPerHourFormat",
        .prod_value = "passenger_prod_value",
        .max_value = "passenger_max_value",
        .progress = "passengers_progress",
        .icon = "passenger_icon",
        .max_icon = "passenger_max_icon",
        .icon2 = "passenger_icon2",
        .compact_coins_accumulation = false,
        .baff_info_dlg = "railway_station_baff_info_dlg",
        .limit_for_gui = &unique_building_controller::get_railway_productivity_limit_for_gui,
        .baff_ids = &unique_building_controller::get_railway_baff_ids};
    return look;
}

// Recognises the kind of station by comparing the bubble name in the object's scripts with the
// name of each look, then calls the member that look points to. Without a controller, or with no
// matching name, the result is empty.
std::string station_bonus_ids(const game_object& station)
{
    const unique_building_controller* buffs = get_unique_building_controller();
    for (const station_bubble_look* look : {&mining_station_bubble_look(), &railway_station_bubble_look()})
        if (buffs && station.info().scripts.bubble == look->name)
            return (buffs->*look->baff_ids)();
    return "";
}

vorn_station_base* station_bubble::station() const
{
    return as_station(get_object());
}

// For mining, picks the first resource that is not the leading "coins": {"coins", "coal"} gives
// "coal", while {"coins"} alone still gives "coins". With no station or no names it returns an
// empty string.
std::string station_bubble::resource_name() const
{
    if (!m_look.is_mining)
        return "passengers";
    const vorn_station_base* shown = station();
    // The conditional has a temporary as one branch, so its result is a temporary vector too;
    // binding it to a const reference keeps it alive to the end of the function.
    const auto& names = shown ? shown->info().facet<buff_receiver_info>().resource_names : std::vector<std::string>{};
    if (names.empty())
        return "";
    return names[0] != "coins" || names.size() < 2 ? names[0] : names[1];
}

// The content is loaded first because every lookup below searches it. With no station the layout
// stays as loaded, with no actions bound.
void station_bubble::set_content()
{
    load_content(m_look.name);
    vorn_station_base* shown = station();
    if (!shown)
        return;
    child("title").set_caption(shown->info().description);

    if (const widget data = find_child("data_background")) {
        // The actions capture this, so they must not run after the bubble is gone.
        if (const widget info = data.find_child("info_button"))
            info.set_action([this] { show_info(); });
        // The assignment inside the condition is intended: the button is kept for later refreshes,
        // and has to be set before update_data below, which skips the button while this is empty.
        if ((m_collect_btn = data.find_child("collect_button")))
            m_collect_btn.set_action([this] { collect(); });
    }
    // The data background holds an "info_button" as well, with another action. Looking only among
    // the view's own children keeps the two apart.
    if (const widget statistics = direct_child(view(), "info_button"))
        statistics.set_action([this] { use_action(action_show_transport_regional_statistic, create_action_params()); });
    if (const widget build = find_child("build_button"))
        build.set_action([this] { use_action(action_show_metro_style, create_action_params()); });

    update_res_prod(*shown);
    update_coins_prod(*shown);
    update_data();
    if (!shown->buildsite_produce())
        remove_build_button();
}

// Only the gathered amounts and the button are refreshed here. The hourly figures are worked out
// in set_content and stay as they were then.
void station_bubble::on_timer(millis tick)
{
    if (!m_refreshes.is_due(tick))
        return;
    update_data();
}

// Sums the hourly output of the vehicles whose route passes through the station, then hands it
// over with the station's own limit and the buff from the collections. Mining counts just the one
// resource per vehicle and takes a limit that includes external effects.
void station_bubble::update_res_prod(const vorn_station_base& shown)
{
    const std::string resource = resource_name();
    const object_info_provider& factory = framework().object_factory();
    double produced = 0;
    for (const object_id vehicle :
        route_helper_functions::collect_vehicles_that_pass_in_station(shown.transport_type(), shown.info()))
        produced += m_look.is_mining
            ? route_helper_functions::calculate_res_type_per_hour_for_vehicle(factory, vehicle, resource)
            : route_helper_functions::calculate_resource_per_hour_for_vehicle(factory, vehicle);

    const double base = m_look.is_mining
        ? get_productivity_limit_with_external(shown.native(), resource)
        : shown.info().facet<buff_receiver_info>().get_productivity_limit("passengers");
    const unique_building_controller* buffs = get_unique_building_controller();
    // The collections name passengers in the singular.
    const double buff = buffs ? (buffs->*m_look.limit_for_gui)(m_look.is_mining ? resource : "passenger") : 0;
    // Icons depend on the resource only for mining; a railway bubble keeps those of its layout.
    if (show_production(m_look.prod_value, m_look.max_value, produced, base, buff) && m_look.is_mining)
        set_icon_for_type(resource);
}

// Works like update_res_prod, but the coin tags and the "coins" resource are the same for both
// kinds; only the source of the base limit differs.
void station_bubble::update_coins_prod(const vorn_station_base& shown)
{
    const object_info_provider& factory = framework().object_factory();
    double produced = 0;
    for (const object_id vehicle :
        route_helper_functions::collect_vehicles_that_pass_in_station(shown.transport_type(), shown.info()))
        produced += route_helper_functions::calculate_coins_per_hour_for_vehicle(factory, vehicle);

    const double base = m_look.is_mining ? get_productivity_limit_with_external(shown.native(), "coins")
                                         : shown.info().facet<buff_receiver_info>().get_productivity_limit("coins");
    const unique_building_controller* buffs = get_unique_building_controller();
    const double buff = buffs ? (buffs->*m_look.limit_for_gui)("coins") : 0;
    if (show_production("coins_prod_value", "coins_max_value", produced, base, buff) && m_look.is_mining)
        set_icon_for_type("coins");
}

bool station_bubble::show_production(
    std::string_view value_tag, std::string_view max_tag, double produced, double base_limit, double buff) const
{
    const widget value = find_child(value_tag);
    const widget maximum = find_child(max_tag);
    if (!value || !maximum)
        return false;
    // The base limit is per second and the buff already per hour. With a base of 0.5 and a buff of
    // 200 the limit is 0.5 * 3600 + 200 = 2000, so 2500 produced reads as 2000/2000, and the
    // second label shows the buff alone, 200.
    const double limit = base_limit * seconds_per_hour + buff;
    value.set_caption(replace_fields(tr(m_look.per_hour_pair_key, "{value_left}/{value_right} per hour"),
        {{"value_left", compact(std::min(produced, limit))}, {"value_right", compact(limit)}}));
    maximum.set_caption(replace_fields(tr(m_look.per_hour_key, "{value} per hour"), {{"value", compact(buff)}}));
    return true;
}

// Texture names are built from the resource name: "coal" needs "coal_bubble_icon",
// "mining_icon_up_max_coal" and "coal_bubble_collected". Coins have fixed names of their own.
void station_bubble::set_icon_for_type(std::string_view resource) const
{
    using ui_utils::get_device_texture_name;
    using ui_utils::set_control_property;
    const bool coins = resource == "coins";
    const std::string name(resource);
    set_control_property(view(), coins ? "coins_icon" : m_look.icon,
        {{"texture_name", get_device_texture_name(coins ? "coins_product_icon" : name + "_bubble_icon")}});
    set_control_property(view(), coins ? "coins_max_icon" : m_look.max_icon,
        {{"texture_name", get_device_texture_name(coins ? "max_coins" : "mining_icon_up_max_" + name)}});
    set_control_property(view(), coins ? "coins_icon2" : m_look.icon2,
        {{"texture_name", get_device_texture_name(coins ? "coins" : name + "_bubble_collected")}});
}

void station_bubble::update_data()
{
    const vorn_station_base* shown = station();
    if (!shown)
        return;
    update_res_accum(*shown);
    update_coins_accum(*shown);
    if (m_collect_btn)
        set_collect_btn_visible(shown->is_collect_available());
}

void station_bubble::update_res_accum(const vorn_station_base& shown) const
{
    const widget data = find_child("data_background");
    const amount limit = std::max<amount>(0, shown.resource_limit());
    const amount collected = std::min(limit, shown.current_collected_passenger());
    // Until the minimum time since the last pick has passed, the bar and label show 0, even if
    // something has been gathered.
    const amount amount_shown = shown.minimum_time_passed_from_last_pick() ? collected : 0;
    show_accumulation(data ? data.find_child(m_look.progress) : widget(), amount_shown, limit,
        fmt::format("{}/{}", amount_shown, limit));
}

void station_bubble::update_coins_accum(const vorn_station_base& shown) const
{
    const widget data = find_child("data_background");
    const amount limit = std::max<amount>(0, shown.coins_limit());
    const amount amount_shown = std::max<amount>(0, std::min(limit, shown.current_collected_coins()));
    // Only the label is shortened; the bar is still set from the exact amounts.
    const std::string label = m_look.compact_coins_accumulation
        ? compact(static_cast<double>(amount_shown)) + "/" + compact(static_cast<double>(limit))
        : fmt::format("{}/{}", amount_shown, limit);
    show_accumulation(data ? data.find_child("coins_progress") : widget(), amount_shown, limit, label);
}

void station_bubble::collect()
{
    const vorn_station_base* shown = station();
    // The button's visibility is brought up to date only on refreshes, so availability is checked
    // again at the moment of the press.
    if (!shown || !shown->is_collect_available())
        return;
    const station_info& figures = shown->station();
    const room_resource_manager resources = get_room_resource_manager();
    const amount capacity = resources.get_value(figures.capacity_resource_name);
    const amount occupancy = resources.get_occupancy(figures.store_resource_name);
    const amount coins = std::min(shown->coins_limit(), shown->current_collected_coins());
    const amount units = std::min(shown->resource_limit(), shown->current_collected_passenger());

    // What does not fit into the store stays, and the coins are cut in the same proportion. A store that already
    // holds more than its capacity takes nothing.
    double ratio = 1;
    // With capacity 100, occupancy 80, 40 units and 301 coins, the ratio is 20 / 40 = 0.5, and the
    // pick is 20 units and 150 coins after rounding down. The test for units avoids dividing by
    // zero; with no units the ratio stays 1 and the coins are taken whole, even when the store is
    // full.
    if (occupancy + units > capacity && units > 0)
        ratio = std::max(0.0, static_cast<double>(capacity - occupancy) / static_cast<double>(units));

    vorn_action_params params = create_action_params();
    params.coins_to_pick = static_cast<amount>(std::floor(static_cast<double>(coins) * ratio));
    params.resources_to_pick = static_cast<amount>(std::floor(static_cast<double>(units) * ratio));
    params.resource_name = figures.data_resource_name;
    params.do_not_reset_selected_object = true;
    params.do_not_schedule_action = true;
    // The key is the same for mining stations; station_bonus_ids chooses the ids that fit the
    // kind.
    if (get_unique_building_controller())
        params.set_string_map_params({{"railway_up_ids", station_bonus_ids(shown->native())}});
    use_action(action_pick, params);
}

void station_bubble::show_info()
{
    const vorn_station_base* shown = station();
    if (!shown)
        return;
    show_dialog(m_look.baff_info_dlg, collection_buff_info_params{.object = shown->id()});
}

void station_bubble::set_collect_btn_visible(bool visible)
{
    // The shifts below are relative, so repeating one for an unchanged state would make the layout
    // drift with every refresh.
    if (visible == m_collect_btn_visible)
        return;
    m_collect_btn_visible = visible;
    // A button 40 high gives an offset of 46 when it appears and -46 when it goes, so the two
    // cancel out exactly.
    const double offset = (m_collect_btn.rect().height + button_gap) * (visible ? 1 : -1);
    move_up(direct_child(view(), "title"), offset);
    grow(view(), offset);
    if (const widget data = find_child("data_background")) {
        // The data background itself keeps its position and grows, so its contents have to be
        // shifted one by one.
        for (const std::string_view tag : moved_with_collect(m_look))
            move_up(direct_child(data, tag), offset);
        grow(data, offset);
        move_up(data.find_child("down_separator"), offset);
    }
    m_collect_btn.set_visible(visible);
}

// Here the data background moves as a whole and keeps its height, while the view shrinks by the
// button and its gap. Nothing records that this has run, unlike the collect button, so it is meant
// for one call per loaded layout.
void station_bubble::remove_build_button()
{
    const widget build = find_child("build_button");
    if (!build)
        return;
    const double offset = build.rect().height + button_gap;
    move_up(direct_child(view(), "title"), -offset);
    move_up(direct_child(view(), "data_background"), -offset);
    grow(view(), -offset);
    build.hide();
}

} // namespace city
