/*
 * Small vector arithmetic for 2D work, with degree and radian factors and a rotation built on
 * them. Vec2 operators return new values, and the compound forms are written in terms of the plain
 * ones, so each rule lives in one place.
 */
#pragma once

#include <cmath>

namespace engine
{

/// A 2D vector in world units (metres) or pixels, as the caller says.
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    constexpr Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr Vec2& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared distance, so a range of 5 is tested
    // against 25.
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const
    {
        float len = Length();
        // Lengths up to 1e-6 give the zero vector rather than a division by almost nothing; (3, 4)
        // has length 5 and becomes (0.6, 0.8).
        return len > 1e-6f ? *this / len : Vec2{};
    }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
};

constexpr Vec2 operator*(float s, Vec2 v)
{
    return v * s;
}

constexpr float k_degToRad = 3.14159265358979323846f / 180.0f;
constexpr float k_radToDeg = 180.0f / 3.14159265358979323846f;

/// Rotates `v` by `degrees` counter-clockwise.
inline Vec2 Rotate(Vec2 v, float degrees)
{
    // The standard trigonometric functions take radians. Turning (1, 0) by 90 degrees gives about
    // (0, 1).
    float r = degrees * k_degToRad;
    float c = std::cos(r);
    float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

} // namespace engine
