/*
 * Delays the making of a picture until its object is first enabled, then keeps the texture for
 * later calls.
 */
#include "game/match/stadium/PaintedSprite.h"

#include "engine/app/ArtTextures.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace game
{

engine::TextureHandle PaintedSprite::Get(engine::World& world)
{
    if (m_painted || (!m_paint && !m_request))
    {
        return m_texture;
    }
    auto* renderer = world.Service<engine::Renderer>();
    if (!renderer)
    {
        return nullptr;
    }
    // A request wins over a painter.
    m_texture = m_request ? engine::UploadArt(world, *m_request) : renderer->Upload(m_paint());
    m_painted = true;
    return m_texture;
}

void PaintOnShow::OnEnable()
{
    engine::SpriteRenderer* target = m_target.Get();
    // A texture already set stays, so enabling the object again asks for nothing.
    if (target && !target->GetTexture())
    {
        target->SetTexture(m_picture.Get(world()));
    }
}

} // namespace game
