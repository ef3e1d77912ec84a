#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/World.h"
#include "engine/render/RenderContext.h"

#include <cstddef>
#include <unordered_map>

namespace engine
{

class Renderer;

/// The textures of painted pictures, one per distinct request for the whole run: a picture is
/// painted and uploaded the first time it is asked for and shared from then on (every level load
/// asks for the same skies, stands and heads again). The texture is the only copy of the picture
/// in memory: the renderer repaints the request to restore it after a device reset. Heads are
/// keyed with their look direction snapped as the art cache snaps it. With a headless renderer a
/// texture is painted only when it is first drawn (a simulation draws nothing). Main thread only.
class ArtTextures
{
public:
    explicit ArtTextures(Renderer& renderer) : m_renderer(renderer) {}

    /// The texture for `request`; a bad request throws as its painter does (headless: a bad size
    /// throws at once, other faults are logged when it is drawn), and nothing is kept.
    TextureHandle Get(const art::ArtRequest& request);

    /// Textures held, and their pixel bytes (4 a pixel).
    std::size_t Size() const { return m_textures.size(); }
    std::size_t Bytes() const { return m_bytes; }
    /// Requests painted, and requests answered with a texture already made, since construction.
    int PaintCount() const { return m_paints; }
    int HitCount() const { return m_hits; }

private:
    Renderer& m_renderer;
    std::unordered_map<art::ArtRequest, TextureHandle, art::ArtRequestHash> m_textures;
    std::size_t m_bytes = 0;
    int m_paints = 0;
    int m_hits = 0;
};

/// The World's ArtTextures texture for `request`; without that service, painted through the
/// World's art cache and uploaded anew. Null when there is no renderer (a bare World in a test);
/// a bad request throws as the painters do.
TextureHandle UploadArt(World& world, const art::ArtRequest& request);

} // namespace engine
