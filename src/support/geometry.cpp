/*
 * Computes directions, projections, rotations, distances and hit tests for points and rectangles,
 * and writes a vector as text.
 */
#include "support/geometry.h"

#include "support/text.h"

namespace city {

vector2 vector2::normalized() const
{
    const double length = len();
    return length > 0 ? *this / length : *this;
}

vector2 vector2::projectOn(vector2 v) const
{
    // Projecting (3, 4) on (2, 0) gives (2, 0) * 6 / 4 = (3, 0).
    const double square = v.lenSq();
    return square > 0 ? v * dot(v) / square : vector2();
}

// phi is in radians and turns counterclockwise, as y grows upward.
vector2 vector2::rotated(double phi) const
{
    const double cos = std::cos(phi);
    const double sin = std::sin(phi);
    return {cos * x - sin * y, sin * x + cos * y};
}

bool vector2::is_inside(const rectangle& rect) const
{
    return x > rect.x && x < rect.x + rect.width && y > rect.y && y < rect.y + rect.height;
}

double distance(vector2 a, vector2 b)
{
    return (b - a).len();
}

bool covers(const rectangle& rect, vector2 point)
{
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}

std::string to_text(vector2 v)
{
    return fmt::format("({}, {})", to_text(v.x), to_text(v.y));
}

} // namespace city
