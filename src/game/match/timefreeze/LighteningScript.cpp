/*
 * Draws a jagged, animated bolt as a textured line from this object to a target. Initialize
 * divides the texture into a grid of frames and sets up the line renderer. LightningOn and
 * LightningOff switch run together with the renderer, and while run is set, each Update has Draw
 * rebuild the points and pick a frame.
 */
#include "game/match/timefreeze/LighteningScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/TexturedLineRenderer.h"

#include <cmath>
#include <stdexcept>

namespace game
{

namespace
{
// Drawn over the match, under the interface.
constexpr int k_boltSortingLayer = 2;
constexpr int k_boltOrder = 500;
} // namespace

LighteningScript::LighteningScript(engine::TexturedLineRenderer* line) : rend(line)
{
    if (!rend)
    {
        throw std::invalid_argument(
            "LighteningScript needs its line renderer: the level builder must hand it");
    }
}

void LighteningScript::Awake()
{
    Initialize();
}

void LighteningScript::OnEnable()
{
    SetRendererEnabled(true);
    Initialize();
}

void LighteningScript::OnDisable()
{
    SetRendererEnabled(false);
    run = false;
}

void LighteningScript::Initialize()
{
    frameCount = std::max(1, columns * rows);
    frameOffsets.resize(static_cast<std::size_t>(frameCount));
    for (int i = 0; i < frameCount; ++i)
    {
        const float c = static_cast<float>(columns);
        const float q = static_cast<float>(i) / c;
        // Column share and row of frame i, counted along the rows: with 4 columns and 2 rows,
        // frame 5 gives q = 1.25 and the offset 0.25, 0.5.
        frameOffsets[static_cast<std::size_t>(i)] = {q - std::floor(q),
                                                     std::floor(q) / static_cast<float>(rows)};
    }
    rend->uvScale = {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)};
    rend->sortingLayer = k_boltSortingLayer;
    rend->orderInLayer = k_boltOrder;
    SetRendererEnabled(false);
}

engine::Vec2 LighteningScript::FrameOffset(int index) const
{
    if (frameOffsets.empty())
    {
        return {};
    }
    const int n = static_cast<int>(frameOffsets.size());
    // The second modulo brings negative indices into range: with 8 frames, -1 becomes 7 and 8
    // becomes 0.
    return frameOffsets[static_cast<std::size_t>(((index % n) + n) % n)];
}

void LighteningScript::SetRendererEnabled(bool on)
{
    rend->SetEnabled(on);
}

bool LighteningScript::RendererEnabled() const
{
    return rend->Enabled();
}

void LighteningScript::LightningOn()
{
    run = true;
    SetRendererEnabled(true);
}

void LighteningScript::LightningOff()
{
    run = false;
    SetRendererEnabled(false);
}

void LighteningScript::Lightnin_OnOff()
{
    run = !run;
    SetRendererEnabled(!RendererEnabled());
}

void LighteningScript::Update()
{
    if (run)
    {
        Draw();
    }
}

void LighteningScript::Draw()
{
    frameIndex = frameCount > 0 ? (frameIndex + 1) % frameCount : 0;
    const int n = std::max(2, points);
    rend->points.resize(static_cast<std::size_t>(n));
    if (target)
    {
        // The sky end stands over the target, wherever the head ran to.
        transform().SetPosition({target->Position().x + skyOffsetX, transform().Position().y});
    }
    // Read after the move above, so the bolt starts from the new place; without a target both ends
    // coincide.
    const engine::Vec2 from = transform().Position();
    const engine::Vec2 to = target ? target->Position() : from;
    // With the distance-based choice, a bolt 6 units long with 10 points and a displacement of 0.5
    // strays by up to 0.3 per axis.
    const float m = distanceBasedDisplacement
                        ? (to - from).Length() * pointsDisplacement / static_cast<float>(n)
                        : pointsDisplacement;
    engine::Random& random = world().random();
    rend->points.front() = from;
    rend->points.back() = to;
    // The loop leaves out both ends, so the bolt stays attached however far the inner points
    // stray.
    for (int k = 1; k + 1 < n; ++k)
    {
        const float f = static_cast<float>(k) / static_cast<float>(n - 1);
        const engine::Vec2 straight = from + (to - from) * f;
        rend->points[static_cast<std::size_t>(k)] =
            straight + engine::Vec2{random.Range(-m, m), random.Range(-m, m)};
    }
    rend->startWidth = lineScale;
    rend->endWidth = lineScale;
    // FrameOffset wraps the index, so whatever the random range returns finds a frame.
    rend->uvOffset = FrameOffset(randomize ? random.Range(0, frameCount) : frameIndex);
}

} // namespace game
