#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/Image.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine::art
{

/// Directions a cached head's eyes can look in (plus straight ahead for a zero vector).
inline constexpr int k_cachedLookDirections = 16;

/// Snaps a look direction to the nearest of k_cachedLookDirections unit vectors; a zero or
/// non-finite vector stays zero (straight ahead).
Vec2 SnapLookDir(Vec2 lookDir);

/// Paints each distinct request once and shares the picture afterwards. Heads are looked up with
/// their look direction snapped (SnapLookDir), so that eyes following the ball reuse a handful of
/// pictures. Thread-safe; a request is painted under the cache's lock, so two threads asking for
/// the same picture get the same one.
class ArtCache
{
public:
    /// The picture for `request`. Throws what the painter throws for a bad request; nothing is
    /// cached then.
    std::shared_ptr<const Image> Get(const ArtRequest& request);

    /// Pictures held.
    std::size_t Size() const;
    /// Pixel bytes held.
    std::size_t Bytes() const;
    /// Requests that were painted, and requests answered from the cache, since construction.
    int PaintCount() const;
    int HitCount() const;
    /// Forgets every picture (pictures handed out stay valid); the counters go on.
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::unordered_map<ArtRequest, std::shared_ptr<const Image>, ArtRequestHash> m_images;
    std::size_t m_bytes = 0;
    int m_paints = 0;
    int m_hits = 0;
};

} // namespace engine::art
