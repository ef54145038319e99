// The arrow that points out where a guided player is to go.

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/map/scroll_zoom_area.h"
#include "engine/platform/device.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"
#include "map/city_map_dlg.h"

namespace city {
namespace {

constexpr double overlap_step = 5;
constexpr double bounce = 20;
constexpr double bounce_seconds = 0.4;

// Follows the controller's quest to its event and then to the main event's id. A missing
// controller, quest or event gives -1, which show_arrow_location takes as "no event".
std::int64_t guiding_event_id(const city_map_controller* controller)
{
    const vorn_quest* quest = controller ? quests_processor().get_quest_by(controller->get_quest_id()) : nullptr;
    const vorn_quest_event* event = quest ? quests_processor().get_event_by_name(quest->event) : nullptr;
    return event ? event->get_main_event_quest_id() : -1;
}

animator bounce_step(vector2 from, vector2 to)
{
    return animation::translate(from, to, bounce_seconds).use_curve(&city_map_dlg::transform_functions_sinus);
}

} // namespace

// Takes its position, rotation and mirroring from a pattern widget in the layout, one per room,
// and puts a moving copy on the canvas or on the event's marker. It returns without an arrow when
// no room is highlighted or the layout has no pattern for it.
void city_map_dlg::show_arrow_location()
{
    const std::int64_t event_id = guiding_event_id(controller.get());
    const widget marker_button = event_id == -1 ? widget() : find_marker(event_id);

    int room_id = vorn_city_tarvelund_room_none;
    int zone_position = 0;
    // The loop has no break, so the last highlighted room wins, and likewise the last highlighted
    // zone. Without a controller nothing is highlighted.
    for (int room = vorn_city_tarvelund_room_id; room < city_map::location_count; ++room) {
        if (!controller || !controller->need_highlight(room))
            continue;
        room_id = room;
        if (const city_map::zone_list* zones = city_map::get_zone(room); zones && controller->need_highlight_zone)
            for (int j = 1; j <= static_cast<int>(zones->size()); ++j)
                if (controller->need_highlight_zone(j))
                    zone_position = j + 1;
    }
    if (room_id == vorn_city_tarvelund_room_none)
        return;
    conlog("city_map_dlg: highlight room {}", room_id);

    const widget pattern =
        find_child(fmt::format("{}_move_arow{}", city_map::location_key(room_id), city_map::international_suffix()));
    if (!pattern)
        return;
    pattern.raise();
    const scroll_zoom_widget area = canvas();
    if (!area)
        return;
    const rectangle place = pattern.rect();
    const rectangle visible = area.get_visible_rect();
    // Brings the pattern's corner, not its middle, to the centre of the view: with x 900 and a
    // view 1000 wide the canvas scrolls to 400.
    area.set_scroll_pos({place.x - visible.width / 2, place.y - visible.height / 2}, true);

    const bool is_winter = room_id == vorn_city_winter_room_id;
    const bool is_tablet = framework().device().is_tablet;
    auto& builder = framework().json_ui_manager();
    // An arrow created on the marker has its rectangle relative to the marker, while one created
    // on the canvas takes the pattern's rectangle as it is.
    const bool on_marker = event_id != -1 && marker_button && marker_button.get_parent();
    const widget arrow = on_marker
        ? builder.create_widget(marker_button, "lumo_image",
              {is_tablet ? 20.0 : 0.0, is_winter ? -place.height : marker_button.rect().height, place.width,
                  place.height})
        : builder.create_widget(area, "lumo_image", place);
    arrow.set_image_name(ui_utils::get_device_texture_name("tutorial_arrow"))
        .set_tag("highlight_arrow")
        .set_rotated(pattern.rotated())
        .set_v_mirror(pattern.v_mirror())
        .set_h_mirror(pattern.h_mirror())
        .set_stretch(true)
        .raise();

    double dx = 0;
    double dy = 0;
    if (event_id != -1) {
        dy = place.height / 2;
        const widget caption = find_location_name(room_id + 1);
        // Moves the arrow in steps of 5 until it clears the room's caption and adds the steps to
        // dy. The arrow then goes back to its place, because the animation applies the offset. For
        // a pattern 80 high outside the winter room dy starts at 40; three steps make it 55, or
        // 27.5 on a phone.
        if (caption && check_intersection(caption.screen_rect(), arrow.screen_rect())) {
            const rectangle before = arrow.rect();
            while (check_intersection(caption.screen_rect(), arrow.screen_rect())) {
                arrow.move_by({0, is_winter ? -overlap_step : overlap_step});
                dy += is_winter ? -overlap_step : overlap_step;
            }
            arrow.set_rect(before);
            if (framework().device().is_phone)
                dy /= 2;
        }
    }
    // Shifts the arrow from the pattern to the zone's lock button. Outside the winter room, a
    // pattern at (100, 260) that is 80 high and a lock at (150, 300) give a dx of 50 and add 120
    // to dy.
    if (const city_map::zone_entry* zone = zone_position > 0 ? city_map::find_zone(room_id, zone_position) : nullptr)
        if (const widget button = find_child(fmt::format("lock_zone_{}_btn", zone->name))) {
            const rectangle lock = button.rect();
            dx = lock.x - place.x;
            dy += is_winter ? place.y + lock.height - lock.y : lock.y - place.y + place.height;
        }

    // The winter room negates dy, so the arrow is offset the other way. In both cases the steps
    // reach 20 to either side of the resting point.
    if (is_winter)
        arrow.add_animator(
            animation::repeat({bounce_step({dx, -dy}, {dx, bounce - dy}), bounce_step({dx, bounce - dy}, {dx, -dy}),
                bounce_step({dx, -dy}, {dx, -bounce - dy}), bounce_step({dx, -bounce - dy}, {dx, -dy})}));
    else
        arrow.add_animator(
            animation::repeat({bounce_step({dx, dy}, {dx, dy - bounce}), bounce_step({dx, dy - bounce}, {dx, dy}),
                bounce_step({dx, dy}, {dx, dy + bounce}), bounce_step({dx, dy + bounce}, {dx, dy})}));
}

} // namespace city
