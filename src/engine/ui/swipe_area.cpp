/*
 * Moves the children of a container sideways, following either a drag or a requested scroll. Both
 * ways end in `move_to`, which keeps the offset within limits taken from the scroll area and
 * shifts the children by the difference. Touches are handled as they come, while a requested
 * scroll waits in `pending_scroll` for the next `update`. The offset grows toward the right and
 * the public scroll position is its negative, so the sign flips wherever one becomes the other.
 */
#include "engine/ui/swipe_area.h"

#include "engine/log.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "engine/ui/view_module.h"
#include "support/text.h"

namespace city {
namespace {

struct swipe_area_control final : drawn_control<swipe_area_look> {
    void configure(json_view description) override
    {
        // Read as x, y, width and height. A list of any other length, or none, falls back to the
        // widget's own rectangle, which leaves no room to move.
        const std::vector<json_view> area = description["scroll_area"].elements();
        scroll_area = area.size() == 4
            ? rectangle{area[0].number(), area[1].number(), area[2].number(), area[3].number()}
            : owner().rect();
        scroll_start_delta = description["scroll_start_delta"].number();
    }

    bool takes_touches() const override { return true; }
    bool has_taken_touch() const override { return is_dragging; }

    void handle_touch(const touch_event& touch) override
    {
        if (delegate.handle_touch) {
            // A copy, so that the handler may set another delegate while it runs.
            const auto notify = delegate.handle_touch;
            run_hook(owner().tag(), [&] { notify(touch, false); });
        }
        if (touch.action == touch_action_press) {
            press_x = touch.point.x;
            // Moves are measured from the press and not from the previous move. Pressed at x 200
            // with an offset of -20, a finger at 170 asks for -20 + (170 - 200) = -50.
            start_offset = offset;
            is_dragging = false;
        } else if (touch.action == touch_action_move) {
            const double moved = touch.point.x - press_x;
            is_dragging |= std::abs(moved) > 0;
            move_to(start_offset + moved);
        }
    }

    void update(millis) override
    {
        if (!pending_scroll)
            return;
        move_to(-pending_scroll->x);
        // Cleared before the callback runs, so that a new scroll requested there is kept for the
        // next update.
        pending_scroll.reset();
        const callback complete = delegate.on_scroll_complete;
        run_hook(owner().tag(), [&] { call_if_set(complete); });
    }

    swipe_area_look drawn() const override { return {.scroll_x = -offset, .animation_scroll = animation_scroll}; }

    /// Within the scroll area; a negative scroll position is an offset toward the right.
    void move_to(double wanted)
    {
        const rectangle own = owner().rect();
        // The limits are how far the scroll area reaches beyond the widget on each side. A widget
        // at x 0, 100 wide, in an area at x -60, 160 wide, may move from -60 to 0, so a wanted -80
        // becomes -60. Bounding both by 0 keeps `lowest` at or below `highest`, as `std::clamp`
        // requires, and keeps the resting place reachable.
        const double lowest = std::min(scroll_area.x - own.x, 0.0);
        const double highest = std::max(scroll_area.x + scroll_area.width - (own.x + own.width), 0.0);
        const double next = std::clamp(wanted, lowest, highest);
        // Children are shifted by the change, not set to a position, so their places relative to
        // each other hold. From -20 to -60 each moves by -40.
        const double moved = next - std::exchange(offset, next);
        for (const widget& each : owner().children())
            each.move_by({moved, 0});
        is_dragging = false;
    }

    rectangle scroll_area;
    double scroll_start_delta = 0;
    bool animation_scroll = false;
    // How far the children now stand to the right of their place; negative means to the left.
    double offset = 0;
    double press_x = 0;
    double start_offset = 0;
    bool is_dragging = false;
    std::optional<vector2> pending_scroll;
    swipe_area_delegate delegate;
};

} // namespace

void swipe_area_look::describe(property_list& properties) const
{
    properties.emplace_back("scroll_x", to_text(scroll_x));
    properties.emplace_back("animation_scroll", to_text(animation_scroll));
}

swipe_area_widget::swipe_area_widget(const widget& candidate)
    : widget(expect_control<swipe_area_control>(candidate, "swipe area"))
{
}

rectangle swipe_area_widget::scroll_area() const
{
    return ask_control<swipe_area_control>(*this, [](const swipe_area_control& area) { return area.scroll_area; });
}

// Content already scrolled stays where it is, even outside the new area, until the next move
// clamps it.
swipe_area_widget::self swipe_area_widget::set_scroll_area(const rectangle& area) const
{
    return change_control<swipe_area_control>(*this, [&](swipe_area_control& control) { control.scroll_area = area; });
}

double swipe_area_widget::scroll_start_delta() const
{
    return ask_control<swipe_area_control>(
        *this, [](const swipe_area_control& area) { return area.scroll_start_delta; });
}

bool swipe_area_widget::animation_scroll() const
{
    return ask_control<swipe_area_control>(*this, [](const swipe_area_control& area) { return area.animation_scroll; });
}

swipe_area_widget::self swipe_area_widget::set_animation_scroll(bool on) const
{
    return change_control<swipe_area_control>(*this, [on](swipe_area_control& area) { area.animation_scroll = on; });
}

vector2 swipe_area_widget::scroll_pos() const
{
    return {ask_control<swipe_area_control>(*this, [](const swipe_area_control& area) { return -area.offset; }), 0};
}

swipe_area_widget::self swipe_area_widget::animated_scroll(vector2 pos) const
{
    // Only the latest request before an update counts, and its `y` is not used.
    return change_control<swipe_area_control>(*this, [pos](swipe_area_control& area) { area.pending_scroll = pos; });
}

swipe_area_widget::self swipe_area_widget::set_delegate(swipe_area_delegate delegate) const
{
    return change_control<swipe_area_control>(
        *this, [&](swipe_area_control& area) { area.delegate = std::move(delegate); });
}

void register_swipe_area(layout_manager& layouts)
{
    layouts.add_widget_type<swipe_area_control>("lumo_swipe_area");
}

} // namespace city
