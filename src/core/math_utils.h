#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

/// Interpolation and easing of numbers and of `vector2` points. Only `ease_out` keeps its fraction within 0..1.
namespace city::math_utils {

/// Between two points the coefficient may be a `vector2` too.
template <class From, class To, class Coef>
constexpr auto lerp(From from, To to, Coef coef)
{
    return (to - from) * coef + from;
}

/// One frame's step toward `to`.
auto ease_out(auto current, auto to, double coef, double dt)
{
    return math_utils::lerp(current, to, std::clamp(dt * coef, 0.0, 1.0));
}

/// Runs backwards, unlike the others: `to` at 0 and `from` at 1.
auto ease_in_out(auto from, auto to, double coef)
{
    return math_utils::lerp(from, to, (std::cos(coef * std::numbers::pi) + 1) / 2);
}

auto ease_sin_out(auto from, auto to, double coef, double f = 1)
{
    const double end_angle = 2 * (f == 0 ? 1 : f) / std::numbers::pi;
    return math_utils::lerp(from, to, std::sin(coef * end_angle) / std::sin(end_angle));
}

auto easeInQuint(auto from, auto to, double t)
{
    return math_utils::lerp(from, to, std::pow(t, 5));
}

auto easeOutQuint(auto from, auto to, double t)
{
    return math_utils::lerp(from, to, std::pow(t - 1, 5) + 1);
}

auto easeInOutQuint(auto from, auto to, double t)
{
    const double u = 2 * t;
    return math_utils::lerp(from, to, (u < 1 ? std::pow(u, 5) : std::pow(u - 2, 5) + 2) / 2);
}

} // namespace city::math_utils
