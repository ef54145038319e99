// The markers of the world map: the quests' event markers and the user marker, with the hit scans that place it.

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/map/map_field.h"
#include "engine/map/room_zones.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/quests/goals_controller.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "map/city_map_dlg.h"
#include "support/containers.h"

namespace city {
namespace {

using ui_utils::get_device_texture_name;

// Places quest markers and the player's own marker on the world map. For quests,
// fill_marker_event_data gathers positions into m_marker_vector, show_event_marker sorts and draws
// them, and refresh_event_marker_times later finds the widgets again by tags that contain the
// quest id. For the player, show_user_marker turns the scene's scroll position into a point in the
// room's area, keeps it within the allowed boxes, then pushes it off locked places with the hit
// scans. Points are relative to the room's area until its origin is added for tests against other
// widgets.
bool is_inside(const rectangle& area, vector2 point)
{
    return point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y && point.y <= area.y + area.height;
}

/// The last entry for the quest id; null when none has it.
const quest_marker_position* last_entry_of(const std::vector<quest_marker_position>& entries, vorn_quest_id quest_id)
{
    // The loop runs to the end on purpose, so a later entry for the same quest replaces an earlier
    // one.
    const quest_marker_position* chosen = nullptr;
    for (const quest_marker_position& entry : entries)
        if (entry.quest_id == quest_id)
            chosen = &entry;
    return chosen;
}

// A quest outside any event uses its own id. Within an event the next available quest's entry is
// preferred and the main quest's is the fallback; the quest's own id is not tried there.
const quest_marker_position* choose_entry(const vorn_quest& quest, const std::vector<quest_marker_position>& entries)
{
    const vorn_quest_event* event = quests_processor().get_event_by_name(quest.event);
    if (!event)
        return last_entry_of(entries, quest.id);
    if (const quest_marker_position* next = last_entry_of(entries, event->next_available_quest_id()))
        return next;
    return last_entry_of(entries, event->get_main_event_quest_id());
}

// A quest with no end date and a remaining time of -1 still gets a marker, though shows_countdown
// then leaves out its clock. A remaining time of 0 gives no marker.
bool is_marked(std::int64_t remaining, const vorn_quest& quest)
{
    return remaining > 0 || (quest.end_date_time == 0 && remaining == -1);
}

bool shows_countdown(std::int64_t remaining)
{
    return remaining != quest_api::no_countdown_time && remaining != 0 && remaining != -1;
}

// Tablets scan in steps of 2, which halves the number of hit tests for the same distance at the
// price of a coarser result.
double scan_step()
{
    return framework().device().is_tablet ? 2 : 1;
}

} // namespace

// About half the width of the event marker, 60 of 121 or 25 of 55, so that taking it from x
// centres the marker on its point.
double city_map_dlg::marker_event_offset()
{
    return framework().device().is_tablet ? 60 : 25;
}

marker_size city_map_dlg::get_event_marker_size()
{
    return framework().device().is_tablet ? marker_size{121, 118} : marker_size{55, 55};
}

marker_size city_map_dlg::get_marker_size()
{
    return framework().device().is_tablet ? marker_size{72, 72} : marker_size{34, 34};
}

// Entries are appended to what m_marker_vector already holds; nothing is cleared here.
void city_map_dlg::fill_marker_event_data()
{
    for (const vorn_quest_id id : quests_processor().get_active_quests()) {
        const vorn_quest* quest = quests_processor().get_quest_by(id);
        if (!quest)
            continue;
        if (auto marker = make_marker(*quest); marker && is_marked(quest_api::get_quest_remaining_time(*quest), *quest))
            m_marker_vector.push_back(*marker);
    }
}

// None when the quest has no marker positions or no entry fits. Otherwise the entry's bubble
// position decides where the marker stands, while its other field position is carried along as the
// target of a tap.
std::optional<map_event_marker> city_map_dlg::make_marker(const vorn_quest& quest)
{
    const quest_field_updates* updates = quests_processor().get_quest_field_updates(quest.id);
    if (!updates || updates->get_marker_positions_vector_type().empty())
        return std::nullopt;
    const quest_marker_position* entry = choose_entry(quest, updates->get_marker_positions_vector_type());
    if (!entry)
        return std::nullopt;

    scene_view_service& scene = framework().scene_view();
    const vector2 scene_point = calculate_field_position(scene.field_to_screen(
        {entry->bubble_field_x, entry->bubble_field_y}, vorn_coord_convert_mode::select_no_scroll));
    // Percentages link the two scales: they are measured in the room's rectangle on the map field
    // and then applied to the area widget, which may have a different size.
    const vector2 percent = get_percent_position(scene_point, get_map_field().get_earth_rect_by_room_id(entry->room));

    const widget area = area_emulation(entry->room);
    const rectangle place = area.rect();
    const double offset = marker_event_offset();
    // In an area of 400 by 300, the percentages 50 and 20 give x 200 less the offset, so 175 with
    // an offset of 25, and y 60.
    vector2 point{place.width / 100 * percent.x - offset, place.height / 100 * percent.y};
    const city_map::marker_area_entry* bounds = city_map::find_marker_area(entry->room);
    if (const widget marker_area = bounds ? area.find_child(bounds->marker_area) : widget()) {
        // Past the left edge the marker goes half an offset outside the box, so a box at 30 gives
        // 17.5 with an offset of 25. The other three sides stop exactly at the edge.
        const rectangle box = marker_area.rect();
        if (point.x < box.x)
            point.x = box.x - offset / 2;
        if (point.x > box.x + box.width)
            point.x = box.x + box.width;
        if (point.y < box.y)
            point.y = box.y;
        if (point.y > box.y + box.height)
            point.y = box.y + box.height;
    }
    return map_event_marker{point, entry->room, quest.id, {entry->field_x, entry->field_y}};
}

// Higher markers come first, and right before left at equal height. Equal points compare false
// both ways, as a sort requires, and the stable sort then keeps them in the order they were
// gathered.
bool city_map_dlg::event_marker_sort(const map_event_marker& a, const map_event_marker& b)
{
    if (a.relative_pos.y != b.relative_pos.y)
        return a.relative_pos.y > b.relative_pos.y;
    return a.relative_pos.x > b.relative_pos.x;
}

void city_map_dlg::show_event_marker()
{
    std::ranges::stable_sort(m_marker_vector, &city_map_dlg::event_marker_sort);
    for (const map_event_marker& marker : m_marker_vector)
        draw_event_marker(marker);
}

// The area or the quest may be gone since the markers were gathered, in which case nothing is
// drawn.
void city_map_dlg::draw_event_marker(const map_event_marker& marker)
{
    const widget area = area_emulation(marker.executable_room);
    const vorn_quest* quest = quests_processor().get_quest_by(marker.quest_id);
    if (!area || !quest)
        return;
    const marker_size size = get_event_marker_size();
    const rectangle place{marker.relative_pos.x, marker.relative_pos.y, size.cx, size.cy};
    const widget view = area.create_child(place);
    framework().json_ui_manager().build_from_resource("city_map_marcker_event", view);
    // The quest id in the tag is what find_marker and the time refresh search for, so the three
    // have to agree on this form.
    view.set_rect(place).set_tag(fmt::format("marcker_event_{}", marker.quest_id));
    // The marker is captured by value, so the action does not depend on m_marker_vector keeping
    // its elements.
    view.find_child("event_marker_btn").set_action([this, marker] { on_prepare_goto_event_marker(marker); });

    const widget time_background = view.find_child("date_time_bg");
    if (shows_countdown(quest_api::get_quest_remaining_time(*quest))) {
        // Only a clock in use gets a tag with the quest id. A hidden one keeps its general tag,
        // and a search by quest id will not find it.
        time_background.set_tag(fmt::format("date_time_bg_{}", marker.quest_id));
        time_background.find_child("date_time").set_tag(fmt::format("date_time_{}", marker.quest_id));
    } else {
        time_background.hide();
    }
    view.find_child("map_event_marcker_icon")
        .set_texture_name(get_device_texture_name(quest->image))
        .set_ready_progress_as_indicator();
    area.raise();
}

// Only records the request; no move is made here. The controller is built for the event's next
// available quest, which may differ from the quest of the tapped marker.
void city_map_dlg::on_prepare_goto_event_marker(const map_event_marker& marker)
{
    // A quest outside any event would otherwise run the goal of an earlier tap.
    m_goto_event_marker_data.quest_controller.reset();
    const vorn_quest* quest = quests_processor().get_quest_by(marker.quest_id);
    if (const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr)
        m_goto_event_marker_data.quest_controller =
            quest_api::create_quest_golas_controller(event->next_available_quest_id());
    m_goto_event_marker_data.id = marker.quest_id;
    m_goto_event_marker_data.executable_room = marker.executable_room;
    m_goto_event_marker_data.field_point = marker.field_point;
    // The flag is set once the other fields are filled, so whoever sees it true finds a complete
    // request.
    m_goto_event_marker_data.state = true;
    m_touch = true;
}

void city_map_dlg::refresh_event_marker_times()
{
    // The countdowns to set and the markers whose time is up, found in one walk of the map for them all.
    std::vector<std::string> tags;
    std::vector<std::int64_t> times;
    for (const map_event_marker& marker : m_marker_vector) {
        const vorn_quest* quest = quests_processor().get_quest_by(marker.quest_id);
        if (!quest)
            continue;
        const std::int64_t remaining = quest_api::get_quest_remaining_time(*quest);
        if (remaining == quest_api::no_countdown_time || remaining < 0)
            continue;
        // The tag chosen depends on the time left: quest 12 with 90 remaining asks for
        // date_time_12 to set the clock, and with 0 it asks for marcker_event_12, the whole
        // marker, to hide it.
        tags.push_back(fmt::format("{}_{}", remaining > 0 ? "date_time" : "marcker_event", marker.quest_id));
        times.push_back(remaining);
    }
    // Results are matched to times by index, so the search has to answer in the order of the tags,
    // with one place for each of them.
    const std::vector<widget> found = view().find_children(tags);
    for (std::size_t index = 0; index < found.size(); ++index) {
        if (times[index] > 0)
            found[index].set_time(static_cast<double>(times[index]));
        else if (found[index].visible())
            found[index].hide();
    }
}

// Returns the tap button inside the marker, not the marker itself. The widget is empty when the
// quest has no entry in the vector or its marker was not drawn.
widget city_map_dlg::find_marker(std::int64_t quest_id) const
{
    for (const map_event_marker& marker : m_marker_vector)
        if (marker.quest_id == quest_id)
            if (const widget view = find_child(fmt::format("marcker_event_{}", quest_id)))
                return view.find_child("event_marker_btn");
    return {};
}

// Returns the marker's place in the coordinates of the map's content, or a zero point when the
// room has no area. The order matters: the boxes are applied first, and the pushes that follow may
// move the marker out of them again.
vector2 city_map_dlg::show_user_marker()
{
    const int room_id = game().room_id;
    scene_view_service& scene = framework().scene_view();
    const vector2 percent = get_percent_position(scene.scroll_pos, scene.scroll_area);
    const widget area = area_emulation(room_id);
    if (!area)
        return {};
    const rectangle place = area.rect();
    vector2 point{
        place.width / 100 * percent.x - map_animation_marcker::get_offset_marker(), place.height / 100 * percent.y};

    const city_map::marker_area_entry* areas = city_map::find_marker_area(room_id);
    widget chosen;
    // Extra areas may overlap; the last one listed that contains the point is chosen.
    if (areas)
        for (const std::string& name : areas->additional_marker_area)
            if (const widget candidate = area.find_child(name); candidate && is_inside(candidate.rect(), point))
                chosen = candidate;
    if (!chosen) {
        if (const widget bounds = areas ? area.find_child(areas->marker_area) : widget()) {
            const rectangle box = bounds.rect();
            // std::clamp requires its upper bound not to be below the lower one, so the max covers
            // a box of negative width.
            point.x = std::clamp(point.x, box.x, std::max(box.x, box.x + box.width));
            if (point.y < box.y)
                point.y = box.y;
            if (point.y > box.y + box.height) {
                point.y = box.y + box.height;
                // An extra area above the main box may let the marker stand higher. With the main
                // top at 200, an extra one from 180 to 240 over the same x lifts the point to 240.
                // Each test uses the raised y, so the highest top wins.
                for (const std::string& name : areas->additional_marker_area)
                    if (const widget extra = area.find_child(name)) {
                        const rectangle other = extra.rect();
                        if (point.x >= other.x && point.x <= other.x + other.width && other.y + other.height > point.y)
                            point.y = other.y + other.height;
                    }
            }
        }
    } else if (const widget safe = area.find_child(chosen.tag() + "_safe")) {
        // Only the right and top sides are limited here; nothing holds the point at the left or
        // the bottom.
        const rectangle box = safe.rect();
        point.x = std::min(point.x, box.x + box.width);
        point.y = std::min(point.y, box.y + box.height);
    }

    if (room_id == vorn_city_tarvelund_room_id)
        push_off_neighbours(area, point);
    push_off_coming_soon_buttons(area, point);
    if (!city_map::is_international() && room_id == vorn_city_mining_industry_room_id)
        if (const widget hit = find_child("mine_left_low_hit_btn"))
            point.x += hit_left(hit, point + vector2(place) - vector2(hit.rect()));

    const marker_size size = get_marker_size();
    framework()
        .json_ui_manager()
        .create_widget(area, "lumo_image", {point.x, point.y, size.cx, size.cy})
        .set_tag("marker_user")
        .set_image_name(get_device_texture_name("marker_user"))
        .set_stretch(true);
    area.raise();
    return point + vector2(place);
}

// Looks for a locked neighbour under the point and moves it left off the mining room or up off the
// tourist island. A hit on another location moves nothing.
void city_map_dlg::push_off_neighbours(const widget& area, vector2& point)
{
    const vector2 origin(area.rect());
    std::optional<int> hit_location;
    for (int index = 2; index <= static_cast<int>(m_locations.size()); ++index) {
        const std::string tag =
            fmt::format("lock_{}{}_area", city_map::location_key(index - 1), city_map::international_suffix());
        const widget lock_area = find_child(tag);
        // Worked out anew on each pass, because a push in an earlier pass may have moved the
        // point.
        const vector2 content = point + origin;
        const rectangle box = lock_area.rect();
        // The cheap box test comes first, so the tiles' shapes are tested only for a location
        // whose rectangle holds the point.
        if (lock_area && content.x > box.x && content.x < box.x + box.width && content.y > box.y &&
            content.y < box.y + box.height)
            if (const auto* tiles = find_in(m_lock_tiles, tag))
                for (const widget& tile : *tiles)
                    if (tile.is_in_hit_zone2(content - vector2(box) - vector2(tile.rect())))
                        hit_location = index;
        if (!hit_location)
            continue;
        // The step is read from the size of a layout widget. The tests for a size above zero are
        // essential, as a step of 0 would leave the loops below running forever.
        const rectangle step = get_rect_widget("hit_location_step");
        const int room = *hit_location - 1;
        if (room == vorn_city_mining_industry_room_id && step.width > 0)
            while (hit_in_location(*hit_location, point.x + origin.x, point.y + origin.y))
                point.x -= step.width;
        if (room == vorn_city_tourist_island_room_id && step.height > 0)
            while (hit_in_location(*hit_location, point.x + origin.x, point.y + origin.y))
                point.y += step.height;
    }
}

// The three scans run whatever the current room is; whether the point touches a button decides if
// it moves. A zone that is not found or not marked as coming soon is skipped, as is an absent
// button.
void city_map_dlg::push_off_coming_soon_buttons(const widget& area, vector2& point)
{
    const vector2 origin(area.rect());
    const std::string_view suffix = city_map::international_suffix();
    // The point is captured by reference and read when a scan runs, so a later scan starts from
    // where an earlier one left it.
    const auto scan = [&](int room_id, int zone_id, std::string_view button_name, auto direction) {
        const room_zone_info* zone = m_zone_cache.get(room_id, zone_id);
        const widget button = find_child(fmt::format("lock_{}{}_btn", button_name, suffix));
        if (!zone || !city_map_zone_cache::is_coming_soon(*zone) || !button)
            return;
        direction(button, point + origin - vector2(button.rect()));
    };
    scan(vorn_city_tarvelund_room_id, vorn_tarvelund_atoll_zone, "atoll",
        [&](const widget& b, vector2 p) { point.y += hit_up(b, p); });
    scan(vorn_city_tarvelund_room_id, vorn_tarvelund_great_lakes, "lake",
        [&](const widget& b, vector2 p) { point.y -= hit_down(b, p); });
    scan(vorn_city_las_tarvs_room_id, vorn_las_tarvs_drive_zone, "tarvs_drive",
        [&](const widget& b, vector2 p) { point.x -= hit_right(b, p); });
}

// Measures how far the point must travel to leave the target, or 0 if it is already outside. The
// answer is a multiple of the step: a shape hit at distances 0 to 4 gives 5 with step 1 and 6 with
// step 2. The target must end somewhere along the direction, or the loop would not.
double city_map_dlg::hit_scan(const widget& target, vector2 point, vector2 direction) const
{
    if (!target.is_in_hit_zone2(point))
        return 0;
    const double step = scan_step();
    double distance = 0;
    while (target.is_in_hit_zone2(point + direction * distance))
        distance += step;
    return distance;
}

double city_map_dlg::hit_up(const widget& target, vector2 point) const
{
    return hit_scan(target, point, {0, 1});
}

double city_map_dlg::hit_down(const widget& target, vector2 point) const
{
    return hit_scan(target, point, {0, -1});
}

// The result is a distance to add to x, since the scan walks to the right.
double city_map_dlg::hit_left(const widget& target, vector2 point) const
{
    return hit_scan(target, point, {1, 0});
}

// The scan walks to the left but the distance stays positive, so the caller subtracts it from x.
double city_map_dlg::hit_right(const widget& target, vector2 point) const
{
    return hit_scan(target, point, {-1, 0});
}

// Takes content coordinates and tests the tiles alone, without the box. The answer is false when
// the area or its tiles are not found, which also ends the loops in push_off_neighbours.
bool city_map_dlg::hit_in_location(int index, double x, double y) const
{
    const std::string tag =
        fmt::format("lock_{}{}_area", city_map::location_key(index - 1), city_map::international_suffix());
    const widget lock_area = find_child(tag);
    const auto* tiles = find_in(m_lock_tiles, tag);
    if (!lock_area || !tiles)
        return false;
    const rectangle box = lock_area.rect();
    return std::ranges::any_of(*tiles, [&](const widget& tile) {
        return tile.is_in_hit_zone2({x - box.x - tile.rect().x, y - box.y - tile.rect().y});
    });
}

} // namespace city
