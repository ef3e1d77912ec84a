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
    /// Brings the curve term (degrees per second times a speed cubed) to a gravity scale.
    static constexpr float k_curveUnit = 1.0e-8f;
    /// Positions the trail remembers, newest first.
    static constexpr int k_tailLength = 10;

    struct Setup
    {
        /// The content's tuning, which must outlive the ball; null: all zero.
        const BallScriptTuning* tuning = nullptr;
        /// The human's tuning, for the restart's timing; null: all zero.
        const PlayerMovementTuning* restart = nullptr;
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

    /// The ball's tuning as the content holds it.
    const BallScriptTuning& Tuning() const { return m_tuning; }

    /// The gravity scale range of the current kind.
    float minGravity = 0.0f;
    float maxGravity = 0.0f;
    float stGrav = 1.0f;
    std::array<engine::Vec2, k_tailLength> tailPoints{};
    float randCoeff = 1.0f;
    float randTim = 0.0f;
    bool isRandTraectory = false;
    BonusBall_0 _currBonBall = BonusBall_0::SimpleBall;

private:
    void ApplyKind(const BonusBallEntry& entry);
    void SetTailColours(engine::Color start, engine::Color end);

    const BallScriptTuning& m_tuning;
    const PlayerMovementTuning& m_restart;
    long long m_stepCount = 0;
    bool m_tailHidden = false;
};

} // namespace game
