/*
 * Unpacks 32-bit pixels that hold alpha in the top byte, then red, green and blue, and builds the
 * image checks of the art tests on those extractors. The whole-image checks answer with a count or
 * a bool, so the calling test decides what to assert. Everything is inline, so several test
 * sources can include it without duplicate definitions.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace art_test
{

inline int Alpha(std::uint32_t p)
{
    return static_cast<int>(p >> 24);
}
inline int Red(std::uint32_t p)
{
    return static_cast<int>((p >> 16) & 0xff);
}
inline int Green(std::uint32_t p)
{
    return static_cast<int>((p >> 8) & 0xff);
}
inline int Blue(std::uint32_t p)
{
    return static_cast<int>(p & 0xff);
}
inline double Luminance(std::uint32_t p)
{
    // The weights add up to 1, so a grey pixel yields its own level: (150, 150, 150) gives 150.
    return 0.299 * Red(p) + 0.587 * Green(p) + 0.114 * Blue(p);
}

/// True if `p` is opaque and within `tolerance` of `c` in every channel.
inline bool Near(std::uint32_t p, engine::Color c, int tolerance)
{
    auto channel = [](float v)
    {
        // Rounds to the nearest level instead of truncating: 0.5 gives 127.5, which becomes 128.
        return static_cast<int>(std::lround(v * 255.0f));
    };
    return Alpha(p) == 255 && std::abs(Red(p) - channel(c.r)) <= tolerance &&
           std::abs(Green(p) - channel(c.g)) <= tolerance && std::abs(Blue(p) - channel(c.b)) <= tolerance;
}

inline int CountOpaque(const engine::Image& image)
{
    int n = 0;
    for (std::uint32_t p : image.pixels)
    {
        n += Alpha(p) == 255 ? 1 : 0;
    }
    return n;
}

// Unlike CountOpaque this includes partly transparent pixels: alpha 128 counts here but not there.
inline int CountVisible(const engine::Image& image)
{
    int n = 0;
    for (std::uint32_t p : image.pixels)
    {
        n += Alpha(p) > 0 ? 1 : 0;
    }
    return n;
}

/// True if `b` is `a` mirrored left to right, pixel for pixel.
inline bool IsMirror(const engine::Image& a, const engine::Image& b)
{
    // Must come first, because the loops below index both images with the dimensions of `a`.
    if (a.width != b.width || a.height != b.height)
    {
        return false;
    }
    for (int y = 0; y < a.height; ++y)
    {
        for (int x = 0; x < a.width; ++x)
        {
            if (a.At(x, y) != b.At(a.width - 1 - x, y))
            {
                return false;
            }
        }
    }
    return true;
}

/// Premultiplied ARGB: no colour channel may exceed alpha.
inline bool IsPremultiplied(const engine::Image& image)
{
    for (std::uint32_t p : image.pixels)
    {
        int a = Alpha(p);
        if (Red(p) > a || Green(p) > a || Blue(p) > a)
        {
            return false;
        }
    }
    return true;
}

} // namespace art_test
