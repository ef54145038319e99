/*
 * Runs the railway scheme window: picks a layout by the room, turns presses into controller calls
 * or messages, and sends the finished route as an action on the train. Opening has a fixed order:
 * variant and layout, then panels and the station list, then bubbles and the first redraw. Later
 * redraws enter through the controller's callback into update, which draws the map afresh from the
 * controller and the station records. A station press is checked by the controller, and the result
 * decides between a message, an edit of the route and a camera move.
 */
#include "transport/routes/regional_route_dlg.h"

#include "core/sound/sound_loops.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/transport/station.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

using check = city_transport_regional_station_check;
using variant = regional_route_dlg::location_variant;

// The first entry is also the fallback of variant_of_room, so the order of the entries matters.
constexpr std::array<variant, 3> location_variants{
    variant{vorn_city_tarvelund_room_id, "regional_route_dlg", "central_station", "", false},
    variant{vorn_city_las_tarvs_room_id, "regional_route_dlg_gambling", "gambling_central_station", "_night", false},
    variant{vorn_city_mining_industry_room_id, "regional_route_dlg_mining", "mining_logistics_center", "_mining", true},
};

// The result refers into the constant table, so the dialog can keep its address in m_variant for
// as long as it lives.
const variant& variant_of_room(int room_id)
{
    const auto found = std::ranges::find(location_variants, room_id, &variant::room_id);
    return found == location_variants.end() ? location_variants.front() : *found;
}

/// The server's short names of the two cities' stations.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> short_name_keys{{
    {"kenroku_station", "train_station_kenroku_short_des"},
    {"stachini_station", "train_station_stachini_short_des"},
    {"nyugati_station", "train_station_nyugati_short_des"},
    {"picardie_station", "train_station_picardie_short_des"},
    {"royal_station", "train_royal_station_short_des"},
    {"busan_station", "train_station_busan_short_des"},
    {"station_tarvelund_unity", "train_station_tarvelund_unity_short_des"},
    {"shivaji_station", "train_station_shivaji_short_des"},
    {"new_generation_station", "train_new_generation_station_short_des"},
    {"bozar_station", "train_station_bozar_short_des"},
    {"grand_chateau_station", "train_station_grand_chateau_short_des"},
    {"cascade_station", "train_station_cascade_short_des"},
    {"haven_station", "train_station_haven_short_des"},
    {"train_station_goldenblat", "gambling_goldenblat_short_des"},
    {"train_station_vittorio", "gambling_vittorio_short_des"},
    {"train_barco_para", "gambling_barco_para_short_des"},
    {"train_station_platinum", "gambling_platinum_short_des"},
    {"train_station_west", "gambling_station_west_short_des"},
    {"train_station_arktur", "gambling_train_station_arktur_short_des"},
    {"train_station_tarv_cross", "gambling_train_station_tarv_cross_short_des"},
    {"train_station_gulf_stream", "gambling_station_gulf_stream_short_des"},
    {"train_station_kinmen_terminal", "gambling_station_kinmen_terminal_short_des"},
    {"train_station_east", "gambling_station_east_short_des"},
    {"train_station_manises", "gambling_station_manises_short_des"},
    {"train_station_paymor", "train_station_paymor_short_des"},
    {"train_station_zorah_pavilion", "train_station_zorah_pavilion_short_des"},
    {"train_station_las_tarvs_road", "train_station_las_tarvs_road_short_des"},
}};

/// The stage of a station's build line that a route needs: the first that names a limit above 0, else the last.
const object_info* required_stage(const std::vector<const object_info*>& stages)
{
    // With limits of 0, 5 and 9 along the line the second stage is returned, though the third
    // allows more.
    for (const object_info* stage : stages) {
        const station_info& figures = stage->facet<station_info>();
        if (!figures.limit_resource_name.empty() && figures.get_limit(figures.limit_resource_name) > 0)
            return stage;
    }
    // Null comes back only for an empty line. show_required_stage tests for that before each call,
    // because it dereferences the result.
    return stages.empty() ? nullptr : stages.back();
}

