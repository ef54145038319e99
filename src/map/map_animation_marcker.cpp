/*
 * Plays two hand-over animations on the map window's widgets: one builds a second marker and
 * circles at a tapped point, the other fades the user marker out while an event marker pulses.
 * Both methods store the widgets they are about to animate in members before attaching animators,
 * and cancel_all goes through those members later. The caller's callback travels inside an
 * animator, or is called at once when one of the event animation's markers is missing.
 */
#include "map/map_animation_marcker.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"
#include "map/map_press_pulse.h"

namespace city {
namespace {

constexpr double tablet_marker_offset = 20;
constexpr double phone_marker_offset = 10;

constexpr double circle_seconds = 0.10;
constexpr double marker_seconds = 0.16;
constexpr double tap_callback_seconds = 0.15;
// Subtracted from the circle's starting position and then covered by its movement, so a tap at
// (300, 200) starts the circle at (275, 185) and ends it at (300, 200).
constexpr vector2 circle_shift{25, 15};

/// One of the tap's widget pairs: an image under the window with one inner image, whose transform is animated.
widget create_tap_widget(const widget& dialog, std::string_view tag, const rectangle& rect, std::string_view inner_tag,
    std::string_view texture, double inner_alpha, bool stretched)
{
    auto& builder = framework().json_ui_manager();
    const widget outer = builder.create_widget(dialog, "lumo_image", rect);
    outer.set_tag(tag).set_alpha(1);
    // Doubled braces come out of the formatting as single JSON braces. The inner rectangle starts
    // at 0, 0 because it is relative to the outer image, which alone holds the position in the
    // window.
    const std::string description =
        fmt::format(R"({{"type": "lumo_image", "rect": [0, 0, {}, {}], "halign": "center", "valign": "center"}})",
            rect.width, rect.height);
    const widget inner = builder.create_from_string(description, inner_tag, outer);
    inner.set_image_name(texture).set_alpha(inner_alpha).set_stretch(stretched);
    return inner;
}

animator move_and_scale(vector2 to, double scale_from, double scale_to, double seconds)
{
    return animation::group({animation::translate({}, to, seconds), animation::scale(scale_from, scale_to, seconds)});
}

} // namespace

std::string map_animation_marcker::get_texture_name(std::string_view texture)
{
    return ui_utils::get_device_texture_name(texture);
}

double map_animation_marcker::get_offset_marker()
{
    return framework().device().is_tablet ? tablet_marker_offset : phone_marker_offset;
}

double map_animation_marcker::get_offset_event_marcker(int idx)
{
    return pulse_offset(event_marker_pulse(), idx);
}

void map_animation_marcker::move_animation_marcker_user(vector2 move_coord,
    const std::function<marker_size()>& get_marker_size, const widget& dialog, callback user_marcker_animation_callback)
{
    const marker_size size = get_marker_size();
    const double x = move_coord.x;
    const double y = move_coord.y;
    m_animation_transformer_current_marker = dialog.find_child("marker_user");

    m_animation_transformer_touch_marker = create_tap_widget(dialog, "touch_marker_parent", {x, y, size.cx, size.cy},
        "touch_marker_child", get_texture_name("marker_user"), 0, true);
    m_animation_transformer_touch_circle = create_tap_widget(dialog, "touch_circle_parent",
        {x - circle_shift.x, y - circle_shift.y, size.cx, size.cy}, "touch_circle_child", "city_map_tap", 0, false);
    // Visible from its creation until the first event below hides it, at the moment the other
    // circle appears.
    m_grow_animation_transformer_touch_circle = create_tap_widget(
        dialog, "grow_touch_circle", {x, y, size.cx, size.cy}, "grow_touch_circle_child", "city_map_tap", 1, false);

    const double offset = get_offset_marker();
    // The events capture these copies of the widget handles, not the members, so a later tap that
    // overwrites the members does not redirect an animation already under way.
    const widget circle = m_animation_transformer_touch_circle;
    const widget grow = m_grow_animation_transformer_touch_circle;
    const widget old_marker = m_animation_transformer_current_marker;
    const widget new_marker = m_animation_transformer_touch_marker;
    // The circle carries the timing of the whole hand-over, callback included, while the two
    // markers get animators of their own when the event fires. On a tablet the old marker slides
    // 20 to the right as it shrinks, and the new one 20 to the left as it grows.
    circle.add_animator(animation::group({
        animation::sequence({
            animation::event([circle, grow] {
                circle.set_alpha(1);
                grow.set_alpha(0);
            }),
            move_and_scale(circle_shift, 0.5, 0.0, circle_seconds),
        }),
        animation::sequence({
            animation::event([old_marker, new_marker, offset] {
                old_marker.add_animator(move_and_scale({offset, 0}, 1.0, 0.0, marker_seconds));
                new_marker.set_alpha(1);
                new_marker.add_animator(move_and_scale({-offset, 0}, 0.0, 1.0, marker_seconds));
            }),
            animation::pause(tap_callback_seconds),
            animation::event(std::move(user_marcker_animation_callback)),
        }),
    }));
}

void map_animation_marcker::move_animation_marcker_event(
    std::int64_t event_id, const widget& dialog, callback user_marcker_animation_callback)
{
    const widget user_marker = dialog.find_child("marker_user");
    const widget event_marker = dialog.find_child(fmt::format("marcker_event_{}", event_id));
    if (!user_marker || !event_marker)
        return call_if_set(user_marcker_animation_callback);

    // One handle for the user marker and four for the same event marker, since every step of the
    // pulse plays on that one widget.
    m_animation_marcker_user = user_marker;
    m_animation_marcker_event = event_marker;
    m_animation_marcker_event_first_inc = event_marker;
    m_animation_marcker_event_second_dec = event_marker;
    m_animation_marcker_event_second_inc = event_marker;

    // About 13.3 on tablets and 6.7 elsewhere. The user marker is gone after 0.2 seconds, before
    // the pulse reaches its callback at 0.26.
    const double drift = get_offset_marker() / 1.5;
    user_marker.add_animator(
        animation::group({move_and_scale({drift, 0}, 1.0, 0.3, 0.2), animation::alpha(1.0, 0.0, 0.2)}));
    play_press_pulse(event_marker, event_marker_pulse(), std::move(user_marcker_animation_callback));
}

void map_animation_marcker::cancel_all() const
{
    // A new member that holds an animated widget must be added to this list, or its animation
    // would go on after the map asks for a stop.
    for (const widget* kept : {&m_animation_transformer_current_marker, &m_animation_transformer_touch_marker,
             &m_animation_transformer_touch_circle, &m_grow_animation_transformer_touch_circle,
             &m_animation_marcker_user, &m_animation_marcker_event, &m_animation_marcker_event_first_inc,
             &m_animation_marcker_event_second_dec, &m_animation_marcker_event_second_inc})
        kept->cancel_animation();
}

} // namespace city
