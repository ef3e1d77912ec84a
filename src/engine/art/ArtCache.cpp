/*
 * Looks up a picture by its request, with head directions snapped first, and paints and stores it
 * on a miss. One mutex guards the map and the counters.
 */
#include "engine/art/ArtCache.h"

#include <cmath>

namespace engine::art
{

Vec2 SnapLookDir(Vec2 lookDir)
{
    if (!std::isfinite(lookDir.x) || !std::isfinite(lookDir.y) || lookDir.SqrLength() < 1e-8f)
    {
        return {};
    }
    // Sixteen directions make steps of 22.5 degrees: 30 degrees is 1.33 steps, rounds to 1 and
    // comes back as 22.5.
    const float step = 360.0f / k_cachedLookDirections;
    float degrees = std::atan2(lookDir.y, lookDir.x) * k_radToDeg;
    float snapped = std::round(degrees / step) * step;
    return Rotate({1.0f, 0.0f}, snapped);
}

std::shared_ptr<const Image> ArtCache::Get(const ArtRequest& request)
{
    ArtRequest key = request;
    if (auto* head = std::get_if<HeadRequest>(&key))
    {
        head->lookDir = SnapLookDir(head->lookDir);
    }
    std::lock_guard lock(m_mutex);
    if (auto found = m_images.find(key); found != m_images.end())
    {
        ++m_hits;
        return found->second;
    }
    // Painted from the snapped key, not the request, so the picture matches every request that
    // shares it. A throw here leaves map and counters unchanged.
    auto image = std::make_shared<const Image>(Paint(key));
    ++m_paints;
    m_bytes += image->pixels.size() * sizeof(std::uint32_t);
    m_images.emplace(std::move(key), image);
    return image;
}

std::size_t ArtCache::Size() const
{
    std::lock_guard lock(m_mutex);
    return m_images.size();
}

std::size_t ArtCache::Bytes() const
{
    std::lock_guard lock(m_mutex);
    return m_bytes;
}

int ArtCache::PaintCount() const
{
    std::lock_guard lock(m_mutex);
    return m_paints;
}

int ArtCache::HitCount() const
{
    std::lock_guard lock(m_mutex);
    return m_hits;
}

void ArtCache::Clear()
{
    std::lock_guard lock(m_mutex);
    m_images.clear();
    m_bytes = 0;
}

} // namespace engine::art
