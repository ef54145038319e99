/*
 * Finds where a widget can be touched, says what prevents it, and sends taps. A point is judged by
 * asking the windows what lies there and comparing that hit with the target along the chain of
 * parents. `obstacle_to` calls `aim_at`, so even asking about an obstacle may scroll lists, while
 * `in_sight` only measures.
 */
#include "headless/finger.h"

#include "engine/scene/scene_view.h"

#include "engine/engine.h"
#include "engine/ui/internal/widget_node.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "headless/widget_path.h"

namespace city::headless::finger {
namespace {

/// As shares of a widget's size: the middle first, then what may stick out from under a neighbour.
constexpr vector2 aiming_points[] = {{0.5, 0.5}, {0.1, 0.5}, {0.9, 0.5}, {0.5, 0.1}, {0.5, 0.9}};

// A widget counts as within itself, and an empty `inner` is within nothing.
bool is_within(widget inner, const widget& outer)
{
    while (inner && inner != outer)
        inner = inner.get_parent();
    return bool(inner);
}

/// A button that is tapped must get the touch itself. Anything else, and a button that a drag begins on, stands for the
/// button or module that it is a part of, or holds.
bool reaches(vector2 point, const widget& target, touch kind)
{
    const widget hit = framework().windows().hit_test(point);
    if (target.node()->is_button() && kind == touch::tap)
        return hit == target;
    return hit && (is_within(target, hit) || is_within(hit, target));
}

} // namespace

vector2 aim_at(const widget& target)
{
    // Scrolling moves the widget, so its rectangle is taken only afterwards.
    scroll_into_view(target);
    const rectangle rect = target.screen_rect();
    // A widget at 100,200 with size 50 by 40 is tried at 125,220, then 105,220, 145,220, 125,204
    // and 125,236.
    for (const vector2 share : aiming_points)
        if (const vector2 point = vector2(rect) + size_of(rect) * share; target && reaches(point, target, touch::tap))
            return point;
    // The middle is returned even though no point took a tap, so the caller has to test it, as
    // `obstacle_to` does with its own kind of touch.
    return center_of(rect);
}

std::optional<vector2> in_sight(const widget& target)
{
    const vector2 point = center_of(target.screen_rect());
    if (!covers(desktop().rect(), point))
        return std::nullopt;
    // One clipping ancestor that leaves the point out is enough to refuse it.
    for (widget outer = target.get_parent(); outer; outer = outer.get_parent())
        if (const widget_node* node = outer.node();
            node && node->control && node->control->clips_children() && !covers(outer.screen_rect(), point))
            return std::nullopt;
    return point;
}

std::optional<std::string> obstacle_to(const widget& target, touch kind)
{
    if (!is_shown(target))
        return "it is hidden";
    for (widget outer = target; outer; outer = outer.get_parent()) {
        if (outer.disabled())
            return path_of(outer) + " is disabled";
        if (const window frame(outer); frame && !frame.takes_input())
            return path_of(outer) + " is locked";
    }

    const vector2 point = aim_at(target);
    if (!covers(target.screen_rect(), point))
        return "it has no size";
    if (reaches(point, target, kind))
        return std::nullopt;
    if (!covers(desktop().rect(), point))
        return fmt::format("it is off the screen, at {},{}", point.x, point.y);
    const widget hit = framework().windows().hit_test(point);
    // A hit on something that holds the target is no cover, so it falls through to the last
    // answer.
    if (hit && !is_within(target, hit))
        return "it is covered by " + path_of(hit);
    return "it is covered or cut off, or nothing there takes touches";
}

bool is_hold_button(const widget& target)
{
    const widget_node* node = target.node();
    return node && !node->find_action() && (node->touch_action || node->type == "lumo_touch_button");
}

void tap(vector2 point)
{
    framework().windows().touch({point, touch_action_press});
    framework().windows().touch({point, touch_action_release});
    framework().scene_view().tap_field(point);
}

} // namespace city::headless::finger
