/*
 * Keeps one texture per distinct art request, and falls back to a plain upload where the World has
 * no ArtTextures service. Get looks the request up and, on a miss, uploads it together with a
 * function that can paint it again; a headless renderer gets just the size and that function.
 */
#include "engine/app/ArtTextures.h"

#include "engine/art/ArtCache.h"
#include "engine/render/Renderer.h"

#include <stdexcept>
#include <string>

namespace engine
{

namespace
{
/// The painters' largest side in pixels.
constexpr int k_largestSide = 4096;
} // namespace

TextureHandle ArtTextures::Get(const art::ArtRequest& request)
{
    art::ArtRequest key = request;
    if (auto* head = std::get_if<art::HeadRequest>(&key))
    {
        // Snapping before the lookup lets nearly equal directions share one texture.
        head->lookDir = art::SnapLookDir(head->lookDir);
    }
    if (auto found = m_textures.find(key); found != m_textures.end())
    {
        ++m_hits;
        return found->second;
    }
    TextureHandle texture;
    if (m_renderer.Headless())
    {
        // Few frames or none are drawn: paint on the first draw, if any.
        const art::PaintedSize size = art::SizeOf(key);
        if (size.width < 1 || size.height < 1 || size.width > k_largestSide || size.height > k_largestSide)
        {
            throw std::invalid_argument("art request of " + std::to_string(size.width) + "x" +
                                        std::to_string(size.height) + " px: each side must be 1 to " +
                                        std::to_string(k_largestSide));
        }
        texture = m_renderer.UploadDeferred(size.width, size.height, [key] { return art::Paint(key); });
    }
    else
    {
        texture = m_renderer.Upload(art::Paint(key), [key] { return art::Paint(key); });
    }
    ++m_paints;
    if (texture)
    {
        // A 512 x 256 texture adds 524,288 bytes.
        m_bytes +=
            static_cast<std::size_t>(texture->Width()) * static_cast<std::size_t>(texture->Height()) * 4;
        // The paint function holds its own copy of the key, so the key can be moved here. A null
        // texture is not stored, and the next Get tries again.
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
