#include "engine/app/ArtTextures.h"

#include "engine/art/ArtCache.h"
#include "engine/render/Renderer.h"

namespace engine
{

TextureHandle UploadArt(World& world, const art::ArtRequest& request)
{
    auto* renderer = world.Service<Renderer>();
    auto* cache = world.Service<art::ArtCache>();
    if (!renderer || !cache)
    {
        return nullptr;
    }
    return renderer->Upload(*cache->Get(request));
}

} // namespace engine
