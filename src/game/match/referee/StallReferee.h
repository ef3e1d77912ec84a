#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class GameObject;
class Rigidbody2D;
} // namespace engine

namespace game
{

class PlayerMovement;
class TimeManager;

/// The referee's drop ball when play stalls: while the ball is in play, a ball that stays within
/// `stillRadius` of one spot for `stallSeconds`, or the human's head touching an opponent's (either
/// one) and both staying within `stillRadius` that long, makes the referee drop the ball again
/// at the centre (PlayerMovement::RefereeDrop) and shows the drop text for `dropTextSeconds`.
class StallReferee final : public engine::Behaviour
{
public:
    /// Every link but the second opponent's is required; the constructor throws naming a missing one.
    struct Links
    {
        PlayerMovement* player = nullptr;
        TimeManager* clock = nullptr;
        engine::Rigidbody2D* ball = nullptr;
        engine::Rigidbody2D* head = nullptr;
        engine::Rigidbody2D* opponentHead = nullptr;
        /// Optional: the second opponent's head, counted while its object is active.
        engine::Rigidbody2D* secondOpponentHead = nullptr;
        /// Hidden until a drop; shown for `dropTextSeconds`.
        engine::GameObject* dropText = nullptr;
        /// m, the heads' radius, for when they touch.
        float headRadius = 0.0f;
    };

    StallReferee(const RefereeTuning& tuning, const Links& links);

    void Update() override;

    /// Drops since the level opened.
    int Drops() const { return m_drops; }

private:
    /// Seconds an object has stayed within `stillRadius` of `anchor`.
    struct Still
    {
        engine::Vec2 anchor;
        float seconds = 0.0f;
    };
    bool InPlay() const;
    void Track(Still& still, engine::Vec2 at, float dt) const;
    bool HeadsTouch(const engine::Rigidbody2D& other) const;
    /// The human's head and `other` touch, both still for the stall time.
    bool Wedged(const engine::Rigidbody2D& other, const Still& otherStill) const;
    void Drop();

    RefereeTuning m_tuning;
    Links m_links;
    Still m_ball;
    Still m_head;
    Still m_opponent;
    Still m_secondOpponent;
    float m_textLeft = 0.0f;
    int m_drops = 0;
};

} // namespace game
