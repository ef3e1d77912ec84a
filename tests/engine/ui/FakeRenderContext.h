/*
 * Implements the render context without a screen, turning draw requests into a list that tests can
 * read. Creating a texture yields an object that knows only its size, and the last image given is
 * kept for inspection. Each draw call is stored together with the clip in force at that moment, so
 * later clip changes do not alter earlier entries. The members are public, so tests read and reset
 * them directly.
 */
#pragma once

#include "engine/render/RenderContext.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui_test
{

class FakeTexture : public engine::Texture
{
public:
    FakeTexture(int w, int h) : m_w(w), m_h(h) {}
    int Width() const override { return m_w; }
    int Height() const override { return m_h; }
    // Lets UpdateTexture change the size behind an existing handle, so everyone holding that
    // handle sees the new size.
    void Resize(int w, int h)
    {
        m_w = w;
        m_h = h;
    }

private:
    int m_w;
    int m_h;
};

/// One recorded call of the fake context.
struct DrawCall
{
    enum class Kind
    {
        Texture,
        Triangles,
        Fill,
    };
    Kind kind = Kind::Fill;
    // Points at the caller's texture without owning it, so it may be compared at any time but
    // followed only while a handle keeps the texture alive. It stays null for fills.
    const engine::Texture* texture = nullptr;
    engine::RectF dst; ///< DrawTexture and FillRect
    // Set for textures and fills. DrawTriangles leaves it at its default.
    engine::Color color;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    std::optional<engine::RectF> clip; ///< the clip in force
};

/// A render context that records what is drawn, for headless tests of overlays.
class FakeRenderContext : public engine::RenderContext
{
public:
    explicit FakeRenderContext(engine::Vec2 size = {1280.0f, 720.0f}) : size(size) {}

    engine::Vec2 OutputSize() const override { return size; }
    // Always returns a new texture, even for an empty image, and raises the counter, so tests can
    // tell a new texture from an updated one.
    engine::TextureHandle CreateTexture(const engine::Image& image) override
    {
        ++created;
        lastImage = image;
        return std::make_shared<FakeTexture>(image.width, image.height);
    }
    void UpdateTexture(const engine::TextureHandle& texture, const engine::Image& image) override
    {
        ++updated;
        lastImage = image;
        // The cast is unchecked: the handle must be non-null and come from this class's
        // CreateTexture.
        static_cast<FakeTexture*>(texture.get())->Resize(image.width, image.height);
    }
    // The source rectangle, rotation, pivot and flips are not recorded, so tests cannot check them
    // through this class.
    void DrawTexture(const engine::Texture& texture, const engine::RectF* /*src*/, const engine::RectF& dst,
                     float /*degrees*/, engine::Vec2 /*pivot*/, bool /*flipX*/, bool /*flipY*/,
                     engine::Color tint) override
    {
        DrawCall call;
        call.kind = DrawCall::Kind::Texture;
        call.texture = &texture;
        call.dst = dst;
        call.color = tint;
        call.clip = clip;
        calls.push_back(call);
    }
    void DrawTriangles(const engine::Texture* texture, std::span<const engine::Vertex> vertices,
                       std::span<const int> indices) override
    {
        DrawCall call;
        call.kind = DrawCall::Kind::Triangles;
        call.texture = texture;
        // Copies the data out of the spans, because the caller may reuse or free its buffers once
        // the call returns.
        call.vertices.assign(vertices.begin(), vertices.end());
        call.indices.assign(indices.begin(), indices.end());
        call.clip = clip;
        calls.push_back(call);
    }
    void FillRect(const engine::RectF& rect, engine::Color color) override
    {
        DrawCall call;
        call.kind = DrawCall::Kind::Fill;
        call.dst = rect;
        call.color = color;
        call.clip = clip;
        calls.push_back(call);
    }
    void SetClip(const engine::RectF* rect) override
    {
        // Copies the rectangle, so the caller's pointer need not outlive the call. Null removes
        // the clip, and either state lasts until the next SetClip.
        clip = rect ? std::optional<engine::RectF>(*rect) : std::nullopt;
    }

    engine::Vec2 size;
    // In drawing order, so the first entry lies furthest back. Nothing in this class empties the
    // list.
    std::vector<DrawCall> calls;
    std::optional<engine::RectF> clip;
    int created = 0;
    int updated = 0;
    engine::Image lastImage;
};

} // namespace ui_test
