/*
 * Flies the icon of a dropped item from a start square to a tagged widget on the desktop.
 * on_drop_trunk reads the position off a field object and hands over to on_drop_trunk_for_pos,
 * which settles the target, the start square and the item's type name before it starts the barn
 * animation. The animator and its parameters are shared between flights, so what varies is written
 * again before each one. A path that ends without a flight runs the completion callback on the
 * spot.
 */
#include "chests/trunk_field_animation.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game_object.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/windows.h"

namespace city::chests::trunk_field_animation {
namespace {

/// One animator and one parameter set for every flight of the game, made at the first.
struct shared_flight {
    city_barn_animation_impl animator;
    barn_animator_params params{.close_window = false, .time_coef = 1.5, .require_dialog = false};
};

shared_flight& flight()
{
    // Looked up before it is added, so later flights find the component that the first one made.
    if (auto* found = framework().find_component<shared_flight>())
        return *found;
    return framework().add_component<shared_flight>();
}

/// The edges count as on the screen.
bool is_on_screen(const rectangle& rect)
{
    const rectangle screen = desktop().rect();
    const double x = rect.x + rect.width / 2;
    const double y = rect.y + rect.height / 2;
    // The icon's centre is what counts: with a side of 50 on a screen 1000 wide, x = 975 puts the
    // centre at 1000 and passes, 976 does not.
    return x >= 0 && y >= 0 && x <= screen.width && y <= screen.height;
}

} // namespace

rectangle get_center_of_screen(double size)
{
    // Half the side is taken off the middle, so the square itself is centred: size 50 on a 1000 by
    // 600 screen starts at 475, 275.
    const vector2 middle = center_of(desktop().rect());
    return {middle.x - size / 2, middle.y - size / 2, size, size};
}

void on_drop_trunk_for_pos(std::optional<vector2> position, std::optional<object_type_id> trunk_item_id,
    std::string_view target_tag, callback complete_callback, bool in_screen_pos)
{
    vrblog("general", "[trunk_field_animation] [on_drop_trunk_for_pos] item = {}, target = {}",
        trunk_item_id ? to_text(*trunk_item_id) : "nil", target_tag);
    const widget screen = desktop();
    if (!trunk_item_id || !screen)
        return call_if_set(complete_callback);
    std::string target(target_tag);
    if (!screen.find_child(target))
        target = fallback_target;

    shared_flight& shared = flight();
    rectangle start;
    if (position) {
        const vector2 point = in_screen_pos
            ? *position
            : framework().scene_view().field_to_screen(*position, vorn_coord_convert_mode::select);
        // The point becomes the square's top-left corner, so the centre tested next lies 25 units
        // right of it and 25 below.
        start = {point.x, point.y, icon_size, icon_size};
        if (!is_on_screen(start))
            start = get_center_of_screen(icon_size);
    } else {
        vrblog("general", "[trunk_field_animation] [on_drop_trunk_for_pos] null position");
        start = get_center_of_screen(icon_size);
    }

    const object_info* info = find_info(*trunk_item_id);
    if (!info) {
        errlog("[trunk_field_animation] can't get object info by id {}", *trunk_item_id);
        return call_if_set(complete_callback);
    }
    if (info->type_name.empty())
        return call_if_set(complete_callback);
    shared.params.target_tag = target;
    shared.params.show_selection = true;
    shared.params.need_raise = false;
    // Moved only here, after the last early return, since those returns still need to call it.
    shared.params.callback = std::move(complete_callback);
    shared.animator.set_rewards_data({info->type_name}, {start});
    shared.animator.show_barn_update_animation(shared.params, screen);
}

void on_drop_trunk(const game_object* field_object, std::optional<object_type_id> trunk_item_id,
    std::string_view target_tag, callback complete_callback)
{
    std::optional<vector2> position;
    // A null object leaves the position empty, which the call below turns into a start from the
    // middle of the screen.
    if (field_object)
        position = field_object->position;
    on_drop_trunk_for_pos(position, trunk_item_id, target_tag, std::move(complete_callback), false);
}

} // namespace city::chests::trunk_field_animation
