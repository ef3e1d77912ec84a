#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"
#include "game/content/MatchTuning.h"

#include <array>
#include <vector>

namespace engine
{
class CircleCollider2D;
class LineRenderer;
class PolygonCollider2D;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

namespace game
{

class Scripts;

/// One ball kind as the scene sets it up: its tuning and its picture.
struct BonusBallEntry : BonusBall
{
    engine::TextureHandle _spr; ///< null keeps the sprite's texture
};

/// The ball: its curving flight (spin changes its gravity scale every frame), its trail of the
/// last ten positions, and its four kinds that the bonuses switch between with SetBonusBall.
/// The references below are set by the scene's builder; empty ones are taken from the ball's own
/// object (body, circle and polygon colliders, sprite in its children) and from the scene (hub).
class BallScript final : public engine::Behaviour
{
public:
    /// m/s; the horizontal speed the curve uses saturates here.
    static constexpr float k_maxV = 40.0f;
    /// Curve strength.
    static constexpr float k_rotV = 70.0f;
    /// Brings the curve term (degrees per second times a speed cubed) to a gravity scale.
    static constexpr float k_curveUnit = 1.0e-8f;
    /// Gravity scale range of the normal, beach and rugby balls, and of the clown ball, which may rise.
    static constexpr float k_minGravity = 0.5f;
    static constexpr float k_minGravityClown = -4.0f;
    static constexpr float k_maxGravity = 3.5f;
    /// s between draws of the clown ball's curve factor, drawn in [0, k_randCoeffMax].
    static constexpr float k_randPeriod = 0.5f;
    static constexpr float k_randCoeffMax = 3.0f;
    /// Positions the trail remembers, newest first.
    static constexpr int k_tailLength = 10;
    /// s before the restart's second delay at which the trail is hidden.
    static constexpr float k_tailHideLead = 0.1f;

    struct Setup
    {
        BallScriptTuning tuning;
        /// One picture per kind, in kind order; missing or null entries keep the sprite's texture.
        std::vector<engine::TextureHandle> sprites;
        BonusBall_0 startKind = BonusBall_0::SimpleBall;
    };

    BallScript() : BallScript(Setup{}) {}
    explicit BallScript(Setup setup);

    /// Reads the base gravity, fills the trail with the ball's position and applies the starting
    /// kind's picture, mass, angular drag and colliders.
    void Awake() override;
    /// The curving flight.
    void Update() override;
    /// The trail, while the match runs.
    void FixedUpdate() override;

    /// Makes the ball the kind at `index` of `_bonusBalls`: picture, mass, angular drag, the ground
    /// detector's air drag, then colliders and erratic flight by kind. An index outside the list
    /// is logged and ignored.
    void SetBonusBall(int index);

    std::vector<BonusBallEntry> _bonusBalls;
    engine::SpriteRenderer* sprRend_Ball = nullptr;
    engine::Rigidbody2D* _rb = nullptr;
    engine::CircleCollider2D* _col = nullptr;
    engine::PolygonCollider2D* _colRugby = nullptr;
    /// The trail line; its points are world positions.
    engine::LineRenderer* lineRend = nullptr;
    Scripts* scr = nullptr;

    float minV = 0.0f;
    float maxV = 0.0f;
    float rotV = 0.0f;
    float minGravity = k_minGravity;
    float maxGravity = k_maxGravity;
    int tailPeriod = 1;
    engine::Color stCol;
    engine::Color endCol;
    float stGrav = 1.0f;
    std::array<engine::Vec2, k_tailLength> tailPoints{};
    float randCoeff = 1.0f;
    float randTim = 0.0f;
    bool isRandTraectory = false;
    BonusBall_0 _currBonBall = BonusBall_0::SimpleBall;

private:
    void ApplyKind(const BonusBallEntry& entry);
    void SetTailColours(engine::Color start, engine::Color end);

    long long m_stepCount = 0;
    bool m_tailHidden = false;
};

} // namespace game
