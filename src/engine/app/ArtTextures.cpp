#include "engine/app/ArtTextures.h"

#include "engine/art/ArtCache.h"
#include "engine/render/Renderer.h"

namespace engine
{

TextureHandle ArtTextures::Get(const art::ArtRequest& request)
{
    art::ArtRequest key = request;
    if (auto* head = std::get_if<art::HeadRequest>(&key))
    {
        head->lookDir = art::SnapLookDir(head->lookDir);
    }
    if (auto found = m_textures.find(key); found != m_textures.end())
    {
        ++m_hits;
        return found->second;
    }
    TextureHandle texture = m_renderer.Upload(art::Paint(key), [key] { return art::Paint(key); });
    ++m_paints;
    if (texture)
    {
        m_textures.emplace(std::move(key), texture);
    }
    return texture;
}

TextureHandle UploadArt(World& world, const art::ArtRequest& request)
{
    if (auto* textures = world.Service<ArtTextures>())
    {
        return textures->Get(request);
    }
    auto* renderer = world.Service<Renderer>();
    auto* cache = world.Service<art::ArtCache>();
    if (!renderer || !cache)
    {
        return nullptr;
    }
    return renderer->Upload(cache->Get(request));
}

} // namespace engine