// The result may be null, and callers test it before use.
game_object* object_by_quest_tag(std::string_view tag)
{
    return framework().quests_processor().find_object_on_field_by_quest_tag(tag);
}

} // namespace

void regional_route_dlg::on_init_dialog()
{
    // Everything below reads the controller, so without one the dialog closes before any content
    // is loaded.
    if (!controller) {
        errlog("[regional_route] opened without a route controller");
        return close();
    }
    // The constructor blocks the back button. The block is lifted here except in the tutorial,
    // where it stays.
    if (!is_tutorial_mode())
        dont_close_by_back_button = false;
    // This must come before the layout, the panels and the bubbles, which all take names from the
    // variant.
    m_variant = &variant_of_room(game().room_id);
    load_content(m_variant->layout);
    host().center_dialog();
    // The three action names lead to one handler, which takes the station's tag from the variant
    // and not from the button.
    bind_action("on_central_station_button_action", [this] { on_central_station_button_action(); });
    bind_action("on_gambling_central_station_button_action", [this] { on_central_station_button_action(); });
    bind_action("on_mining_logistics_center_button_action", [this] { on_central_station_button_action(); });

    // The panels are built before the first update, which looks up widgets inside them. The
    // station list must likewise be filled before make_station_bubbles walks it.
    build_panels();
    m_stations = controller->get_stations_list();
    controller->update_dialog_callback = guard([this] { update(); });
    make_station_bubbles();
    draw_bridges();
    update();
}

void regional_route_dlg::on_touch(vector2, lumo_touch_action)
{
    hide_overload_bubbles();
}

void regional_route_dlg::on_show_play_sound()
{
    // The dialog also closes itself when it has no controller, so both sound handlers test for
    // one.
    if (!controller)
        return;
    // The loop is kept in m_loop, because on_close_play_sound needs it to stop the same sound.
    if (const regional_station_record* invoker = controller->get_invoker_station())
        m_loop = regional_route_sounds_impl::play_loop_impl(controller->get_transport_type(), invoker->station_tag);
}

void regional_route_dlg::on_close_play_sound()
{
    // The condition matches the one that starts the loop: without an invoking station nothing was
    // started.
    if (controller && controller->get_invoker_station())
        m_loop = regional_route_sounds_impl::stop_loop_impl(m_loop);
}

// Relies on the controller listing the central station first: a list of 14 gives the last 13. The
// empty case is handled apart, since subspan(1) of an empty span is undefined.
std::span<const std::shared_ptr<regional_station_record>> regional_route_dlg::regional_stations() const
{
    return m_stations.empty() ? std::span<const std::shared_ptr<regional_station_record>>()
                              : std::span(m_stations).subspan(1);
}

void regional_route_dlg::update()
{
    // The controller may ask for a redraw when there is no view to draw in; such a call does
    // nothing.
    if (!view())
        return;
    if (is_statictic_dlg)
        draw_statistic();
    else
        draw_train_information();

    // The actions are set again on each redraw and hold their own copy of the tag, so they don't
    // depend on the record. Pictures of stations below the needed stage are hidden here, because
    // draw_stations skips those stations.
    for (const auto& station : regional_stations()) {
        if (const widget button = find_child(station->station_tag + "_button"))
            button.set_action([this, tag = station->station_tag] { on_station_press(tag); });
        if (const widget picture = find_child(station->station_tag))
            picture.set_visible(station->built_for_needed_stage());
    }
    // The order matters at the end: draw_station_bubbles raises its own layer, and raise_layers
    // then restores the stacking of all of them.
    draw_ways_between_stations();
    draw_stations();
    update_central_station();
    draw_station_bubbles();
    update_information_bubbles();
    draw_invoker_marker();
    raise_layers();
}

