/*
 * Works out where an item's icon starts and which desktop widget it flies to, then hands both to
 * the barn animation, which also receives the caller's callback.
 */
#include "events/new_year_2019/chests/trunk_field_animation.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/windows.h"

namespace city::trunk_field_animation {
namespace {

constexpr double icon_size = 50;
constexpr double fly_time_coef = 1.5;
constexpr std::string_view fallback_target = "quest_button";

} // namespace

vector2 get_center_of_screen()
{
    const rectangle screen = desktop().screen_rect();
    return {screen.x + screen.width / 2, screen.y + screen.height / 2};
}

void on_drop_trunk_for_pos(std::optional<vector2> position, object_type_id type_id, std::string_view target_tag,
    callback on_end, bool on_screen)
{
    // A type id of zero ends quietly, while a nonzero id without an object info is also logged.
    const object_info* info = type_id ? framework().object_factory().get_object_info_by_type_id(type_id) : nullptr;
    if (!info) {
        if (type_id)
            errlog("[trunk_field_animation] no object info for type id {}", type_id);
        return call_if_set(on_end);
    }
    const rectangle screen = desktop().screen_rect();
    vector2 start = position ? (on_screen ? *position : framework().scene_view().field_to_screen(*position))
                             : get_center_of_screen();
    // This test needs screen points, so a field position has to be converted before it.
    if (!start.is_inside(screen))
        start = get_center_of_screen();

    city_barn_animation_impl animator;
    // The icon is centred on the start point: a start of (400, 300) gives a 50 by 50 rectangle at
    // (375, 275).
    animator.set_rewards_data(
        {info->type_name}, {{start.x - icon_size / 2, start.y - icon_size / 2, icon_size, icon_size}});
    animator.show_barn_update_animation(
        {
            .close_window = false,
            .time_coef = fly_time_coef,
            .target_tag = std::string(desktop().find_child(target_tag) ? target_tag : fallback_target),
            .need_raise = false,
            .require_dialog = false,
            .callback = std::move(on_end),
        },
        desktop());
}

} // namespace city::trunk_field_animation
