/*
 * Draws one plane's cell from its order: level badge and name first, then either the scoreboard,
 * while cooldown time is left, or the ground view with its slots. Every drawing begins with
 * draw_stage, which gives up before touching a widget if the order's stage is unknown. It also
 * remembers the look it drew, so that is_behind_field can later compare it with the plane on the
 * field.
 */
#include "craft/airplanes/dialog/airplane_cell.h"

#include "core/string_extensions.h"
#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/dialog/airplane_actions.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg_config.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"

namespace city::craft {

using namespace craft_airplanes_dlg_config;

airplane_cell::airplane_cell(const widget& view, airplane_order order, bool is_selected, airplane_actions& actions)
    : view(view), order(std::move(order)), ground(view, actions), scoreboard(view), m_is_selected(is_selected),
      m_actions(actions)
{
}

bool airplane_cell::draw(bool does_factories_created)
{
    if (!draw_stage())
        return false;
    const object_info& plane_info = *m_drawn.second;

    if (order.get_cooldown_time() > 0) {
        ground.hide();
        scoreboard.show_flight(
            order, std::bind_front(&airplane_actions::on_force_button_pressed, &m_actions, order.airplane_idx));
    } else {
        scoreboard.hide();
        ground.show(order, plane_info, does_factories_created);
    }
    return true;
}

bool airplane_cell::draw_stage()
{
    const object_info* order_stage = find_order_stage();
    if (!order_stage)
        return false;
    m_drawn = look_of(*order_stage);
    draw_level(m_drawn.first);
    draw_name(m_drawn.second->description);
    return true;
}

bool airplane_cell::draw_moving_stage(bool does_factories_created)
{
    if (!draw_stage())
        return false;
    // With the scoreboard up, the ground is hidden and has nothing to redraw.
    if (!scoreboard.is_shown())
        ground.show_moving(order, *m_drawn.second, does_factories_created);
    return true;
}

bool airplane_cell::is_behind_field() const
{
    // A cell that has not been drawn yet has no stage to compare, so it does not count as behind.
    const object_info* order_stage = m_drawn.second ? find_info(order.type_name) : nullptr;
    return order_stage && look_of(*order_stage) != m_drawn;
}

airplane_cell::stage_look airplane_cell::look_of(const object_info& order_stage) const
{
    // The plane may have been upgraded since its order was made.
    const game_object* plane = get_valid_airplane_on_field_by_quest_tag(order.airplane_idx);
    const int level = airplane_info_of(plane ? plane->info() : order_stage).airplane_stage;
    // For an order of stage 2 and a plane now at 3, gives level 3 and the plane's own stage. With
    // the plane at 1 it gives level 1 but the order's stage. Without a plane both levels come from
    // the order, the comparison is false and the null pointer is not followed.
    return {level, level > airplane_info_of(order_stage).airplane_stage ? &plane->info() : &order_stage};
}

const object_info* airplane_cell::find_order_stage() const
{
    if (!order.airplane_stage || order.type_name.empty()) {
        errlog("{} [update_cell] wrong airplane data with idx \"{}\"", log_prefix, order.airplane_idx);
        return nullptr;
    }
    const object_info* stage = find_info(order.type_name);
    if (!stage)
        errlog("{} [update_cell] can't get airplane info by type name \"{}\"", log_prefix, order.type_name);
    return stage;
}

void airplane_cell::draw_level(int level) const
{
    const bool is_last = level == last_stage;
    const widget badge = view.child("level_bg");
    set_button_image(badge, is_last ? "craft_airplane_level_bg_special" : "craft_airplane_level_bg");
    if (level < last_stage)
        badge.set_action(std::bind_front(&airplane_actions::show_level_bubble, &m_actions, order.airplane_idx, level));
    else
        badge.set_action({});
    view.child("level_up_icon").set_visible(level < last_stage);

    const std::string text = replace_field(tr("*CityCraftAirplaneLevel", "{value}lvl."), "value", level);
    view.child("level_caption").set_caption(text).set_visible(level < last_stage);
    view.child("level_caption_special").set_caption(text).set_visible(is_last);
}

void airplane_cell::draw_name(std::string_view name) const
{
    view.child("selected_airplane_widget").set_visible(m_is_selected);
    // Both captions are set every time and one of them is blanked, so the name is not shown twice.
    view.child("airplane_caption_selected").set_caption(m_is_selected ? name : "");
    view.child("airplane_caption").set_caption(m_is_selected ? "" : name);
}

} // namespace city::craft
