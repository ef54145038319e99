// The window system's input: what a finger reaches, and who hears of it.

#include "engine/log.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/internal/list_control.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/internal/window_control.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

struct hit {
    widget_node* target = nullptr;
    bool is_settled = false; ///< Nothing behind it gets the touch, whether or not there is a target.
};

bool holds_buttons(const window& frame)
{
    return ask_control<window_control>(frame, &window_control::button_holds) > 0;
}

/// `point` is relative to the node's parent.
hit probe(widget_node& node, vector2 point)
{
    if (!node.visible)
        return {};
    const window as_window(node.control ? node.handle() : widget());
    const bool is_inside = covers(node.rect, point);
    if (as_window && !as_window.takes_input())
        return {nullptr, as_window.is_modal() || is_inside};
    if (node.disabled || (!is_inside && node.control && node.control->clips_children()))
        return {};

    hit plain_host;
    const vector2 inside =
        node.control ? node.control->to_content(point - vector2(node.rect)) : point - vector2(node.rect);
    for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
        const hit found = probe(**child, inside);
        if (found.is_settled)
            return holds_buttons(as_window) && found.target && found.target->is_button() ? hit{nullptr, true} : found;
        if (!plain_host.target)
            plain_host = found;
    }
    if (is_inside && node.is_button() && node.handle().is_in_hit_zone2(point - vector2(node.rect)))
        return {&node, true};

    // A modal window hears of touches all over the screen. A module that is no window does not hide the buttons behind
    // it.
    const bool is_reached = is_inside || as_window.is_modal();
    const bool hears_touches = node.module || (node.control && node.control->takes_touches());
    widget_node* target = plain_host.target ? plain_host.target : is_reached && hears_touches ? &node : nullptr;
    return {target, as_window && is_reached};
}

void run_button(const widget_node& button)
{
    const callback* action = button.active ? button.find_action() : &button.unactive_action;
    if (!action)
        return;
    // Copies: the action may replace itself, or rename its button.
    const std::string tag = button.tag;
    run_hook(tag, [copy = *action] { call_if_set(copy); });
}

/// A drag that starts on a list, or on something in one, is about to scroll it.
void announce_scroll(widget touched)
{
    for (; touched; touched = touched.get_parent())
        if (auto* list = touched.control<list_control>(); list && list->on_pre_scroll_begin) {
            run_hook(touched.tag(), [copy = list->on_pre_scroll_begin] { copy(); });
            return;
        }
}

void run_touch_hook(const widget_node& button, const callback widget_properties::*hook)
{
    const std::string tag = button.tag;
    run_hook(tag, [copy = button.*hook] { call_if_set(copy); });
}

} // namespace

widget window_system::hit_test(vector2 point) const
{
    if (m_input_gate && !m_input_gate())
        return {};
    widget_node* target = covers(desktop().rect(), point) ? probe(*m_desktop, point).target : nullptr;
    return target ? target->handle() : widget();
}

bool window_system::takes_touch_at(vector2 point) const
{
    return (m_input_gate && !m_input_gate()) || get_active_modal_dialog() || hit_test(point);
}

void window_system::touch(const touch_event& event)
{
    // The widget that was pressed keeps the touch until the last finger is up; each release lifts one.
    if (event.action == touch_action_press)
        m_fingers_down = event.point_count();
    else if (event.action == touch_action_move)
        m_fingers_down = std::max(m_fingers_down, event.point_count());
    else
        m_fingers_down = std::max(m_fingers_down, event.point_count()) - 1;
    // All input goes to the widget that holds the capture, wherever it falls: nothing under the finger is pressed.
    // A capture taken while a touch is handled hears from the next touch on.
    if (const widget holder = m_capture) {
        m_touched = {};
        m_touched_hosts.clear();
        m_touched_controls.clear();
        m_is_dragging = false;
        if (auto* module = holder.scripting_object<view_module>())
            run_hook(module->module_name(), [&] { module->handle_touch(event); });
        return;
    }
    if (event.action == touch_action_press) {
        m_touched = hit_test(event.point);
        m_touched_hosts.clear();
        m_touched_controls.clear();
        m_is_dragging = false;
        for (widget outer = m_touched; outer; outer = outer.get_parent()) {
            if (outer.scripting_object<view_module>())
                m_touched_hosts.push_back(outer);
            if (outer.node()->control && outer.node()->control->takes_touches())
                m_touched_controls.push_back(outer);
        }
    }
    const widget touched = m_touched;
    const auto hosts = m_touched_hosts;
    const auto controls = m_touched_controls;
    if (event.action == touch_action_move && touched && !std::exchange(m_is_dragging, true))
        announce_scroll(touched);
    if (event.action == touch_action_release && m_fingers_down <= 0) {
        m_touched = {};
        m_touched_hosts.clear();
        m_touched_controls.clear();
    }

    bool is_taken = false;
    for (const widget& owner : controls)
        if (widget_control* control = owner.node() ? owner.node()->control.get() : nullptr) {
            control->handle_touch(event);
            is_taken = is_taken || control->has_taken_touch();
        }

    if (event.action == touch_action_press)
        press_touch_area(touched);
    else if (event.action == touch_action_release)
        release_touch_area(touched);

    if (touched && touched.node()->is_button()) {
        if (event.action == touch_action_press)
            run_touch_hook(*touched.node(), &widget_properties::touch_action);
        if (event.action == touch_action_release)
            run_touch_hook(*touched.node(), &widget_properties::release_action);
        if (event.action == touch_action_release && !is_taken && hit_test(event.point) == touched)
            run_button(*touched.node());
    } else if (auto* module = touched.scripting_object<view_module>()) {
        const vector2 local = event.point - vector2(touched.screen_rect());
        run_hook(module->module_name(), [&] { module->on_touch(local, event.action); });
    }

    for (const widget& host : hosts)
        if (auto* module = host.scripting_object<view_module>())
            run_hook(module->module_name(), [&] { module->handle_touch(event); });
}

} // namespace city
