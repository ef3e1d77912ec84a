#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

#include <cstdint>

namespace engine
{
class Rigidbody2D;
}

namespace game
{

class PlayerMovement;

/// A simple, fair player for the human's head, used by the simulation and the soak runs: it sees
/// what a player sees (where the head, the ball and the goals are, how the ball moves) and presses
/// the head's buttons. It chases the ball, gets between the ball and its own goal, runs the ball
/// towards the left goal and kicks it when it is in reach, and jumps for balls in the air. It decides
/// a few times a second, with a little random delay, as a person would.
class Autopilot final : public engine::Behaviour
{
public:
    struct Setup
    {
        std::uint32_t seed = 1;
        /// s between decisions, and the most the random reaction delay adds to it.
        float decisionPeriod = 0.08f;
        float reactionJitter = 0.06f;
        /// Head and ball radii (m), as the match tuning gives them.
        float headRadius = 2.6f;
        float ballRadius = 1.3f;
        /// y of the pitch's top (m): the ball rolls at this plus its radius.
        float groundTop = -14.8f;
    };

    /// The buttons the autopilot holds after a decision.
    struct Presses
    {
        bool left = false;
        bool right = false;
        bool jump = false;
        bool kick = false;
    };

    /// What the autopilot sees when it decides, and what its head can do: a player learns how fast
    /// and how high the head goes, so a better head is played as well as a plain one. The defaults
    /// are the plain head's (skills 100, no upgrades) and the ball's base gravity.
    struct View
    {
        engine::Vec2 head;
        engine::Vec2 ball;
        engine::Vec2 ballVelocity;
        /// m/s: running speed and take-off speed of a jump.
        float runSpeed = 14.0f;
        float jumpSpeed = 24.0f;
        /// m/s² downwards, each body's gravity scale included.
        float headGravity = 39.24f;
        float ballGravity = 15.7f;
    };

    /// Where a jump taken now first brings the head against the ball, within the head's flight,
    /// running in `run` (-1 left, +1 right, 0 straight up). The ball flies freely and rolls once
    /// it is down.
    struct Meeting
    {
        bool meets = false;
        /// s after the take-off.
        float time = 0.0f;
        /// Ball centre minus head centre at the meeting.
        engine::Vec2 offset;
        /// Where the ball's centre is then.
        engine::Vec2 ball;
    };
    static Meeting JumpMeeting(const Setup& setup, const View& view, float run);

    Autopilot() : Autopilot(Setup{}) {}
    explicit Autopilot(Setup setup) : m_setup(setup), m_random(setup.seed) {}

    void Update() override;
    void OnDisable() override;

    /// The decision rule, on its own so that it can be checked without a scene.
    static Presses Decide(const Setup& setup, const View& view);

    PlayerMovement* player = nullptr;
    engine::Rigidbody2D* ball = nullptr;

    const Presses& Held() const { return m_held; }

private:
    void Apply(const Presses& wanted);
    void ReleaseAll();

    Setup m_setup;
    engine::Random m_random;
    Presses m_held;
    float m_untilDecision = 0.0f;
};

} // namespace game
