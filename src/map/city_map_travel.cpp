// Travel from the world map, and what a tap on it means.

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/model/game.h"
#include "engine/quests/goals_controller.h"
#include "engine/quests/quest.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "map/city_map_dlg.h"
#include "support/containers.h"

namespace city {
namespace {

/// The tap widgets of the marker animation, which a failed travel retires.
constexpr std::array tap_widget_tags = {"current_marcker_parent", "touch_marker_parent", "touch_circle_parent",
    "grow_touch_circle", "currnet_marker_child", "touch_marker_child", "touch_circle_child", "grow_touch_circle_child"};

/// Rooms whose tap, while the player is there, only focuses the view.
bool is_side_location(int room_id)
{
    return room_id == vorn_city_mining_industry_room_id || room_id == vorn_city_tourist_island_room_id ||
        room_id == vorn_city_las_tarvs_room_id || room_id == vorn_city_winter_room_id;
}

// Guards the divisions by zoom, width and height below. Only an exact zero is replaced.
double or_one(double value)
{
    return value == 0 ? 1 : value;
}

} // namespace

// Only stores the request; user_marker_animation_callback starts the travel when the marker
// animation ends. m_touch is set so that on_touch_up lets the release through.
void city_map_dlg::on_prepare_goto_room(int room_id, int zone_id)
{
    m_goto_room_data = {room_id, zone_id, true};
    m_touch = true;
}

// The window is usually gone once travel has started, so on_complete must not count on it:
// on_goto_complete checks for that, and the focus lambdas capture just a point.
void city_map_dlg::on_goto_room_pressed(int room_id, int zone_id, callback on_complete, bool center_zone)
{
    // The player hears of a failed travel even when the window has gone at its start.
    callback on_error = [life = life().watch(), this] {
        if (life.expired())
            return framework().rooms_api().show_need_connect_message(false);
        on_goto_error();
    };
    framework().rooms_api().goto_room(
        room_id, zone_id, guard([this] { on_goto_start(); }), std::move(on_complete), std::move(on_error), center_zone);
}

void city_map_dlg::on_open_room_pressed(int room_id)
{
    // Until a new touch or travel request sets the flag again, on_touch_up ignores a release.
    m_touch = false;
    if (controller)
        controller->open_new_room(room_id);
}

void city_map_dlg::on_open_unsupported_room_pressed(const std::string& name)
{
    m_touch = false;
    framework().rooms_api().open_unsupported_room(name);
}

void city_map_dlg::on_open_unsupported_zone_pressed(int room_id, int zone_id)
{
    framework().rooms_api().open_unsupported_zone(room_id, zone_id);
}

void city_map_dlg::on_goto_start()
{
    conlog("city_map_dlg: travel starts");
    // The map's memory goes before the new location loads.
    host().delay_destroy_dialog();
}

callback city_map_dlg::on_goto_complete()
{
    // The window has gone at the start, as a rule: then there is only a warning.
    return [life = life().watch(), this] {
        conlog("city_map_dlg: travel complete");
        // The life check must come first, because host() already goes through this.
        if (life.expired() || !host()) {
            warnlog("city_map_dlg: travel complete without a window");
            return;
        }
        close_map_dlg();
    };
}

// Copies the request into the callback, since the window may be gone when it runs. It then
// executes the first unfinished goal whose button shows something on the field; without a quest or
// such a goal it focuses on the request's field point. Both ways end in complete().
callback city_map_dlg::on_goto_field_position_complete()
{
    return [request = m_goto_event_marker_data, complete = on_goto_complete()] {
        // The travel may have replaced the quests: the goals are those of the quest known now, if it still is.
        const std::shared_ptr<goals_controller> controller =
            request.quest_controller ? quest_api::create_quest_golas_controller(request.quest_controller->id) : nullptr;
        if (controller) {
            const vorn_quest& quest = controller->quest;
            for (int index = 0; index < static_cast<int>(quest.goals.size()); ++index) {
                const vorn_quest_goal* goal = quest.get_goal(index);
                if (!goal || goal->is_complete)
                    continue;
                // With three goals, the first complete and the second of another action type,
                // index 2 is executed. The return after it keeps the field point below from moving
                // the view again.
                if (controller->get_goal_button_action_type(index) == show_goal_show_on_field) {
                    controller->execute_goal(index);
                    return complete();
                }
            }
        }
        scene_view_service& scene = framework().scene_view();
        const vector2 point = calculate_field_position(
            scene.field_to_screen(request.field_point, vorn_coord_convert_mode::select_no_scroll));
        scene.focus_to_position(point);
        complete();
    };
}

callback city_map_dlg::on_goto_and_move_position_complete()
{
    return guard([this] { main_room_animation_complete(m_move_coord.x, m_move_coord.y); });
}

void city_map_dlg::on_goto_error()
{
    m_animation_in_process = false;
    m_touch = false;
    framework().rooms_api().show_need_connect_message(false);
    if (host())
        find_child("marker_user").show();
    for (const std::string_view tag : tap_widget_tags)
        hide_widget_by_tag(tag);
}

void city_map_dlg::hide_widget_by_tag(std::string_view tag) const
{
    // The widget is renamed as well as hidden, so find_child no longer meets it under the old tag:
    // "touch_circle_child" becomes "hide_touch_circle_child".
    if (const widget found = find_child(tag))
        found.hide().set_tag(fmt::format("hide_{}", tag));
}

// Gives the stored tap as a percentage of the room's map area. With the area at x = 200, 400 wide,
// and the tap at 300, x is (300 - 200) * 100 / 400 = 25. A tap outside the area gives values below
// 0 or above 100.
location_navigation city_map_dlg::calculate_position(int room_id) const
{
    const widget area = area_emulation(room_id);
    if (!area)
        return {};
    const rectangle box = area.rect();
    return {(m_move_coord.x - box.x) * 100 / or_one(box.width), (m_move_coord.y - box.y) * 100 / or_one(box.height)};
}

void city_map_dlg::focus_to_position(const location_navigation& point)
{
    // Zero in both coordinates counts as no position and leaves the view where it is.
    // main_room_animation_complete calls focus_on_percent directly and skips this test.
    if (point.x == 0 && point.y == 0)
        return;
    focus_on_percent(point.x, point.y);
}

/// The city view goes to the spot that a percent position of a location's map area stands for.
void city_map_dlg::focus_on_percent(double x, double y)
{
    scene_view_service& scene = framework().scene_view();
    const double z = or_one(scene.get_zoom());
    const rectangle area{
        scene.scroll_area.x * z, scene.scroll_area.y * z, scene.scroll_area.width * z, scene.scroll_area.height * z};
    // The spot is the percentage of the zoomed area, less half the visible size and the area's
    // offset. For x = 50, an area 2000 wide at offset 100 and a visible width of 800, that is 1000
    // - 400 - 100 = 500.
    const rectangle visible = scene.get_visible_rect();
    // The spot on the scene, and the field point that the renderer draws there.
    const vector2 spot{area.width / 100 * x - visible.width / 2 - std::abs(area.x),
        area.height / 100 * y - visible.height / 2 - std::abs(area.y)};
    const vector2 field = scene.screen_to_field(spot, vorn_coord_convert_mode::select_no_scroll);
    scene.focus_to_position(scene.field_to_screen(field, vorn_coord_convert_mode::select_no_scroll));
}

void city_map_dlg::handle_touch(const touch_event& touch)
{
    const vector2 origin(host().screen_rect());
    if (touch.point_count() > 1) {
        const scroll_zoom_widget area = canvas();
        area.set_zoom(area.get_zoom()).set_scale(area.get_zoom());
        // Set anew at each event with several fingers. Two fingers leave 2 here, and two
        // single-point releases bring it to 0; until then single touches are swallowed, so lifting
        // the fingers after a pinch does not count as a tap.
        m_multy_touch = touch.point_count();
        return;
    }
    if (m_multy_touch > 0) {
        if (touch.action == touch_action_release)
            --m_multy_touch;
        m_goto_event_marker_data.state = false;
        m_scrolling_state = false;
        return;
    }
    // The flag is only raised here and not lowered, so a drag that has stopped before the release
    // still counts as a scroll. on_touch_up lowers it.
    if (canvas().is_manual_scroll())
        m_scrolling_state = true;
    const vector2 point = touch.get_point(0) - origin;
    if (touch.action == touch_action_release)
        on_touch_up(point.x, point.y);
    else
        on_touch_down(point.x, point.y, touch.action);
}

// Runs for every action but a release, moves included. The point is not needed, as the tap is
// taken from the release.
void city_map_dlg::on_touch_down(double, double, lumo_touch_action)
{
    cloud_position();
    m_touch = true;
}

void city_map_dlg::on_touch_up(double x, double y)
{
    if (!m_touch)
        return;
    if (!host()) {
        warnlog("city_map_dlg: a touch without a window");
        return;
    }
    if (m_animation_in_process)
        return;
    const rectangle own = host().rect();
    // A release outside the window is no tap. It clears the scroll flag too, or the next tap would
    // be taken for the end of this scroll.
    if (x < 0 || y < 0 || x > own.width || y > own.height) {
        m_scrolling_state = false;
        return;
    }
    const double zoom = or_one(canvas().get_zoom());
    if (m_scrolling_state) {
        m_scrolling_state = false;
        return;
    }
    m_animation_in_process = true;
    const vector2 scrolled = canvas().scroll_pos();
    // The tap in unzoomed map units: x = 100 with a scroll of 300 and a zoom of 2 gives 200. It is
    // stored because the code that runs after the animation needs it.
    m_move_coord = {(x + scrolled.x) / zoom, (y + scrolled.y) / zoom};
    const callback done = guard([this] { user_marker_animation_callback(); });
    if (!m_goto_event_marker_data.state)
        m_marker_animation.move_animation_marcker_user({x, y}, &city_map_dlg::get_marker_size, host(), done);
    else
        m_marker_animation.move_animation_marcker_event(m_goto_event_marker_data.id, host(), done);
}

// Decides in a fixed order: a requested room, then an event marker, then a plain tap. A plain tap
// first travels to Tarvelund if the player is elsewhere; if already there, it just moves the view
// and closes the map.
void city_map_dlg::user_marker_animation_callback()
{
    m_animation_in_process = false;
    if (m_goto_room_data.state) {
        const int target = m_goto_room_data.room_id;
        const int zone_id = m_goto_room_data.zone_id;
        if (is_side_location(target) && target == game().room_id)
            return main_room_animation_complete(m_move_coord.x, m_move_coord.y);
        m_goto_room_data.state = false;
        if (is_side_location(target)) {
            // Worked out before the travel, because it reads the map's widgets, which go with the
            // window.
            const location_navigation point = calculate_position(target);
            return on_goto_room_pressed(
                target, zone_id, [point] { focus_to_position(point); }, false);
        }
        return on_goto_room_pressed(target, zone_id, on_goto_complete(), true);
    }
    if (m_goto_event_marker_data.state)
        return go_to_event_marker();
    if (game().room_id != vorn_city_tarvelund_room_id) {
        const location_navigation point = calculate_position(vorn_city_tarvelund_room_id);
        return on_goto_room_pressed(
            vorn_city_tarvelund_room_id, 0, [point] { focus_to_position(point); }, false);
    }
    main_room_animation_complete(m_move_coord.x, m_move_coord.y);
}

void city_map_dlg::go_to_event_marker()
{
    goto_event_marker_data& request = m_goto_event_marker_data;
    // Cleared first, so that the next tap does not repeat the request. The other fields stay, as
    // on_goto_field_position_complete copies them below.
    request.state = false;
    const room_description* room = element_at(m_locations, request.executable_room);
    // A room that is not opened leads to its opening instead of a travel. An id that m_locations
    // does not have gives null and goes on to the travel.
    if (room && room->state == vorn_room_state_not_opened) {
        m_touch = false;
        return on_open_room_pressed(room->id);
    }
    if (request.executable_room != game().room_id)
        return on_goto_room_pressed(request.executable_room, 0, on_goto_field_position_complete(), false);
    // The player is already in the room, so the callback is made and called at once.
    on_goto_field_position_complete()();
}

void city_map_dlg::main_room_animation_complete(double x, double y)
{
    if (!host()) {
        warnlog("city_map_dlg: a focus without a window");
        return;
    }
    // Without a map area for the current room the view stays put, but the window still closes.
    if (const widget area = area_emulation(game().room_id)) {
        const rectangle box = area.rect();
        focus_on_percent((x - box.x) * 100 / or_one(box.width), (y - box.y) * 100 / or_one(box.height));
    }
    close_map_dlg();
}

} // namespace city