void regional_route_dlg::draw_train_information()
{
    child("train_info_layer").show();
    if (const widget statistics = find_child("statistic_layer"))
        statistics.hide();
    child("train_name").set_caption(controller->vehicle_name());
    child("train_image").set_texture_name(controller->vehicle_image());
    const int length = controller->get_route_length();
    child("train_stops")
        .set_caption(format_checked(
            tr("*CityMaterialsQuantityLabel", "%d out of %d"), {length, controller->get_route_max_length()}));
    // The totals are the vehicle's figure times the number of stops: 50 coins and 3 stops show
    // +150, and an empty route shows +0.
    child("coins_productivity")
        .set_caption(format_checked("+%d", {controller->current_vehicle_coins_productivity() * length}));
    child("passengers_productivity")
        .set_caption(format_checked("+%d", {controller->current_vehicle_passengers_productivity() * length}));

    // A working train keeps the button active even with an unchanged route. Otherwise the route
    // must have been changed, and a press on the inactive button is passed to the controller.
    const widget button = child("chnage_route_button");
    button.set_active(controller->is_route_changed() || controller->get_vehicle_status() == transport_state::work);
    button.set_action([this] { change_route_button_action(); });
    button.set_unactive_action([this] { controller->on_change_route_unavailable(); });
    button.child("change_button_label")
        .set_caption(controller->is_base_route_empty() ? tr("*CityBusStationBusesButtonSend", "Send")
                                                       : tr("*CityBusStationRouteSave", "Save"));
}

const regional_station_record* regional_route_dlg::find_station(std::string_view tag) const
{
    for (const auto& station : m_stations)
        if (station->station_tag == tag)
            return station.get();
    return nullptr;
}

std::string regional_route_dlg::short_name(const regional_station_record& station) const
{
    // A matching key whose client text is empty doesn't end the search with an empty name; control
    // falls through to the object's description.
    for (const auto& [tag, key] : short_name_keys)
        if (tag == station.station_tag)
            if (std::string text = get_client_string(key); !text.empty())
                return text;
    // The name comes from the object type of the resource or of the station, as the variant says.
    // A type unknown to the factory gives the fixed word.
    const std::string& type_name = m_variant->name_by_resource ? station.data_resource_name : station.station_name;
    const object_info* info = framework().object_factory().get_object_info_by_type_name(type_name);
    return info ? info->description : "Resource";
}

void regional_route_dlg::on_station_press(const std::string& tag)
{
    hide_information_bubble();
    // In statistics mode a built station needs no check: the camera moves at once and no tutorial
    // event is fired.
    if (is_statictic_dlg && controller->is_station_built(tag))
        return move_to_station(tag);

    const regional_route_value route = controller->get_route_for_staion(tag);
    // A tag missing from m_stations never reaches can_add_to_route; it becomes unknown_error,
    // which react_to_check logs when a route is being edited.
    const check result = find_station(tag) ? controller->can_add_to_route(tag, route) : check::unknown_error;
    bool fires_event = true;
    react_to_check(tag, result, route, fires_event);
    if (fires_event)
        tutorial().fire_event(tag + "_button:touch", 1);
}

void regional_route_dlg::react_to_check(
    const std::string& tag, check result, const regional_route_value& route, bool& fires_event)
{
    // These three results are answered in both modes, so statistics mode also explains why a
    // station can't be reached. The remaining ones depend on the mode and are left to the code
    // below.
    switch (result) {
    case check::station_not_build_enough: fires_event = show_required_stage(tag, route); return;
    case check::station_not_conected:
        return show_warning("*CityTransportRegionalNotConnected", "Stations are not connected");
    case check::ways_to_station_not_completed:
        framework().dialogs().show_railroad_required_dialog(controller->get_needed_complete_way(route));
        return;
    default: break;
    }
    // Past this point statistics mode must not touch the route, whatever the check said.
    if (is_statictic_dlg) {
        fires_event = false;
        return move_to_station(tag);
    }
    // A press works as a toggle: a station already in the route is taken out, and one that passes
    // the check is added.
    switch (result) {
    case check::route_is_full:
        return show_warning("*CityTransportRegionalRouteMaxSize", "Max number already added to route");
    case check::already_in_route: return controller->delete_station_from_route(tag);
    case check::everything_is_ok: return controller->add_station_to_route(tag, route);
    case check::station_too_far: return show_warning("*CityTransportStationTooFar", "Station too far");
    case check::station_many_stops: return show_warning("*CityTransportStationManyStops", "Too many stops");
    default: conlog("[regional_route] on_station_press something strnage for: {}", tag);
    }
}

