#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"

#include <functional>
#include <optional>

namespace engine
{
class World;
} // namespace engine

namespace game
{

/// A picture painted the first time it is asked for and kept from then on: a level holds many
/// large pictures (eighteen stadiums, six stands) of which it shows one or two. A picture made
/// from an art request is the run's shared texture of that request (engine::UploadArt), so the
/// next level load shows it without painting it again; one from a painter is this object's own.
class PaintedSprite
{
public:
    using Painter = std::function<engine::Image()>;

    PaintedSprite() = default;
    explicit PaintedSprite(Painter paint) : m_paint(std::move(paint)) {}
    explicit PaintedSprite(engine::art::ArtRequest request) : m_request(std::move(request)) {}

    /// The texture, painted and uploaded to the World's renderer on the first call that finds one.
    /// Null without a picture or a renderer (a bare World in a test); nothing is painted then. A
    /// painter that throws is let through and tried again on the next call.
    engine::TextureHandle Get(engine::World& world);
    /// Whether the picture was painted.
    bool Painted() const { return m_painted; }

private:
    Painter m_paint;
    std::optional<engine::art::ArtRequest> m_request;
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
