#include "BallFixture.h"
#include "engine/core/Time.h"

#include <cmath>
#include <ostream>
#include <set>

using ball_test::BallFixture;
using game::BallScript;

namespace
{

constexpr int k_clownBall = 1;

struct GravityCase
{
    const char* name;
    int kind;
    engine::Vec2 velocity;
    float angularVelocity; ///< degrees per second, counter-clockwise positive
    float expected;        ///< gravity scale, worked out by hand from the base gravity 1.6 and minV 3
};

void PrintTo(const GravityCase& c, std::ostream* os)
{
    *os << c.name;
}

class BallCurveGravity : public BallFixture, public ::testing::WithParamInterface<GravityCase>
{
};

// With the time scale at 0 no step moves the ball, so the frame sees exactly the velocity set.
TEST_P(BallCurveGravity, FrameSetsGravityScaleFromSpinAndHorizontalSpeed)
{
    const GravityCase& c = GetParam();
    Open({0.0f, 0.0f});
    ASSERT_FLOAT_EQ(ball().stGrav, 1.6f);
    ASSERT_FLOAT_EQ(ball().Tuning().minV, 3.0f);
    ball().SetBonusBall(c.kind);
    world().time().SetTimeScale(0.0f);
    body().SetVelocity(c.velocity);
    body().SetAngularVelocity(c.angularVelocity);
    Frames(1);
    EXPECT_NEAR(body().GravityScale(), c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BallCurveGravity,
    ::testing::Values(GravityCase{"NoSpinFliesWithBaseGravity", 0, {20.0f, 5.0f}, 0.0f, 1.6f},
                      GravityCase{"NoHorizontalSpeedFliesWithBaseGravity", 0, {0.0f, 10.0f}, -720.0f, 1.6f},
                      // 70 x 360 x 10^3 x 1e-8 = 0.252
                      GravityCase{"TopSpinFlyingRightDips", 0, {10.0f, 0.0f}, -360.0f, 1.852f},
                      GravityCase{"BackSpinFlyingRightFloats", 0, {10.0f, 0.0f}, 360.0f, 1.348f},
                      GravityCase{"TopSpinFlyingLeftDips", 0, {-10.0f, 0.0f}, 360.0f, 1.852f},
                      GravityCase{"BackSpinFlyingLeftFloats", 0, {-10.0f, 0.0f}, -360.0f, 1.348f},
                      // The curve would add 0.12 here, but the ball is below minV.
                      GravityCase{"SlowNormalBallKeepsBaseGravity", 0, {2.9f, 0.0f}, -7200.0f, 1.6f},
                      GravityCase{"SlowBeachBallKeepsBaseGravity", 2, {-2.9f, 0.0f}, 7200.0f, 1.6f},
                      // 70 x 10 x 40^3 x 1e-8 = 0.448, at 40 m/s and at any speed beyond.
                      GravityCase{"SpeedSaturatesAtMaxV", 0, {40.0f, 0.0f}, -10.0f, 2.048f},
                      GravityCase{"SpeedBeyondMaxVCurvesNoMore", 0, {80.0f, 0.0f}, -10.0f, 2.048f},
                      GravityCase{"NormalBallClampedAbove", 0, {30.0f, 0.0f}, -2000.0f, 3.5f},
                      GravityCase{"NormalBallClampedBelow", 0, {30.0f, 0.0f}, 2000.0f, 0.5f},
                      GravityCase{"RugbyBallClampedBelow", 3, {30.0f, 0.0f}, 2000.0f, 0.5f},
                      // The clown ball may rise: 1.6 - 70 x 200 x 30^3 x 1e-8 = -2.18.
                      GravityCase{"ClownBallMayRise", k_clownBall, {30.0f, 0.0f}, 200.0f, -2.18f},
                      GravityCase{"ClownBallClampedBelow", k_clownBall, {40.0f, 0.0f}, 5000.0f, -4.0f},
                      GravityCase{"ClownBallClampedAbove", k_clownBall, {40.0f, 0.0f}, -5000.0f, 3.5f},
                      // The clown ball has no minV rule: 70 x 10^5 x 2^3 x 1e-8 = 0.56.
                      GravityCase{"SlowClownBallStillCurves", k_clownBall, {2.0f, 0.0f}, -1.0e5f, 2.16f}),
    [](const auto& info) { return std::string(info.param.name); });

struct FlightCase
{
    const char* name;
    float vx;
    float angularVelocity;
    int bend; ///< -1 below the spinless path, +1 above it
};

void PrintTo(const FlightCase& c, std::ostream* os)
{
    *os << c.name;
}

class BallCurveFlight : public BallFixture, public ::testing::WithParamInterface<FlightCase>
{
protected:
    /// Height after `seconds` of free flight from the origin.
    float HeightAfter(float vx, float vy, float angularVelocity, float seconds)
    {
        ball().SetBonusBall(0);
        body().SetPosition({0.0f, 0.0f});
        body().SetVelocity({vx, vy});
        body().SetAngularVelocity(angularVelocity);
        body().SetGravityScale(ball().stGrav);
        Frames(static_cast<int>(seconds * 120.0f));
        return BallPosition().y;
    }
};

TEST_P(BallCurveFlight, SpinBendsThePathRelativeToTheSpinlessOne)
{
    const FlightCase& c = GetParam();
    Open({0.0f, 0.0f});
    constexpr float k_vy = 10.0f;
    constexpr float k_seconds = 1.0f;

    const float spinless = HeightAfter(c.vx, k_vy, 0.0f, k_seconds);
    const float g = 9.81f * ball().stGrav;
    EXPECT_NEAR(spinless, k_vy * k_seconds - 0.5f * g * k_seconds * k_seconds, 0.15f)
        << "without spin the ball flies a plain parabola of its base gravity";

    const float spun = HeightAfter(c.vx, k_vy, c.angularVelocity, k_seconds);
    EXPECT_GT((spun - spinless) * static_cast<float>(c.bend), 1.0f)
        << "spinless " << spinless << " m, spinning " << spun << " m";
}

INSTANTIATE_TEST_SUITE_P(Cases, BallCurveFlight,
                         ::testing::Values(FlightCase{"TopSpinRightDips", 20.0f, -1080.0f, -1},
                                           FlightCase{"BackSpinRightFloats", 20.0f, 1080.0f, +1},
                                           FlightCase{"TopSpinLeftDips", -20.0f, 1080.0f, -1},
                                           FlightCase{"BackSpinLeftFloats", -20.0f, -1080.0f, +1}),
                         [](const auto& info) { return std::string(info.param.name); });

class BallClownFlight : public BallFixture
{
};

TEST_F(BallClownFlight, CurveFactorIsRedrawnEveryHalfSecondWithinItsRangeAndGravityStaysInClownRange)
{
    Open({0.0f, 0.0f});
    ball().SetBonusBall(k_clownBall);
    std::set<float> factors;
    int changes = 0;
    float last = ball().randCoeff;
    for (int frame = 0; frame < 360; ++frame)
    {
        // Keep it flying fast and spinning so the factor shows in the gravity.
        body().SetVelocity({25.0f, 0.0f});
        body().SetAngularVelocity(-900.0f);
        Frames(1);
        const float k = ball().randCoeff;
        EXPECT_GE(k, 0.0f);
        EXPECT_LE(k, ball().Tuning().randCoeffMax);
        EXPECT_GE(body().GravityScale(), -4.0f);
        EXPECT_LE(body().GravityScale(), 3.5f);
        if (k != last)
        {
            ++changes;
            last = k;
        }
        factors.insert(k);
    }
    // 3 s at 120 frames per second: a draw on the first frame past each 0.5 s.
    EXPECT_GE(changes, 5);
    EXPECT_LE(changes, 6);
    EXPECT_GE(factors.size(), 5u);
}

TEST_F(BallClownFlight, OtherKindsKeepFactorOne)
{
    Open({0.0f, 0.0f});
    ball().SetBonusBall(k_clownBall);
    Frames(130);
    ASSERT_NE(ball().randCoeff, 1.0f) << "a clown draw was taken";
    ball().SetBonusBall(0);
    Frames(70);
    EXPECT_FLOAT_EQ(ball().randCoeff, 1.0f) << "the next draw after the switch gives 1";
    EXPECT_FALSE(ball().isRandTraectory);
}

} // namespace
