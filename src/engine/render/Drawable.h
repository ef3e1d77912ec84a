#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{

class Camera;
class RenderContext;
class Renderer;

/// Base of what the renderer draws in the world (sprites, lines, particles). While active and
/// enabled it is registered with the World's Renderer service; the renderer draws drawables
/// in ascending sorting layer, then order in layer, then creation order.
class Drawable : public Behaviour
{
public:
    /// Lower layers are drawn first (further back).
    int sortingLayer = 0;
    /// Within a layer, lower orders are drawn first.
    int orderInLayer = 0;

    /// Draws into `context` (output pixels) as `camera` sees the world. Called by the renderer.
    virtual void Draw(RenderContext& context, const Camera& camera) = 0;

    /// The renderer this drawable is registered with, or null.
    Renderer* renderer() const { return m_renderer; }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Renderer;
    Renderer* m_renderer = nullptr;
};

} // namespace engine
