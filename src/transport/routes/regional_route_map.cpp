// The drawing half of the regional route window: its panels, the station bubbles, the ways and bridges, the looks of
// the stations, the statistics with its overload bubbles, and the information bubbles of the train panel.
#include "transport/routes/regional_route_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/layouts.h"
#include "engine/ui/lumo.h"
#include "support/text.h"

namespace city {
namespace {

// Each name gets the suffix _build to form the tag of its picture, and is passed unchanged to the
// controller.
constexpr std::array<std::string_view, 7> bridges{"forth_bridge", "hudson_bridge", "longbow_bridge", "bridge_red_gate",
    "bridge_gustave_flaubert", "underwater_rail_tunnel_in", "underwater_rail_tunnel_out"};
// Listed from bottom to top: raise_layers raises them in this order, so information_layer ends
// above the rest.
constexpr std::array<std::string_view, 5> layers{
    "ways_layer", "decoration_layer", "stations_state_layer", "bubbles_layer", "information_layer"};
constexpr std::array<std::string_view, 2> overload_bubbles{"overload_bubble_passengers", "overload_bubble_coins"};

std::string compact(amount value)
{
    return framework().formats().format_digit_compact(value);
}

std::string compact_coins(amount value)
{
    return framework().formats().format_digit_compact(value, false, true);
}

/// A load in per cent of its maximum: 0 without a maximum, 100 at or above it.
double load_of(amount value, amount maximum)
{
    // The zero test also keeps the division below from running with a zero divisor.
    if (maximum == 0)
        return 0;
    // For example, 150 of 200 is 150 / 2 = 75, while 250 of 200 is held at 100.
    return value >= maximum ? 100 : static_cast<double>(value) / (static_cast<double>(maximum) / 100);
}

std::string percent_text(double load)
{
    // Rounding down keeps a load of 99.6 at 99%, so 100% appears only once the maximum is reached.
    return compact(static_cast<amount>(std::floor(load))) + "%";
}

double bar_of(amount value, amount maximum)
{
    // Unlike load_of this has no cap: 30 of 120 gives 25, and 150 of 120 gives 125.
    return maximum > 0 ? static_cast<double>(value) / static_cast<double>(maximum) * 100 : 0;
}

// Accepts an empty widget and does nothing with it, so callers can pass the result of find_child
// directly for parts that a layout may lack.
void set_visible(const widget& target, bool visible)
{
    if (target)
        target.set_visible(visible);
}

} // namespace

// Fills the layout's placeholder parents with the panels. A parent that the layout lacks is
// skipped together with its panel. It must run before the first update, which draws into these
// panels.
void regional_route_dlg::build_panels()
{
    // The ways differ by location: with the postfix _night the resource is ways_layer_night. The
    // other panels are common to all variants.
    const std::string_view postfix = m_variant->resource_postfix;
    auto& layouts = framework().json_ui_manager();
    if (const widget parent = find_child("ways_layer_parent"))
        layouts.build_from_resource(fmt::format("ways_layer{}", postfix), parent);

    if (const widget parent = find_child("statistic_layer_parent")) {
        // A layout can carry its own icon and caption for the common panel. Their values are
        // copied before the build, and afterwards the custom widgets are only tested for presence.
        const widget custom_icon = parent.find_child("custom_passanger_icon");
        const widget custom_label = parent.find_child("custom_passengers_flow_label");
        const std::string icon = custom_icon ? custom_icon.image_name() : "";
        const std::string label = custom_label ? custom_label.caption() : "";
        layouts.build_from_resource("statistic_layer", parent);
        if (custom_icon)
            parent.child("passanger_icon").set_image_name(icon);
        if (custom_label)
            parent.child("passengers_flow_label").set_caption(label);
        // The button is wired once here; draw_statistic decides on each redraw whether it is shown
        // and active.
        parent.child("upgrade_button").set_action([this] { controller->goto_upgrade_station_dlg(); });
    }

    if (const widget parent = find_child("train_info_layer_parent")) {
        const widget custom_passenger = parent.find_child("custom_ico_passenger");
        const widget custom_train = parent.find_child("custom_train_item");
        const std::string passenger = custom_passenger ? custom_passenger.image_name() : "";
        const std::string train = custom_train ? custom_train.image_name() : "";
        layouts.build_from_resource("train_info_layer", parent);
        // The icon is replaced only when both the panel has it and the layout supplied a custom
        // one; otherwise the panel's own picture stays.
        if (const widget icon = parent.find_child("ico_passenger"); icon && custom_passenger)
            icon.set_image_name(passenger);
        if (const widget item = parent.find_child("train_item"); item && custom_train)
            item.set_image_name(train);
        // The three buttons share one toggle, which keeps at most one of their bubbles open.
        parent.child("poins_info_button").set_action([this] { toggle_information_bubble("points_information"); });
        parent.child("passengers_info_button").set_action([this] {
            toggle_information_bubble("passengers_information");
        });
        parent.child("coins_info_button").set_action([this] { toggle_information_bubble("coins_information"); });
    }

    if (const widget parent = find_child("information_layer_parent"))
        layouts.build_from_resource("information_layer", parent);
}

// Builds each station's bubble once, at opening. draw_station_bubbles later only fills and
// switches the parts made here.
void regional_route_dlg::make_station_bubbles()
{
    if (!find_child("bubbles_layer"))
        return;
    const std::string_view postfix = m_variant->resource_postfix;
    for (const auto& station : regional_stations()) {
        const std::string& tag = station->station_tag;
        // The place of a bubble is set by the layout. A station without a holder is logged and
        // skipped, and draw_station_bubbles passes over it in the same way.
        const widget holder = find_child(tag + "_bubble");
        if (!holder) {
            conlog("[regional_route] can't create bubble for station: {}", tag);
            continue;
        }
        // The outer layout belongs to the station, as in royal_station_regional_route_bubble. The
        // inner parts are shared by the location, as in bubble_bg_night, and each goes into a
        // child of its own.
        framework().json_ui_manager().build_from_resource(tag + "_regional_route_bubble", holder.create_child());
        if (const widget content = holder.find_child("content"))
            for (const std::string_view part : {"bubble_bg", "build_station_bubble", "not_build_station_bubble"})
                framework().json_ui_manager().build_from_resource(
                    fmt::format("{}{}", part, postfix), content.create_child());
        // The layout, not the code, chooses the tail of each station's bubble.
        if (const widget background = holder.find_child("bubble_background"))
            set_visible(holder.find_child(background.caption()), true);
    }
}

void regional_route_dlg::draw_bridges()
{
    // The tag hudson_bridge_build, for example, is shown if the controller reports hudson_bridge
    // as built. Bridges absent from this location's layout are passed over.
    for (const std::string_view bridge : bridges)
        set_visible(find_child(fmt::format("{}_build", bridge)), controller->is_bridge_built(bridge));
}

// Walks every station, its connected stations, the alternative routes to each, and the ways of
// each route. A way can be met several times, but its look depends only on its own state, so a
// repeated visit ends with the same picture.
void regional_route_dlg::draw_ways_between_stations()
{
    // Gathers the selected pictures met on the walk, hidden ones included, for the last loop. A
    // picture may be in it twice, which only raises it again.
    std::vector<widget> selected_pictures;
    for (const auto& station : m_stations) {
        for (const std::string& joined : station->connected_stations()) {
            if (!controller->stations_conected_by_ways(station->station_tag, joined))
                continue;
            // Alternatives are taken in order, and the first with a way drawn as part of the route
            // ends the search, so the later ones are not drawn for this pair.
            for (const std::vector<std::string>& alternative : station->routes(joined)) {
                bool drawn_in_route = false;
                for (const std::string& way : alternative) {
                    const widget picture = find_child(way + "_selected");
                    if (picture)
                        selected_pictures.push_back(picture);
                    const widget group = find_child(way + "_notselected");
                    widget shader;
                    // The group is hidden first and shown again only if its way is complete. Its
                    // shader is made on the first visit and looked up again afterwards, because
                    // make_way_shader returns nothing.
                    if (group) {
                        group.hide();
                        shader = group.find_child("shader");
                        if (!shader)
                            make_way_shader(group);
                        shader = group.find_child("shader");
                    }
                    set_visible(picture, false);

                    // An incomplete way stays hidden in both looks, since the group and the
                    // picture were hidden just above.
                    if (!controller->is_way_complete(way))
                        continue;
                    // When the controller gives no answer for the way, it counts as part of the
                    // route.
                    const bool in_route = controller->is_way_in_route(way).value_or(true);
                    // A complete way starts with the look of one outside the route: group shown,
                    // shader active. The next block changes that for a way in the route.
                    if (group) {
                        group.show();
                        if (shader)
                            shader.set_active(true);
                    }
                    // The shader is switched off and the group raised before the picture, so that
                    // the picture ends on top. Without a selected picture the way keeps the look
                    // for ways outside the route.
                    if (in_route && picture) {
                        if (group) {
                            if (shader)
                                shader.set_active(false);
                            group.raise();
                        }
                        picture.raise().show();
                        drawn_in_route = true;
                    }
                }
                if (drawn_in_route)
                    break;
            }
        }
    }
    // The pictures of the route lie over every way that is not in it.
    for (const widget& picture : selected_pictures)
        picture.raise();
}

// Puts a group's pictures under one new shader widget, so that draw_ways_between_stations can
// switch the look of the whole way with a single call.
void regional_route_dlg::make_way_shader(const widget& group)
{
    // The pictures are collected before the shader is created, so the list can't contain the
    // shader itself. They are moved only at the end, which keeps the group's children unchanged
    // while they are walked.
    std::vector<widget> pictures;
    lumo::iterate_childs(group, [&pictures](const widget& picture) { pictures.push_back(picture); });
    // The tag is how the next redraw finds the shader again; without it another one would be made
    // on each redraw.
    const widget shader = group.create_child("shader_for_ways");
    shader.set_active(true).set_tag("shader");

    const rectangle created = shader.rect();
    double left = created.x;
    double bottom = created.y;
    double right = created.width;
    double top = created.height;
    for (const widget& picture : pictures) {
        const rectangle rect = picture.rect();
        // A picture's extent is taken from the size of its image, not from the width and height of
        // its rectangle.
        const vector2 size = picture.image_size();
        left = std::min(left, rect.x);
        bottom = std::min(bottom, rect.y);
        right = std::max(right, rect.x + size.x);
        top = std::max(top, rect.y + size.y);
    }
    // The corners are turned back into a position and a size: a left of 10 and a right of 80 give
    // a width of 70.
    shader.set_rect({left, bottom, right - left, top - bottom});
    for (const widget& picture : pictures)
        picture.set_parent(shader);
}

// Gives each station built to the needed stage one of three looks: in the route, can be added, or
// can't be added. The other stations are skipped, their pictures having been hidden by update.
void regional_route_dlg::draw_stations()
{
    for (const auto& station : regional_stations()) {
        if (!station->built_for_needed_stage())
            continue;
        const std::string& tag = station->station_tag;
        if (station->is_in_route()) {
            draw_selected_station(*station);
            continue;
        }
        const widget picture = find_child(tag);
        const widget not_selected = child(tag + "_notselected");
        const widget cant_add = child(tag + "_cant_add");
        const widget selected = child(tag + "_selected");
        set_visible(picture, true);
        selected.hide();
        // This is the same question that on_station_press asks, so the look agrees with what a
        // press would do. Any result but everything_is_ok gives the blocked look.
        if (controller->can_add_to_route(tag, controller->get_route_for_staion(tag)) ==
            city_transport_regional_station_check::everything_is_ok) {
            not_selected.show();
            cant_add.hide();
            // In statistics mode a press moves the camera instead of adding a stop, so the plus
            // sign is hidden.
            if (is_statictic_dlg)
                set_visible(not_selected.find_child("plus_image"), false);
        } else {
            cant_add.show();
            not_selected.hide();
        }
    }
}

// A station can be visited more than once, so the look carries the numbers of its stops. The two
// other looks are hidden first, because the station may have worn one of them before.
void regional_route_dlg::draw_selected_station(const regional_station_record& station)
{
    const std::string& tag = station.station_tag;
    child(tag + "_notselected").hide();
    child(tag + "_cant_add").hide();
    set_visible(find_child(tag), true);
    const widget selected = child(tag + "_selected");
    selected.show().raise();

    const std::vector<std::string> numbers = controller->get_station_numbers(tag);
    // The plates are named by how many numbers they hold, so at most one is visible. With no
    // numbers, or more than three, all of them stay hidden.
    for (std::size_t plate = 1; plate <= 3; ++plate)
        selected.child(fmt::format("selected_image_{}", plate)).set_visible(plate == numbers.size());
    if (numbers.size() == 1) {
        const widget plate = selected.child("selected_image_1");
        // The number 1 has a label of its own, and exactly one of the two labels is visible.
        const bool first = numbers[0] == "1";
        plate.child("num_label").set_caption(numbers[0]).set_visible(!first);
        plate.child("num_label_one").set_caption(numbers[0]).set_visible(first);
    } else if (numbers.size() == 2 || numbers.size() == 3) {
        // Labels count from 1 while the vector counts from 0: for the numbers 2 and 5,
        // selected_image_2 gets 2 in num_label_1 and 5 in num_label_2.
        const widget plate = selected.child(fmt::format("selected_image_{}", numbers.size()));
        for (std::size_t index = 0; index < numbers.size(); ++index)
            plate.child(fmt::format("num_label_{}", index + 1)).set_caption(numbers[index]);
    }
}

// The central station isn't among regional_stations, so its look is set here and depends on the
// mode alone: selected for a train, not selected in statistics.
void regional_route_dlg::update_central_station()
{
    const std::string_view central = m_variant->central_station_tag;
    child(fmt::format("{}_selected", central)).set_visible(!is_statictic_dlg);
    child(fmt::format("{}_notselected", central)).set_visible(is_statictic_dlg);
}

void regional_route_dlg::draw_invoker_marker()
{
    const widget bubbles = find_child("bubbles_layer");
    const regional_station_record* invoker = controller->get_invoker_station();
    // Without a bubble layer or an invoking station the markers stay as the layout has them.
    if (bubbles && invoker)
        set_visible(bubbles.find_child(invoker->station_tag + "_marker"), true);
}

// Fills the bubbles made by make_station_bubbles, showing for each station either its progress or
// its name as not built.
void regional_route_dlg::draw_station_bubbles()
{
    for (const auto& station : regional_stations()) {
        const widget holder = find_child(station->station_tag + "_bubble");
        if (!holder)
            continue;
        const widget build = holder.child("build");
        const widget not_build = holder.child("notbuild");
        // Both halves are hidden first, because a station may have changed from one to the other
        // since the last redraw.
        build.hide();
        not_build.hide();
        // Either condition is enough: a station below its final stage still shows its progress
        // once the needed stage is reached.
        const bool built = station->station_complete_build() || station->built_for_needed_stage();
        const widget chosen = built ? build : not_build;
        if (built)
            draw_bubble_progress(*station, build);
        else if (const widget name = not_build.find_child("station_name"))
            name.set_caption(short_name(*station));
        chosen.show();
        // The action keeps its own copy of the tag, so it doesn't depend on the record after this
        // loop.
        if (const widget move = chosen.find_child("move_button"))
            move.set_action([this, tag = station->station_tag] { move_to_station(tag); });
    }
    if (const widget bubbles = find_child("bubbles_layer"))
        bubbles.raise();
}

// Draws two separate measures: the passenger load against the maximum, as a percentage, and the
// collected passengers against the limit, as the bar and the pair of numbers below it.
void regional_route_dlg::draw_bubble_progress(const regional_station_record& station, const widget& content)
{
    const amount with = station.passangers_current_productivity_with_vehicle();
    const amount max = station.passangers_max_productivity();
    const amount unlimited = station.passangers_current_productivity_no_limit();
    const amount current = station.passangers_current_productivity();
    const amount collected = station.passengers_current_collected();
    const amount limit = station.passengers_current_limit();

    // Depends on the nesting of the layout: the red sign and the custom icons are searched for
    // from two levels above the build widget.
    const widget background = content.get_parent().get_parent();
    const widget red_sign = background.find_child("red_sign");
    // Clears what the last redraw left, since the code below shows only one bar and one label and
    // hides nothing.
    for (const std::string_view tag :
        {"red_progress", "orange_progress", "prductivity_label", "prductivity_label_white"})
        set_visible(content.find_child(tag), false);
    set_visible(red_sign, false);

    // The title stays empty when no object on the field carries the station's tag.
    std::string title;
    if (const game_object* object = field().find_object_by_quest_tag(station.station_tag)) {
        const auto line = framework().object_factory().get_build_line_object_info(object->info().type_name);
        const auto stage = std::ranges::find(line, &object->info());
        // The position counts from 1, so the second of four stages reads (2/4). A type missing
        // from its own build line gives 0.
        const amount position = stage == line.end() ? 0 : static_cast<amount>(stage - line.begin()) + 1;
        title = format_checked(
            "%s (%s/%s)", {short_name(station), compact(position), compact(static_cast<amount>(line.size()))});
    }
    if (const widget name = content.find_child("name_progress")) {
        name.child("station_progress_label_white").set_caption(title).set_visible(with >= max);
        name.child("station_progress_label").set_caption(title).set_visible(with < max);
    }

    // The figure with this vehicle is used when the station is in the route or its unlimited flow
    // exceeds the maximum; otherwise the vehicle is left out.
    const amount shown = unlimited > max || station.is_in_route() ? with : current;
    // A limit of 0 with nothing collected takes the red branch, so the division below doesn't meet
    // it. The orange bar is rounded up: 1 of 300 is 0.33 and shows as 1.
    if (collected >= limit)
        content.child("red_progress").show().set_pos(100);
    else
        content.child("orange_progress")
            .show()
            .set_pos(std::ceil(static_cast<double>(collected) / static_cast<double>(limit) * 100));

    // Follows the rule of load_of: no maximum gives 0, and anything at or above the maximum gives
    // 100.
    const double load = max == 0 ? 0
        : shown >= max           ? 100
                                 : static_cast<double>(shown) / (static_cast<double>(max) / 100);
    // The sign appears if any one of the three measures has reached its bound; equality is enough.
    if (red_sign && (unlimited >= max || shown >= max || collected >= limit))
        red_sign.show().raise();
    // The choice of label goes by the figure with this vehicle, while the percentage in it comes
    // from the figure chosen above.
    if (with >= max)
        content.child("prductivity_label_white")
            .show()
            .set_caption(percent_text(load))
            .set_color(rgba::from_shares(1, 0, 0));
    else
        content.child("prductivity_label").show().set_caption(percent_text(load)).set_color(rgba::from_shares(0, 0, 0));
    set_visible(content.find_child("prductivity_label_white_2"), false);
    content.child("prductivity_label_2").set_caption(format_checked("%s / %s", {compact(collected), compact(limit)}));

    // A layout overrides an icon by supplying a widget such as ico_passenger_custom_icon, whose
    // image is copied onto the common one.
    for (const std::string_view icon : {"ico_passenger", "ico_passenger_2"})
        if (const widget custom = background.find_child(fmt::format("{}_custom_icon", icon)))
            content.child(icon).show().set_image_name(custom.image_name());
}

// The counterpart of draw_train_information: each hides the other's panel before filling its own.
// The figures come straight from the controller's totals.
void regional_route_dlg::draw_statistic()
{
    set_visible(find_child("train_info_layer"), false);
    set_visible(find_child("start_bg"), false);
    const widget panel = find_child("statistic_layer");
    if (!panel)
        return;
    panel.show();
    const amount passengers = controller->all_stations_passengers_productivity;
    const amount max_passengers = controller->all_stations_max_passengers_productivity;
    const amount coins = controller->all_stations_coins_productivity;
    const amount max_coins = controller->all_stations_max_coins_productivity;

    // Passengers are shown as a percentage that stops at 100, coins as a pair of compact amounts
    // without a cap.
    panel.child("passengers_progress_label").set_caption(percent_text(load_of(passengers, max_passengers)));
    panel.child("coins_progress_label")
        .set_caption(format_checked("%s / %s", {compact_coins(coins), compact_coins(max_coins)}));

    // A flow equal to the maximum is not yet an overload. The passenger figures alone decide, and
    // the coins' sign and red bar follow the same flag.
    const bool overloaded = passengers > max_passengers;
    if (overloaded) {
        panel.child("passengers_overload_button").set_action([this] {
            on_show_overload_bubble("overload_bubble_passengers");
        });
        panel.child("coins_overload_button").set_action([this] { on_show_overload_bubble("overload_bubble_coins"); });
    }
    panel.child("passengers_red_sign").set_visible(overloaded);
    panel.child("coins_red_sign").set_visible(overloaded);
    // The red and the normal bar of each pair are never visible together. The red one is always
    // full.
    panel.child("passengers_red_progress").set_visible(overloaded).set_pos(100);
    panel.child("coins_red_progress").set_visible(overloaded).set_pos(100);
    panel.child("passengers_progress").set_visible(!overloaded).set_pos(bar_of(passengers, max_passengers));
    panel.child("coins_progress").set_visible(!overloaded).set_pos(bar_of(coins, max_coins));

    // One flag switches the whole corner: either the upgrade button, or the sign and label that
    // tell the station is fully built.
    const bool upgrade = controller->need_upgrade_central_station;
    panel.child("upgrade_button").set_active(upgrade).set_visible(upgrade);
    panel.child("station_built_sign").set_visible(!upgrade);
    panel.child("upgrade_finished_label").set_visible(!upgrade);
    if (upgrade)
        panel.child("upgrade_label").set_caption(tr("*CityUpgrade", "Upgrade") + " " + controller->object_description);
    else
        panel.child("upgrade_finished_label")
            .set_caption(format_checked(
                tr("*CityTransportStatisticFullyBuilt", "%s fully built"), {controller->object_description}));
}

void regional_route_dlg::update_information_bubbles()
{
    // These bubbles give the vehicle's figure for one stop count, without the multiplication done
    // in the panel: 12 with 3 stops reads +12 here and +36 there.
    const std::string per_hour = tr("*CityTransportCountPerHour", "+%d per hour");
    const widget passengers = child("passengers_information").hide();
    passengers.child("values").set_caption(
        format_checked(per_hour, {controller->current_vehicle_passengers_productivity()}));
    // The mining location carries resources, so the bubble gets another title there; elsewhere the
    // layout's title stays.
    if (game().room_id == vorn_city_mining_industry_room_id)
        passengers.child("title").set_caption(tr("*CityTransportBubbleResources", "Resource flow"));
    child("coins_information")
        .hide()
        .child("values")
        .set_caption(format_checked(per_hour, {controller->current_vehicle_coins_productivity()}));
    child("points_information")
        .hide()
        .child("values")
        .set_caption(format_checked(tr("*CityMaterialsQuantityLabel", "%d out of %d"),
            {controller->get_route_length(), controller->get_route_max_length()}));
    // The one that the player has opened stays open through a redraw, telling the figures as they are now: hidden
    // while remembered, its button's next press would show nothing.
    if (!m_shown_information.empty())
        child(m_shown_information).show();
}

void regional_route_dlg::toggle_information_bubble(std::string_view tag)
{
    // A second press on the same button closes its bubble. A press on another button first hides
    // the open one, so two are never shown together.
    if (m_shown_information == tag)
        return hide_information_bubble();
    if (!m_shown_information.empty())
        child(m_shown_information).hide();
    child(tag).show();
    m_shown_information = tag;
}

void regional_route_dlg::hide_information_bubble()
{
    // The exchange clears the remembered tag while handing over the old one, so the next redraw
    // doesn't open the bubble again.
    if (!m_shown_information.empty())
        child(std::exchange(m_shown_information, "")).hide();
}

// Works as a toggle for one of the two overload bubbles, called by the panel's buttons and by a
// press on the bubble itself.
void regional_route_dlg::on_show_overload_bubble(std::string_view tag)
{
    const widget bubble = find_child(tag);
    if (!bubble)
        return;
    // This has to be read before the bubbles are hidden. Read afterwards it would be false each
    // time, and a press could never close the bubble.
    const bool was_visible = bubble.visible();
    hide_overload_bubbles();
    // The overload is measured with the unlimited flow, and for both bubbles from the passenger
    // figures. A flow of 150 against a maximum of 120 gives 125, and the label reads 25%.
    const amount maximum = controller->all_stations_max_passengers_productivity;
    const double overload = maximum == 0
        ? 0
        : static_cast<double>(controller->all_stations_passengers_productivity_no_limit) /
            static_cast<double>(maximum) * 100;
    // At 100 or less there is nothing to report, and both bubbles stay hidden.
    if (overload <= 100)
        return;
    bubble.set_visible(!was_visible);
    bubble.child("overload_bubble_label")
        .set_caption(format_checked(
            tr("*CityMapBubbleOverloaded", "Overload: %d%%"), {static_cast<amount>(std::floor(overload)) - 100}));
    // The tag is only a view, so the action keeps a string of its own that lasts beyond this call.
    bubble.set_action([this, name = std::string(tag)] { on_show_overload_bubble(name); });
}

// on_touch calls this in both modes, so a layout without these bubbles has to be tolerated.
void regional_route_dlg::hide_overload_bubbles()
{
    for (const std::string_view tag : overload_bubbles)
        set_visible(find_child(tag), false);
}

// Has to come last in update, because earlier steps raise single widgets and the bubble layer and
// would otherwise disturb the order of the layers.
void regional_route_dlg::raise_layers()
{
    for (const std::string_view layer : layers)
        child(layer).raise();
}

} // namespace city
