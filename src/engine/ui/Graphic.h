#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/RenderContext.h"

namespace engine::ui
{

class CanvasSystem;

/// What a graphic draws with: the context, its system and where it sits on the output.
struct GraphicDrawArgs
{
    RenderContext& context;
    CanvasSystem& system;
    RectF pixelRect; ///< the node's rectangle in output pixels
    Vec2 pixelScale; ///< output pixels per local canvas unit (canvas scale times the local scales)
};

/// Base of the widgets that draw (Image, Text). Drawn by the CanvasSystem while enabled and
/// active, in hierarchy order; a raycast target takes pointer hits for itself and its parents.
class Graphic : public Behaviour
{
public:
    /// Colour with straight alpha; multiplied into the texture's pixels.
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    /// Keeps the colour and sets its alpha, 0 to 1.
    void SetAlpha(float alpha) { m_color.a = alpha; }

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    /// Tint set by a Button for its state (normal, pressed, disabled); multiplies the colour.
    Color StateTint() const { return m_stateTint; }
    void SetStateTint(Color tint) { m_stateTint = tint; }

    /// Draws into `args.context`; only called from CanvasSystem::Draw.
    virtual void Draw(const GraphicDrawArgs& args) = 0;

protected:
    explicit Graphic(bool raycastTarget) : m_raycastTarget(raycastTarget) {}
    /// The colour times the state tint.
    Color TintedColor() const
    {
        return {m_color.r * m_stateTint.r, m_color.g * m_stateTint.g, m_color.b * m_stateTint.b,
                m_color.a * m_stateTint.a};
    }

private:
    Color m_color;
    Color m_stateTint;
    bool m_raycastTarget;
};

} // namespace engine::ui
