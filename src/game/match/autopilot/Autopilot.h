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
    };

    /// The buttons the autopilot holds after a decision.
    struct Presses
    {
        bool left = false;
        bool right = false;
        bool jump = false;
        bool kick = false;
    };

    /// What the autopilot sees when it decides.
    struct View
    {
        engine::Vec2 head;
        engine::Vec2 ball;
        engine::Vec2 ballVelocity;
    };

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
