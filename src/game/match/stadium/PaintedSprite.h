#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>

namespace engine
{
class World;
} // namespace engine

namespace game
{

/// A picture painted the first time it is asked for and kept from then on: a level holds many
/// large pictures (eighteen stadiums, six stands) of which it shows one or two.
class PaintedSprite
{
public:
    using Painter = std::function<engine::Image()>;

    PaintedSprite() = default;
    explicit PaintedSprite(Painter paint) : m_paint(std::move(paint)) {}

    /// The texture, painted and uploaded to the World's renderer on the first call that finds one.
    /// Null without a painter or a renderer (a bare World in a test); nothing is painted then. A
    /// painter that throws is let through and tried again on the next call.
    engine::TextureHandle Get(engine::World& world);
    /// Whether the picture was painted.
    bool Painted() const { return m_painted; }

private:
    Painter m_paint;
    engine::TextureHandle m_texture;
    bool m_painted = false;
};

/// Gives its object's sprite renderer the picture when the object is first shown.
class PaintOnShow final : public engine::Behaviour
{
public:
    PaintOnShow(engine::SpriteRenderer& target, PaintedSprite picture)
        : m_target(&target), m_picture(std::move(picture))
    {
    }

    void OnEnable() override;
    const PaintedSprite& Picture() const { return m_picture; }

private:
    engine::Ref<engine::SpriteRenderer> m_target;
    PaintedSprite m_picture;
};

} // namespace game
