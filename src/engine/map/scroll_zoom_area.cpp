/*
 * Implements a canvas that one finger scrolls and two fingers zoom, and the handle through which
 * other code reads and sets it. The control holds all the state; the handle's accessors reach it
 * by member pointer through read and write. Touches come in through handle_touch, which passes
 * two-finger ones to pinch and turns the rest into a drag that ends in scroll_to. A pinch may
 * leave the zoom outside its limits, and a later update brings it back. The zoom and scroll
 * position then feed to_content and from_content, which convert between view and content
 * coordinates.
 */
#include "engine/map/scroll_zoom_area.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "engine/ui/view_module.h"
#include "support/text.h"

namespace city {
namespace {

constexpr millis spring_back_ms = 250;

double spread_between(vector2 a, vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

class scroll_zoom_control final : public drawn_control<scroll_zoom_look> {
public:
    double scroll_start_delta = 0;
    bool handle_touch_result = true;
    rectangle scroll_area;
    double zoom = 1;
    double min_zoom = 0.1;
    double max_zoom = 1;
    double zoom_bounds = 0;
    vector2 scroll_pos;
    bool is_manual_scroll = false;
    // Set only while a spring back is pending, which is what animate_zoom reports.
    std::optional<millis> spring_back_until;

    // The limits and zoom_bounds are not read from the layout: they keep their defaults until set
    // through the widget. A layout without a zoom starts at 1.
    void configure(json_view description) override
    {
        scroll_start_delta = description["scroll_start_delta"].number(0);
        scroll_area = description["scroll_area"].rect();
        zoom = description["zoom"].number(1);
    }

    void update(millis tick) override
    {
        m_tick = tick;
        // The zoom does not glide back; it is corrected in one step when the time is up. With a
        // max_zoom of 1, a pinch that ended at 1.2 on tick 1000 stays at 1.2 until the first
        // update at 1250 or later, then becomes 1.
        if (spring_back_until && tick >= *spring_back_until) {
            spring_back_until.reset();
            zoom = std::clamp(zoom, min_zoom, max_zoom);
        }
    }

    bool takes_touches() const override { return true; }
    // Stays true after the finger lifts, until the next single-finger press resets the flags, so
    // the release that ends a drag or pinch still reads as taken.
    bool has_taken_touch() const override { return is_manual_scroll || m_is_pinching || m_after_pinch; }

    void handle_touch(const touch_event& touch) override
    {
        if (touch.point_count() > 1)
            return pinch(touch);
        if (touch.action == touch_action_press) {
            is_manual_scroll = false;
            m_is_pinching = false;
            m_after_pinch = false;
            m_press = touch.point;
            m_scroll_at_press = scroll_pos;
            return;
        }
        // While a pinch runs, single-finger events must not scroll, since m_press may be far from
        // the finger that remains. Only a release ends the pinch; it arms the spring back from the
        // last update's tick, as the touch is not asked for a time.
        if (m_is_pinching) {
            if (touch.action == touch_action_release) {
                m_is_pinching = false;
                m_after_pinch = true;
                spring_back_until = m_tick + spring_back_ms;
            }
            return;
        }
        // The other finger of a pinch lifting.
        if (m_after_pinch)
            return;
        // The distance must exceed the delta, not just reach it. Once it does, the whole way from
        // the press counts: with a delta of 10, a move of 12 scrolls by 12. The flag then holds
        // even if the finger returns to where it started.
        if (!is_manual_scroll && spread_between(touch.point, m_press) > scroll_start_delta)
            is_manual_scroll = true;
        if (is_manual_scroll)
            scroll_to(m_scroll_at_press - (touch.point - m_press));
    }

    // Keeps the view inside the zoomed scroll area. An area from 0 to 1000 at zoom 0.5 in a view
    // 300 wide allows 0 to 200. When the content is smaller than the view, the upper limit would
    // fall below the lower one, which std::clamp does not allow; std::max then pins the content to
    // its lower edge.
    void scroll_to(vector2 pos)
    {
        const rectangle view = owner().rect();
        const double right = scroll_area.x * zoom + scroll_area.width * zoom - view.width;
        const double top = scroll_area.y * zoom + scroll_area.height * zoom - view.height;
        scroll_pos.x = std::clamp(pos.x, scroll_area.x * zoom, std::max(scroll_area.x * zoom, right));
        scroll_pos.y = std::clamp(pos.y, scroll_area.y * zoom, std::max(scroll_area.y * zoom, top));
    }

    // The inverse of from_content: at zoom 0.5 and scroll 100, a child at x 400 shows at 100, and
    // the point 100 maps back to (100 + 100) / 0.5 = 400. A zoom of 0 or less counts as 1 here, to
    // keep the division defined.
    vector2 to_content(vector2 point) const override
    {
        const double scale = zoom > 0 ? zoom : 1;
        return {(point.x + scroll_pos.x) / scale, (point.y + scroll_pos.y) / scale};
    }

    rectangle from_content(const rectangle& rect) const override
    {
        return {rect.x * zoom - scroll_pos.x, rect.y * zoom - scroll_pos.y, rect.width * zoom, rect.height * zoom};
    }

    bool clips_children() const override { return true; }

    scroll_zoom_look drawn() const override
    {
        return {.zoom = zoom, .scroll_pos = scroll_pos, .is_manual_scroll = is_manual_scroll};
    }

private:
    void pinch(const touch_event& touch)
    {
        const double spread = spread_between(touch.get_point(0), touch.get_point(1));
        // The first event of a pinch only records the spread and zoom to measure from. A starting
        // spread of 0 is replaced by the next event's, as it would be divided by below.
        if (!m_is_pinching || touch.action == touch_action_press || m_spread_at_start <= 0) {
            m_is_pinching = true;
            m_spread_at_start = spread;
            m_zoom_at_start = zoom;
            return;
        }
        // Fingers that go from 100 to 150 apart turn a starting zoom of 0.5 into 0.75.
        const double wanted = m_zoom_at_start * spread / m_spread_at_start;
        zoom = std::clamp(wanted, min_zoom - zoom_bounds, max_zoom + zoom_bounds);
    }

    millis m_tick = 0;
    vector2 m_press;
    vector2 m_scroll_at_press;
    bool m_is_pinching = false;
    bool m_after_pinch = false;
    double m_spread_at_start = 0;
    double m_zoom_at_start = 1;
};

template <class Member>
auto read(const widget& area, Member member)
{
    return ask_control<scroll_zoom_control>(
        area, [member](const scroll_zoom_control& control) { return control.*member; });
}

template <class Member, class Value>
const scroll_zoom_widget& write(const scroll_zoom_widget& area, Member member, Value value)
{
    return change_control<scroll_zoom_control>(
        area, [member, value](scroll_zoom_control& control) { control.*member = value; });
}

} // namespace

void scroll_zoom_look::describe(property_list& properties) const
{
    properties.emplace_back("zoom", to_text(zoom));
    properties.emplace_back("scroll_pos", fmt::format("{},{}", to_text(scroll_pos.x), to_text(scroll_pos.y)));
    properties.emplace_back("is_manual_scroll", is_manual_scroll ? "true" : "false");
}

scroll_zoom_widget::scroll_zoom_widget(const widget& candidate)
    : widget(expect_control<scroll_zoom_control>(candidate, "scroll_zoom_area"))
{
}

double scroll_zoom_widget::scroll_start_delta() const
{
    return read(*this, &scroll_zoom_control::scroll_start_delta);
}
scroll_zoom_widget::self scroll_zoom_widget::set_scroll_start_delta(double delta) const
{
    return write(*this, &scroll_zoom_control::scroll_start_delta, delta);
}
bool scroll_zoom_widget::hanldle_touch_return_result() const
{
    return read(*this, &scroll_zoom_control::handle_touch_result);
}
scroll_zoom_widget::self scroll_zoom_widget::set_hanldle_touch_return_result(bool result) const
{
    return write(*this, &scroll_zoom_control::handle_touch_result, result);
}
rectangle scroll_zoom_widget::scroll_area() const
{
    return read(*this, &scroll_zoom_control::scroll_area);
}
scroll_zoom_widget::self scroll_zoom_widget::set_scroll_area(const rectangle& area) const
{
    return write(*this, &scroll_zoom_control::scroll_area, area);
}
double scroll_zoom_widget::get_zoom() const
{
    return read(*this, &scroll_zoom_control::zoom);
}
scroll_zoom_widget::self scroll_zoom_widget::set_zoom(double zoom) const
{
    return write(*this, &scroll_zoom_control::zoom, zoom);
}
double scroll_zoom_widget::min_zoom() const
{
    return read(*this, &scroll_zoom_control::min_zoom);
}
scroll_zoom_widget::self scroll_zoom_widget::set_min_zoom(double zoom) const
{
    return write(*this, &scroll_zoom_control::min_zoom, zoom);
}
double scroll_zoom_widget::max_zoom() const
{
    return read(*this, &scroll_zoom_control::max_zoom);
}
scroll_zoom_widget::self scroll_zoom_widget::set_max_zoom(double zoom) const
{
    return write(*this, &scroll_zoom_control::max_zoom, zoom);
}
double scroll_zoom_widget::zoom_bounds() const
{
    return read(*this, &scroll_zoom_control::zoom_bounds);
}
scroll_zoom_widget::self scroll_zoom_widget::set_zoom_bounds(double bounds) const
{
    return write(*this, &scroll_zoom_control::zoom_bounds, bounds);
}
bool scroll_zoom_widget::animate_zoom() const
{
    return ask_control<scroll_zoom_control>(
        *this, [](const scroll_zoom_control& control) { return control.spring_back_until.has_value(); });
}
bool scroll_zoom_widget::is_manual_scroll() const
{
    return read(*this, &scroll_zoom_control::is_manual_scroll);
}
vector2 scroll_zoom_widget::scroll_pos() const
{
    return read(*this, &scroll_zoom_control::scroll_pos);
}

scroll_zoom_widget::self scroll_zoom_widget::set_scroll_pos(vector2 pos, bool animated) const
{
    // Animated or not, the position is set at once; the flag only adds the transcript line, and
    // only for a live handle.
    if (animated && *this)
        trace("scroll_to {} {}", to_text(pos.x), to_text(pos.y));
    return write(*this, &scroll_zoom_control::scroll_pos, pos);
}

rectangle scroll_zoom_widget::get_visible_rect() const
{
    const vector2 pos = scroll_pos();
    return {pos.x, pos.y, rect().width, rect().height};
}

void register_scroll_zoom_area(layout_manager& layouts)
{
    layouts.add_widget_type<scroll_zoom_control>("lumo_scroll_zoom_area");
}

} // namespace city
