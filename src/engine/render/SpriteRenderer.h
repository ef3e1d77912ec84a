#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderContext.h"

#include <optional>

namespace engine
{

/// Draws a texture, or a solid quad of `color` when it has none, at its object's world
/// position, rotation and lossy scale (a negative scale mirrors).
class SpriteRenderer : public Drawable
{
public:
    static constexpr float k_defaultPixelsPerUnit = 100.0f;

    SpriteRenderer() = default;
    explicit SpriteRenderer(TextureHandle texture) : m_texture(std::move(texture)) {}

    /// Point of the sprite that sits on the object's position: 0 to 1 from the left and from
    /// the bottom; (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};
    /// Tint (straight alpha) multiplied with the texture, or the quad's colour.
    Color color;
    /// Mirror the sprite about its pivot.
    bool flipX = false;
    bool flipY = false;
    /// Texture pixels per world unit when the size is taken from the texture.
    float pixelsPerUnit = k_defaultPixelsPerUnit;

    const TextureHandle& GetTexture() const { return m_texture; }
    /// Null draws a solid quad of `color`.
    void SetTexture(TextureHandle texture) { m_texture = std::move(texture); }

    /// Size in world units before the object's scale: the one set, else the texture size over
    /// pixelsPerUnit, else 1 x 1.
    Vec2 Size() const;
    void SetSize(Vec2 worldUnits) { m_size = worldUnits; }
    /// Goes back to the texture's size.
    void ResetSize() { m_size.reset(); }

    void Draw(RenderContext& context, const Camera& camera) override;

private:
    TextureHandle m_texture;
    std::optional<Vec2> m_size;
};

} // namespace engine
