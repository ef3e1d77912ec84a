#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>

namespace engine
{

/// A rectangle in pixels (x right, y down) or world units, as the caller says.
struct RectF
{
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

/// A texture owned by the renderer. Handles stay valid across render-target resets (the
/// renderer re-uploads from the kept image).
class Texture
{
public:
    virtual ~Texture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
using TextureHandle = std::shared_ptr<Texture>;

/// One vertex of DrawTriangles: position in output pixels, colour, texture coordinates 0 to 1.
struct Vertex
{
    Vec2 position;
    Color color;
    Vec2 uv;
};

/// What overlays (the interface canvas, the debug console) draw with, in output pixels.
/// Only valid inside IRenderOverlay::Draw.
class RenderContext
{
public:
    virtual ~RenderContext() = default;
    /// Size of the output in pixels (the window's drawable size, high-DPI aware).
    virtual Vec2 OutputSize() const = 0;
    /// Uploads an image as a new texture (its pixels are copied for restores).
    virtual TextureHandle CreateTexture(const Image& image) = 0;
    /// Uploads an image as a new texture that shares `image` for restores instead of a copy.
    virtual TextureHandle CreateSharedTexture(std::shared_ptr<const Image> image)
    {
        return image ? CreateTexture(*image) : nullptr;
    }
    /// Replaces the pixels of a texture (sizes may differ).
    virtual void UpdateTexture(const TextureHandle& texture, const Image& image) = 0;
    /// Draws `src` of `texture` (all of it when null) into `dst`, rotated by `degrees` clockwise
    /// on screen about `pivot` (pixels from dst's top-left), tinted by `tint` (alpha included).
    virtual void DrawTexture(const Texture& texture, const RectF* src, const RectF& dst, float degrees = 0.0f,
                             Vec2 pivot = {}, bool flipX = false, bool flipY = false,
                             Color tint = Color{}) = 0;
    /// Draws triangles; `texture` null draws plain colours. Indices refer to `vertices`.
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    virtual void FillRect(const RectF& rect, Color color) = 0;
    /// Clips later draws to `rect`; null clears the clip.
    virtual void SetClip(const RectF* rect) = 0;
};

/// Something drawn over the world, after the sprites, in ascending OverlayOrder().
class IRenderOverlay
{
public:
    virtual ~IRenderOverlay() = default;
    virtual int OverlayOrder() const { return 0; }
    virtual void Draw(RenderContext& context) = 0;
};

} // namespace engine
