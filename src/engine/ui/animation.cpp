/*
 * Builds descriptions of movement as trees of steps; nothing is played here. The factory functions
 * make one root step apiece: a timed movement with a function that shows a share of it, a
 * container of other steps, or an event. The chained methods change that root in place and return
 * the same animator. Copies of an animator share the root, so a change made through one is seen
 * through the others.
 */
#include "engine/ui/animation.h"

#include "engine/ui/internal/animator_service.h"
#include "support/text.h"

namespace city {

animator& animator::add(animator next)
{
    m_root->steps.push_back(std::move(next));
    return *this;
}

animator& animator::use_cubic_in()
{
    m_root->ease = step::easing::cubic_in;
    return *this;
}

animator& animator::use_cubic_out()
{
    m_root->ease = step::easing::cubic_out;
    return *this;
}

animator& animator::use_sine_in_out()
{
    m_root->ease = step::easing::sine_in_out;
    return *this;
}

animator& animator::use_curve(std::function<double(double)> curve)
{
    // The easing calls overwrite one another and the last one wins; a curve set earlier is kept
    // but no longer selected.
    m_root->ease = step::easing::custom;
    m_root->curve = std::move(curve);
    return *this;
}

namespace animation {
namespace {

using step = animator::step;

/// How high a parabola rises above the straight line, against that line's length.
constexpr double parabola_rise = 0.25;

animator make(step root)
{
    return animator(std::make_shared<step>(std::move(root)));
}

animator movement(double duration, std::function<void(const widget&, double)> show)
{
    // Seconds become whole milliseconds: 1.2 gives 1200. A negative duration becomes 0.
    return make(
        {.duration = std::max<millis>(to_whole(std::round(duration * ms_per_second)), 0), .show = std::move(show)});
}

animator tween(widget::self (widget::*set)(double) const, double from, double to, double duration)
{
    // The setter is bound by member pointer and called with the value between the two ends: from
    // 0.5 to 1, a share of 0.5 sets 0.75. A custom curve that leaves 0 to 1 makes the value
    // overshoot the ends.
    return movement(duration, [=](const widget& moved, double share) { (moved.*set)(std::lerp(from, to, share)); });
}

animator arc(vector2 from, vector2 to, double rise, double duration)
{
    return movement(duration, [=](const widget& moved, double share) {
        // The factor 4 * share * (1 - share) is 0 at both ends and 1 halfway, so the path meets
        // both points exactly and `rise` is its greatest offset in y.
        moved.set_translate(from * (1 - share) + to * share + vector2(0, rise * 4 * share * (1 - share)));
    });
}

} // namespace

animator sequence(std::vector<animator> steps)
{
    return make({.form = step::shape::sequence, .steps = std::move(steps)});
}

animator repeat(std::vector<animator> steps)
{
    return make({.form = step::shape::repeat, .steps = std::move(steps)});
}

animator group(std::vector<animator> parts)
{
    return make({.form = step::shape::group, .steps = std::move(parts)});
}

animator alpha(double from, double to, double duration)
{
    return tween(&widget::set_alpha, from, to, duration);
}

animator scale(double from, double to, double duration)
{
    return tween(&widget::set_scale, from, to, duration);
}

animator scale_height(double from, double to, double duration)
{
    return tween(&widget::set_scale_height, from, to, duration);
}

animator rotate(double from, double to, double duration)
{
    return tween(&widget::set_rotation, from, to, duration);
}

animator translate(vector2 from, vector2 to, double duration)
{
    return arc(from, to, 0, duration);
}

animator parabola_translate(vector2 from, vector2 to, double duration)
{
    // From (0, 0) to (100, 0) the rise is 25, so halfway the widget is at (50, 25).
    return arc(from, to, distance(from, to) * parabola_rise, duration);
}

animator pause(double duration)
{
    // A movement that shows nothing and just lets its time pass.
    return movement(duration, {});
}

animator event(callback fn)
{
    return make({.on_end = std::move(fn)});
}

} // namespace animation
} // namespace city
