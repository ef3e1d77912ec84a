#pragma once

// Shared by the painters' .cpp files only; cairo's types are forward-declared so that this header
// stays free of cairo's own.

#include "engine/core/Color.h"
#include "engine/core/Image.h"

#include <cstdint>
#include <string_view>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace engine::art::detail
{

/// Largest edge a painter accepts, in pixels.
constexpr int k_maxEdgePx = 4096;

/// Throws std::invalid_argument naming `who` and `what` unless 1 <= value <= k_maxEdgePx.
void CheckEdge(std::string_view who, std::string_view what, int value);
/// Throws std::invalid_argument naming `who` and `what` unless lo <= value <= hi.
void CheckRange(std::string_view who, std::string_view what, double value, double lo, double hi);
/// Throws std::invalid_argument naming `who` and `what` unless 0 <= value < count.
void CheckIndex(std::string_view who, std::string_view what, int value, int count);

/// A transparent ARGB32 cairo surface with its context; Finish() copies it into an Image.
class Canvas
{
public:
    /// Sizes must have passed CheckEdge; throws std::runtime_error when cairo cannot allocate.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* Cr() const { return m_cr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Flushes the drawing and copies the pixels row by row (cairo's stride may pad rows).
    Image Finish();

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
};

/// Copies the pixels of an ARGB32 image surface into an Image.
Image ImageFromSurface(cairo_surface_t* surface);
/// Mirrors an image left to right in place.
void FlipHorizontal(Image& image);

/// Small deterministic generator (splitmix64): the same seed gives the same pictures everywhere.
class Rng
{
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    /// Uniform in [0, count).
    int Below(int count)
    {
        return count <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(count));
    }

private:
    std::uint64_t m_state;
};

/// Mixes `value` into the running hash `seed`.
inline std::uint64_t HashMix(std::uint64_t seed, std::uint64_t value)
{
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return Rng(seed).Next();
}

// Colour helpers.
void SetColour(cairo_t* cr, Color c);
void SetColour(cairo_t* cr, Color c, float alpha);
/// Towards the highlight (amount > 0) or towards the outline colour (amount < 0), amount in -1..1.
Color Shade(Color c, float amount);

// Path helpers: each starts a new sub-path.
void CirclePath(cairo_t* cr, double cx, double cy, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotationDeg);

/// Fills the current path with a vertical gradient from `top` (at y0) to `bottom` (at y1), keeping it.
void FillVertical(cairo_t* cr, Color top, Color bottom, double y0, double y1);
/// Fills the current path with a radial gradient from `inner` at (cx, cy) to `outer` at radius r.
void FillRadial(cairo_t* cr, Color inner, Color outer, double cx, double cy, double r);
/// Strokes the current path in the outline colour with round joins, keeping it.
void StrokeOutline(cairo_t* cr, double width);
/// Outline width for an object whose reference size is `sizePx` (2 to 3 px for 720p sizes).
double OutlineWidth(double sizePx);

} // namespace engine::art::detail
