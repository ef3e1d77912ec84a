#pragma once

#include "engine/core/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine::ui
{

/// How much of an Image shows as its fill amount goes from 0 to 1.
enum class FillMethod
{
    None,       ///< all of it
    Horizontal, ///< a strip growing from the origin side (Left or Right)
    Vertical,   ///< a strip growing from the origin side (Top or Bottom)
    Radial360,  ///< a sweep about the centre starting at the origin side's middle
};

enum class FillOrigin
{
    Left,
    Right,
    Top,
    Bottom,
};

/// A picture (a shared engine::Image uploaded once, or a texture) or, without one, a solid
/// rectangle in its colour; stretched over its node's rectangle and tinted by its colour.
class Image : public Graphic
{
public:
    Image() : Graphic(true) {}

    /// The picture; the canvas system uploads it once and shares the texture between widgets
    /// showing the same image. Null shows the solid colour.
    void SetSprite(std::shared_ptr<const engine::Image> sprite);
    const std::shared_ptr<const engine::Image>& Sprite() const { return m_sprite; }
    /// A texture made elsewhere; takes the place of the sprite.
    void SetTexture(TextureHandle texture);

    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    float FillAmount() const { return m_fillAmount; }
    /// 0 to 1; clamped.
    void SetFillAmount(float amount);
    FillOrigin GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = origin; }
    /// Radial sweep direction on screen.
    bool FillClockwise() const { return m_clockwise; }
    void SetFillClockwise(bool clockwise) { m_clockwise = clockwise; }

    void Draw(const GraphicDrawArgs& args) override;

private:
    std::shared_ptr<const engine::Image> m_sprite;
    TextureHandle m_texture;
    FillMethod m_fillMethod = FillMethod::None;
    FillOrigin m_fillOrigin = FillOrigin::Left;
    float m_fillAmount = 1.0f;
    bool m_clockwise = true;
};

} // namespace engine::ui
