#pragma once

#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace city {

/// x grows to the right and y upward, so (x, y) is the lower left corner.
struct rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const rectangle&) const = default;
};

/// A point, an offset or a size. Arithmetic is component-wise; a number stands for both components.
struct vector2 {
    double x = 0;
    double y = 0;

    constexpr vector2() = default;
    constexpr vector2(double x, double y) : x(x), y(y) {}
    constexpr explicit vector2(const rectangle& corner) : x(corner.x), y(corner.y) {}

    double lenSq() const { return dot(*this); }
    double len() const { return std::sqrt(lenSq()); }
    double dot(vector2 v) const { return x * v.x + y * v.y; }
    double cross(vector2 v) const { return x * v.y - y * v.x; }
    vector2 perpendicular() const { return {-y, x}; }
    std::array<double, 2> to_array() const { return {x, y}; }
    std::pair<double, double> unpack() const { return {x, y}; }

    /// The zero vector has no direction: it normalises to itself, and a projection onto it is zero.
    vector2 normalized() const;
    vector2 projectOn(vector2 v) const;
    vector2 rotated(double phi) const;
    vector2& normalize() { return *this = normalized(); }
    vector2& rotate(double phi) { return *this = rotated(phi); }

    /// Strictly inside: a point on an edge is outside.
    bool is_inside(const rectangle& rect) const;

    bool operator==(const vector2&) const = default;
};

// clang-format off
constexpr vector2 operator+(vector2 a, vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr vector2 operator-(vector2 a, vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr vector2 operator*(vector2 a, vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr vector2 operator/(vector2 a, vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr vector2 operator+(vector2 a, double n) { return a + vector2(n, n); }
constexpr vector2 operator-(vector2 a, double n) { return a - vector2(n, n); }
constexpr vector2 operator*(vector2 a, double n) { return a * vector2(n, n); }
constexpr vector2 operator/(vector2 a, double n) { return a / vector2(n, n); }
constexpr vector2 operator+(double n, vector2 b) { return vector2(n, n) + b; }
constexpr vector2 operator-(double n, vector2 b) { return vector2(n, n) - b; }
constexpr vector2 operator*(double n, vector2 b) { return vector2(n, n) * b; }
constexpr vector2 operator/(double n, vector2 b) { return vector2(n, n) / b; }

// `<` is lexicographic and `<=` asks both components, so `<=` is not the same as "`<` or `==`".
constexpr bool operator<(vector2 a, vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); }
constexpr bool operator<=(vector2 a, vector2 b) { return a.x <= b.x && a.y <= b.y; }
constexpr bool operator>(vector2 a, vector2 b) { return b < a; }
constexpr bool operator>=(vector2 a, vector2 b) { return b <= a; }

constexpr vector2 size_of(const rectangle& rect) { return {rect.width, rect.height}; }
constexpr vector2 center_of(const rectangle& rect) { return vector2(rect) + size_of(rect) / 2; }
// clang-format on

double distance(vector2 a, vector2 b);

/// The lower and left edges are inside, the other two outside, so that neighbours never share a point.
bool covers(const rectangle& rect, vector2 point);

std::string to_text(vector2 v);

/// A colour, held as shares of 1. It is made only by name, from bytes or from shares, so that the one can never be
/// taken for the other; made without either it is opaque white.
struct rgba {
    double r = 1;
    double g = 1;
    double b = 1;
    double a = 1;

    constexpr rgba() = default;

    static constexpr rgba from_bytes(double r, double g, double b, double a = 255)
    {
        return {r / 255, g / 255, b / 255, a / 255};
    }

    static constexpr rgba from_shares(double r, double g, double b, double a = 1) { return {r, g, b, a}; }

    bool operator==(const rgba&) const = default;

private:
    constexpr rgba(double red, double green, double blue, double alpha) : r(red), g(green), b(blue), a(alpha) {}
};

} // namespace city
