#pragma once

#include <cstdint>
#include <vector>

namespace engine
{

/// A picture in memory: 32-bit pixels 0xAARRGGBB with premultiplied alpha (what cairo's ARGB32
/// surfaces hold, and what SDL_PIXELFORMAT_ARGB8888 textures take), rows top to bottom, no padding.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u)
    {
    }

    bool Empty() const { return width <= 0 || height <= 0; }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace engine
