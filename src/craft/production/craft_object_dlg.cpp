/*
 * Runs the production window for one craft building at a time and lets the player step to others
 * with arrows. What differs between a factory and a shop sits in m_produce_dlg_item, which
 * show_object builds anew for each building on the shared m_stage. Timer ticks, touches and
 * notifications are passed on to it. When the field or the state changes, follow_building first
 * settles which building is shown, and only then are the arrows and slots brought up to date.
 * show_object closes the window if no behaviour fits, so callers check m_produce_dlg_item
 * afterwards.
 */
#include "craft/production/craft_object_dlg.h"

#include "craft/craft_manager.h"
#include "craft/craft_utils.h"
#include "craft/production/produce_dlg_factory.h"
#include "craft/production/produce_dlg_shop.h"
#include "engine/craft/craft_object_base.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/platform/device.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/window_brought_back.h"
#include "engine/ui/windows.h"

namespace city::craft {
namespace {

/// Null for anything but a craft factory or shop.
std::unique_ptr<produce_dlg_base> choose_behaviour(production_stage& stage, const game_object* object)
{
    if (!object) {
        errlog("[craft][craft_object_dlg] error: current_object is nil");
        return nullptr;
    }
    // An object of another superclass gives null without a log entry, unlike a missing object.
    const std::string& superclass = object->info().superclass_name;
    if (superclass == craft_manager::get_craft_factory_quest_tag())
        return std::make_unique<produce_dlg_factory>(stage, *object);
    if (superclass == craft_manager::get_craft_shop_quest_tag())
        return std::make_unique<produce_dlg_shop>(stage, *object);
    return nullptr;
}

} // namespace

dialog_init_arg craft_object_dlg::get_dialog_init_arg()
{
    return {.draw_background = false, .need_activate_diactivate_animation = false};
}

void craft_object_dlg::on_init_dialog()
{
    // The stage is filled before show_object, since the behaviour is built on it and initialized
    // there.
    m_stage.dialog = view();
    m_stage.select_material_id = select_material_id;
    m_stage.on_contract_put = guard([this] { m_hand.end_tutorial_animation(); });
    bind_action("on_close_button_pressed", [this] { host().request_close(); });

    // The building is looked up when the callback runs, so one that has vanished by then is simply
    // not focused.
    m_fade.fade_in(guard([this] { focus_on_object(); }));
    host().set_theme_flags(theme_flag_none);
    load_content("craft_object_dlg");
    cut_to_screen_height();
    show_object();
    // show_object may have closed the window, and the steps below belong to one that stays open.
    if (!is_alive())
        return;

    view().raise();
    set_up_arrow_buttons();
    // end_dialog turns this off again.
    field().hide_all_animated_status = true;
}

void craft_object_dlg::on_post_init_dialog()
{
    // The cut came off the top; this keeps the layout's middle on the building.
    view().move_by({0, -m_diff_y / 2});
    if (is_tutorial_mode() && craft_utils::get_craft_manager().need_hand_tutorial_animation())
        m_hand.start_tutorial_animation(child("tutorial_tip"), m_produce_dlg_item->extra_row_cells());
    start_arrow_animation(child("arrow_pointer"));
}

void craft_object_dlg::cut_to_screen_height()
{
    const vector2 size = size_of(view().rect());
    const vector2 screen = size_of(desktop().rect());
    if (size <= screen)
        return;
    // Only the height is cut. A layout 800 high on a screen of 720 gives a difference of 80: the
    // view becomes 720 high and on_post_init_dialog moves it up by 40. A layout that is not too
    // high gives 0.
    m_diff_y = std::max(size.y - screen.y, 0.0);
    view().set_height(size.y - m_diff_y);
}

void craft_object_dlg::show_object()
{
    // The old behaviour is ended and destroyed before the next is created, so two never work on
    // the shared stage at once. The member is null in the meantime.
    if (const auto shown = std::move(m_produce_dlg_item))
        shown->end();

    m_stage.config = framework().device().is_tablet ? craft_dlg_config_tablet : craft_dlg_config_phone;
    m_produce_dlg_item = choose_behaviour(m_stage, find_object(object));
    if (m_produce_dlg_item)
        m_produce_dlg_item->init();
    else
        close();
}

void craft_object_dlg::focus_on_object() const
{
    if (const game_object* shown = find_object(object))
        framework().scene_view().focus_on_object(*shown, true);
}

const game_object* craft_object_dlg::find_other_object(bool forward, object_id from) const
{
    const game_object* next = find_next_object(
        craft_manager::get_craft_object_quest_tag(), from == 0 ? object : from, forward, object_state_building);
    // The search may come round to the building already shown, which counts as no other. The
    // comparison uses the shown building even when the search starts from another one.
    return next && next->id() != object ? next : nullptr;
}

void craft_object_dlg::set_up_arrow_buttons()
{
    // One forward search decides for both arrows: if another building exists, either direction can
    // reach one.
    const bool has_others = find_other_object(true) != nullptr;
    child("next_button").set_active(has_others).set_action([this] { move_to_other_object(true); });
    child("prev_button").set_active(has_others).set_action([this] { move_to_other_object(false); });
}

void craft_object_dlg::move_to_other_object(bool forward)
{
    const game_object* other = find_other_object(forward);
    if (!other)
        return;
    // Remembers the start and direction of the move for leave_unfinished_building: going from
    // building 5 to 8 leaves m_came_from at 5 and object at 8.
    m_came_from = std::exchange(object, other->id());
    m_came_forward = forward;
    focus_on_object();
    show_object();
}

// True means that the window has already moved to another building or closed, so the caller has
// nothing more to do for the old one.
bool craft_object_dlg::leave_unfinished_building()
{
    const game_object* shown = find_object(object);
    if (!shown || shown->object_state != object_state_building)
        return false;
    // The arrows never offer a building under construction, nor does the field open this window on one: a take-back
    // has given this one its construction again. The arrow's move is made again from where it started, as the arrow
    // finds it now; a window opened on this building closes.
    const game_object* from = m_came_from == 0 ? nullptr : find_object(m_came_from);
    // Say the arrow led forward from 5 to 8, and 8 is now unfinished: the search starts again at 5
    // and may give 9, or else the window returns to 5. If 5 itself is gone or unfinished, the
    // search goes forward from 8. If no arrow was used, nothing is found and the window closes.
    const game_object* back = nullptr;
    if (from && from->object_state != object_state_building) {
        back = find_other_object(m_came_forward, m_came_from);
        if (!back)
            back = from;
    } else if (m_came_from != 0) {
        back = find_other_object(true);
    }
    if (!back) {
        close();
        return true;
    }
    object = back->id();
    focus_on_object();
    show_object();
    return true;
}

void craft_object_dlg::on_timer(millis tick)
{
    // The first tick has no predecessor and counts as 0 elapsed; after that, ticks at 1000 and
    // 1250 give 250.
    const millis elapsed = tick - std::exchange(m_previous_tick, tick).value_or(tick);
    m_stage.tools.update(to_seconds(elapsed), m_touch.cursor_pos());
    // The tools move on every tick, while the behaviour is stepped only as often as m_refresh
    // allows.
    if (m_produce_dlg_item && m_refresh.is_due(tick))
        m_produce_dlg_item->step_timer();
}

void craft_object_dlg::notify_callback(const notification& event)
{
    if (!m_produce_dlg_item)
        return;
    if (event.is(events::country_field_changed))
        on_field_changed();
    else if (event.is(events::country_level_changed))
        m_produce_dlg_item->on_level_changed();
    // A refusal, an answer or a state may have changed the slots, the building's stage or the other buildings without
    // a callback of the window's own: a take-back gives the objects their types and states back without a change of
    // the field.
    if (!m_produce_dlg_item || !event.is(events::country_state_changed))
        return;
    // Comes before the slots, because it may replace the behaviour or close the window;
    // follow_slots must reach the behaviour of the building now shown.
    follow_building();
    if (!m_produce_dlg_item)
        return;
    set_up_arrow_buttons();
    m_produce_dlg_item->follow_slots();
}

void craft_object_dlg::on_field_changed()
{
    // The server may have replaced the building with another stage, or taken it away.
    follow_building();
    if (m_produce_dlg_item)
        set_up_arrow_buttons();
}

void craft_object_dlg::follow_building()
{
    if (leave_unfinished_building())
        return;
    const game_object* shown = find_object(object);
    // The same info object means the same stage of the building, so the behaviour can stay. A
    // replaced stage has another info and needs a new behaviour.
    if (shown && &shown->info() == &m_produce_dlg_item->building())
        return;
    // The id and the material are copied, as this window is about to close. If the building
    // returns, the window opens again unless another one is already open.
    if (!shown)
        open_again_if_brought_back(object, [building = object, material = select_material_id] {
            if (!framework().windows().find_window(craft_object_dlg_name))
                show_craft_object_dlg(*find_object(building), material);
        });
    // Read before show_object destroys the old behaviour, so that the new one can show the same
    // bubbles again.
    const produce_dlg_base::shown_bubbles bubbles = m_produce_dlg_item->bubbles();
    show_object();
    if (m_produce_dlg_item)
        m_produce_dlg_item->show_again(bubbles);
}

void craft_object_dlg::on_touch(vector2 point, lumo_touch_action action)
{
    // The point is shifted by the view's place on the screen before the touch handler gets it.
    m_touch.on_touch(*m_produce_dlg_item, point + vector2(view().screen_rect()), action);
}

void craft_object_dlg::handle_touch(const touch_event& touch)
{
    if (touch.action == touch_action_release)
        m_touch.end_drag();
}

bool craft_object_dlg::on_end_dialog()
{
    return !is_tutorial_mode();
}

void craft_object_dlg::end_dialog()
{
    m_hand.cancel_tutorial_animation();
    child("arrow_pointer").cancel_animation();
    m_fade.fade_out();
    framework().scene_view().reset_selected_object();
    field().hide_all_animated_status = false;
    // Null when the window closed for lack of a fitting behaviour; otherwise it gets the same end
    // call as on a change of building.
    if (m_produce_dlg_item)
        m_produce_dlg_item->end();
}

} // namespace city::craft
