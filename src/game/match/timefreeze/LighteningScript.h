#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

#include <vector>

namespace engine
{
class TexturedLineRenderer;
class Transform;
} // namespace engine

namespace game
{

/// The lightning bolt from the sky to a head struck by the lightning pickup: a jagged line from
/// this object (above the pitch; it moves over the target) to the target, textured with one frame
/// of a `columns` x `rows` sprite sheet that changes every frame. The bonus manager sets `target`,
/// keeps `run` set while the bolt is due, shows the line after a moment and switches it off.
class LighteningScript final : public engine::Behaviour
{
public:
    /// `rend`: the bolt's line, on this object; required. Its texture is the sheet.
    explicit LighteningScript(engine::TexturedLineRenderer* rend);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// run and the renderer on; off; both toggled.
    void LightningOn();
    void LightningOff();
    void Lightnin_OnOff();
    /// Frame count and offsets from the sheet's layout; the renderer off.
    void Initialize();
    void SetRendererEnabled(bool on);
    bool RendererEnabled() const;

    /// Draws the bolt once: the points, then the sheet frame.
    void Draw();

    /// Texture offset (0 to 1, v from the top) of sheet frame `index`.
    engine::Vec2 FrameOffset(int index) const;

    engine::Transform* target = nullptr;
    int columns = 2;
    int rows = 8;
    float framesPerSecond = 10.0f;
    bool randomize = false;
    int points = 5;
    float pointsDisplacement = 0.1f;
    float lineScale = 1.0f;
    bool distanceBasedDisplacement = true;
    bool zDisplacement = false;
    bool run = false;
    engine::TexturedLineRenderer* rend = nullptr;
    /// m above the target's x at which the bolt starts, sideways.
    float skyOffsetX = -2.0f;

    int frameIndex = 0;
    int frameCount = 0;
    std::vector<engine::Vec2> frameOffsets;
};

} // namespace game
