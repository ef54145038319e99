/*
 * Lays out the numbered zones of a city map window and handles the presses on them. draw_zones
 * builds a cell in each zone's place, then either hands the open cell to the derived window or
 * fills the locked one itself. A press goes through move_animation_marcker, which plays the pulse
 * and then runs the follow-up, such as focusing on a building or opening the shop. The transforms
 * of that pulse are kept so that end_dialog can cancel them.
 */
#include "map/services/service_map_dlg.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/map/map_field.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/rooms_api.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "map/city_map_dlg_notification_scripting.h"
#include "map/city_room_zone_unlock_descr_helper.h"
#include "map/map_press_pulse.h"

namespace city {

void service_map_dlg::draw_zones(
    std::string_view cell_layout, const std::function<void(int, const widget&, const field_bound&)>& fill)
{
    for (int zone = 1; zone <= max_zone_id; ++zone) {
        const widget place = find_child(fmt::format("zone_{}", zone));
        // A layout may leave out zones; a missing place is skipped and the numbering of the others
        // stays the same.
        if (!place)
            continue;
        framework().json_ui_manager().build_from_resource(cell_layout, place);
        const field_bound* record = get_map_field().get_bound_by_id(zone);
        // A zone without a record is treated as locked, so `fill` can rely on the record it
        // receives.
        if (record && record->is_available) {
            const widget cell = place.find_child("cell_active");
            if (cell)
                fill(zone, cell.show(), *record);
        } else {
            fill_locked_zone(zone, place);
        }
    }
}

void service_map_dlg::fill_locked_zone(int zone, const widget& cell)
{
    const widget locked = cell.find_child("cell_inactive").show();
    const int room = game().room_id;
    locked.set_action([room, zone] {
        // Zones count from 1 in the layout but from 0 in the room calls: the widget zone_1 enters
        // zone 0.
        get_map_field().get_room_zone_provider().enter_room(
            room, zone - 1, false, {}, [] { framework().windows().close_all_modals(); }, {});
    });
    const auto descr = get_room_zone_unlock_descr(room, zone - 1, 0);
    locked.find_child("name_label").set_caption(descr.name.value_or(""));
}

double service_map_dlg::get_offset_popup_widget(int step)
{
    return pulse_offset(service_map_pulse(), step);
}

void service_map_dlg::focus_on_object(object_id id)
{
    // This closes the map window too, which is why the method is static and works from the id
    // alone. The object is looked up at this point, so one that has gone is passed over.
    framework().windows().close_all_modals();
    if (const game_object* object = find_object(id))
        framework().scene_view().focus_on_object(*object, true);
}

void service_map_dlg::move_animation_marcker(std::string_view tag, callback on_pressed)
{
    const widget target = find_child(tag);
    if (!target)
        return;
    // Collected before the pulse starts, so that closing the window halfway through finds the
    // transforms to cancel.
    m_press_transforms.fill(target);
    play_press_pulse(target, service_map_pulse(), guard(std::move(on_pressed)));
}

std::string service_map_dlg::get_device_texture_name(std::string_view name)
{
    return ui_utils::get_device_texture_name(name);
}

void service_map_dlg::show_in_shop(std::string_view button_name, std::string_view type_name)
{
    city_map_dlg_notification_scripting::on_opened_shop_for_button(button_name);
    misc_functions::show_object_in_shop(type_name, 1);
}

void service_map_dlg::end_dialog()
{
    for (const widget& transform : m_press_transforms)
        transform.cancel_animation();
}

} // namespace city
