#pragma once

#include <cstdint>

namespace engine
{

/// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// From 0xRRGGBB and an alpha of 0 to 1.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f)
    {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                alpha};
    }
    static constexpr Color Lerp(Color a, Color b, float t)
    {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

} // namespace engine
