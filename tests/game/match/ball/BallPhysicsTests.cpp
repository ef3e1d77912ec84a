#include "BallFixture.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "game/match/ball/BallFireTrail.h"

#include <cmath>
#include <ostream>

using ball_test::BallFixture;

namespace
{

/// A thin, heavy bar sweeping at the ball: relative to the ball it moves 3.6 m per step, further than the
/// ball's diameter and the bar's width together (2.8 m), so only a continuous sweep can see the
/// contact. From 9 m apart the centres are 1.8 m apart before the crossing step and -1.8 m after it.
class BallAgainstMovingBar : public BallFixture
{
protected:
    static constexpr float k_barWidth = 0.2f;
    static constexpr float k_speed = 180.0f; ///< m/s, for ball and bar alike, towards each other

    /// Fires the ball right at the bar coming left; returns the ball's x minus the bar's.
    float Sweep(engine::Rigidbody2D& ballBody)
    {
        engine::GameObject& bar = *world().Find("Bar");
        auto* barBody = bar.GetComponent<engine::Rigidbody2D>();
        ballBody.SetGravityScale(0.0f);
        ballBody.SetVelocity({k_speed, 0.0f});
        barBody->SetVelocity({-k_speed, 0.0f});
        Frames(6);
        return ballBody.Position().x - barBody->Position().x;
    }
    static void Bar(engine::Scene& scene)
    {
        engine::GameObject& bar = scene.CreateGameObject("Bar");
        bar.transform().SetPosition({9.0f, 0.0f});
        // A moving dynamic body, as a swinging leg is: kinematic and static ones are swept anyway.
        auto& barBody = bar.AddComponent<engine::Rigidbody2D>();
        barBody.SetGravityScale(0.0f);
        barBody.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        bar.AddComponent<engine::BoxCollider2D>(engine::Vec2{k_barWidth, 8.0f});
        barBody.SetMass(50.0f);
    }
};

TEST_F(BallAgainstMovingBar, FastBallBouncesOffAFastPostInsteadOfPassingThrough)
{
    Open({0.0f, 0.0f}, Bar);
    ball().SetEnabled(false); // no curve: the test is about the sweep
    EXPECT_LT(Sweep(body()), 0.0f) << "the ball stays on its side of the bar";
    EXPECT_LT(body().Velocity().x, 0.0f) << "and is thrown back";
}

TEST_F(BallAgainstMovingBar, ControlAnOrdinaryBodyOfTheBallsSizeTunnels)
{
    Open({0.0f, 0.0f}, Bar);
    engine::GameObject& plain = world().CreateGameObject("Plain");
    plain.transform().SetPosition({0.0f, 20.0f});
    auto& plainBody = plain.AddComponent<engine::Rigidbody2D>();
    plain.AddComponent<engine::CircleCollider2D>(tuning.bodies.ballRadius);
    world().Find("Bar")->transform().SetPosition({9.0f, 20.0f});
    m_ball.ball->SetActive(false);
    EXPECT_GT(Sweep(plainBody), 0.0f) << "without the bullet sweep the set-up lets a ball through";
}

TEST_F(BallFixture, SlowBallStillBouncesOffTheFrame)
{
    Open({0.0f, 5.0f},
         [](engine::Scene& scene) {
             StaticBox(scene, "Crossbar", {0.0f, -0.3f}, {8.0f, 0.6f});
         });
    ball().SetEnabled(false);
    body().SetGravityScale(0.0f);
    const float speed = 0.8f; // m/s, below the engine's default restitution threshold of 1 m/s
    ASSERT_LT(tuning.bodies.ballRestitutionThreshold, speed);
    body().SetVelocity({0.0f, -speed});
    Frames(5 * 120);
    EXPECT_GT(body().Velocity().y, 0.0f) << "it comes back up from the bar";
    EXPECT_NEAR(body().Velocity().y, speed * tuning.bodies.ballBounciness, 0.05f);
}

/// A closed room around the ball.
class BallInRoom : public BallFixture
{
protected:
    static constexpr float k_half = 20.0f;
    void OpenRoom()
    {
        Open({0.0f, 0.0f},
             [](engine::Scene& scene)
             {
                 StaticBox(scene, "Floor", {0.0f, -k_half - 1.0f}, {2.0f * k_half + 4.0f, 2.0f});
                 StaticBox(scene, "Ceiling", {0.0f, k_half + 1.0f}, {2.0f * k_half + 4.0f, 2.0f});
                 StaticBox(scene, "LeftWall", {-k_half - 1.0f, 0.0f}, {2.0f, 2.0f * k_half + 4.0f});
                 StaticBox(scene, "RightWall", {k_half + 1.0f, 0.0f}, {2.0f, 2.0f * k_half + 4.0f});
             });
    }
};

TEST_F(BallInRoom, ManyRandomImpulsesSpinsAndKindChangesLeaveEverythingFiniteAndInside)
{
    OpenRoom();
    engine::Random random(7);
    for (int frame = 0; frame < 3000; ++frame)
    {
        body().AddForce({random.Range(-60.0f, 60.0f), random.Range(-60.0f, 60.0f)},
                        engine::ForceMode2D::Impulse);
        body().AddTorque(random.Range(-40.0f, 40.0f), engine::ForceMode2D::Impulse);
        if (frame % 25 == 0)
        {
            ball().SetBonusBall(random.Range(0, 4));
        }
        Frames(1);
        const engine::Vec2 p = BallPosition();
        const engine::Vec2 v = body().Velocity();
        const float g = body().GravityScale();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) && std::isfinite(v.y) &&
                    std::isfinite(body().AngularVelocity()) && std::isfinite(g))
            << "frame " << frame;
        ASSERT_LT(std::abs(p.x), k_half) << "frame " << frame;
        ASSERT_LT(std::abs(p.y), k_half) << "frame " << frame;
        ASSERT_GE(g, -4.0f);
        ASSERT_LE(g, 3.5f);
    }
}