void regional_route_dlg::change_route_button_action()
{
    if (is_statictic_dlg)
        return;
    hide_information_bubble();
    vorn_action_params params;
    params.int_value = controller->vehicle_id();
    params.subobject = controller->vehicle_place();
    params.set_string_vector_params(controller->get_current_route());
    // True when this dialog is the only modal window. It is read before the closing below changes
    // the count.
    const bool schedule = framework().windows().get_all_modal_dialog_tags().size() == 1;
    if (game_object* train = find_object(object))
        framework().scene_view().get_tool_context().use_action(
            *train, action_regional_route, params, [] {}, [] {}, schedule);
    else
        errlog("[regional_route] the train {} has gone", object);
    // The event is fired and the dialog closed even when the train was not found, so the window
    // doesn't stay open over a missing train.
    tutorial().fire_event("chnage_route_button:touch", 1);
    if (is_tutorial_mode())
        framework().windows().close_all_modals();
    else
        close();
}

// Chooses which building to ask for, in this order: the controller's next station when the pressed
// tag has no stages, the required stage when the station isn't on the field, the next station's
// stage when the required type already stands there, and otherwise an upgrade of the present
// station.
bool regional_route_dlg::show_required_stage(const std::string& tag, const regional_route_value& route)
{
    dialog_service& dialogs = framework().dialogs();
    const std::string next = controller->first_not_completed_station(route);
    const auto& factory = framework().object_factory();
    const auto& stages = factory.get_object_info_by_quest_tag(tag);
    if (stages.empty()) {
        vrblog("general", "[regional_route_dlg on_station_press] not found objects with quest_tag = {}", tag);
        dialogs.show_object_required_dialog(city_shop_result_need_required_building, next);
        return true;
    }
    const object_info& required = *required_stage(stages);
    const game_object* station = object_by_quest_tag(tag);
    if (!station) {
        dialogs.show_object_required_dialog(
            city_shop_result_need_required_building, required.type_name, required.type_name);
        return true;
    }
    const auto& next_stages = factory.get_object_info_by_quest_tag(next);
    // The pressed station's required type is already on the field, so the obstacle is the next
    // uncompleted station of the route. This is the only branch that returns false and so
    // suppresses the tutorial event.
    if (!field().get_objects_by_type_name(required.type_name).empty() && !next_stages.empty()) {
        const std::string& missing = required_stage(next_stages)->type_name;
        dialogs.show_object_required_dialog(city_shop_result_need_required_building, missing, missing, false, true);
        return false;
    }
    // The station stands on the field at another stage, so its present type is passed along with
    // the required one.
    dialogs.show_object_required_dialog(
        city_shop_result_need_required_building, required.type_name, station->info().type_name, false, true);
    return true;
}

void regional_route_dlg::move_to_station(std::string_view tag)
{
    // The object is looked up before the windows close, and afterwards neither the tag nor a
    // member of the dialog is used. A missing station still closes the windows but leaves the
    // camera alone.
    const game_object* station = object_by_quest_tag(tag);
    framework().windows().close_all_modals();
    if (station)
        framework().scene_view().focus_on_object(*station, true);
}

void regional_route_dlg::on_central_station_button_action()
{
    // While a route is being edited, the central station's button does nothing.
    if (is_statictic_dlg)
        move_to_station(m_variant->central_station_tag);
}

void regional_route_dlg::show_warning(std::string_view key, std::string_view default_text) const
{
    framework().dialogs().show_message_box({.type = message_box_plain,
        .dlg_title = tr("*CityWarning", "Warning"),
        .dlg_text = tr(key, default_text),
        .button_text = tr("*CityOKButton", "OK")});
}

} // namespace city