struct FireCase
{
    float speed;
    float strength;
};

void PrintTo(const FireCase& c, std::ostream* os)
{
    *os << c.speed << " m/s";
}

class BallFireTrailSpeed : public BallFixture, public ::testing::WithParamInterface<FireCase>
{
};

TEST_P(BallFireTrailSpeed, BurnsWithTheBallsSpeed)
{
    const FireCase& c = GetParam();
    Open({0.0f, 0.0f});
    world().time().SetTimeScale(0.0f);
    body().SetVelocity({c.speed * 0.6f, c.speed * 0.8f});
    Frames(1);
    auto* flames = m_ball.fireTrail->GetComponent<engine::ParticleSystem>();
    auto* trail = m_ball.fireTrail->GetComponent<game::BallFireTrail>();
    EXPECT_NEAR(flames->intensity, c.strength, 1e-4f);
    EXPECT_NEAR(flames->startSize.max, trail->minSize + (trail->maxSize - trail->minSize) * c.strength,
                1e-4f);
}

// Full strength at the tuned 25 m/s.
INSTANTIATE_TEST_SUITE_P(Speeds, BallFireTrailSpeed,
                         ::testing::Values(FireCase{0.0f, 0.0f}, FireCase{12.5f, 0.5f}, FireCase{25.0f, 1.0f},
                                           FireCase{60.0f, 1.0f}));

TEST_F(BallFixture, FireTrailLeavesFlamesBehindAMovingBall)
{
    Open({0.0f, 0.0f});
    ball().SetEnabled(false);
    body().SetGravityScale(0.0f);
    body().SetVelocity({30.0f, 0.0f});
    Frames(30);
    auto* flames = m_ball.fireTrail->GetComponent<engine::ParticleSystem>();
    ASSERT_GT(flames->ParticleCount(), 5);
    float behind = 0.0f;
    for (const auto& particle : flames->Particles())
    {
        behind += particle.position.x < BallPosition().x ? 1.0f : 0.0f;
    }
    EXPECT_GT(behind / static_cast<float>(flames->ParticleCount()), 0.9f);
}

} // namespace
