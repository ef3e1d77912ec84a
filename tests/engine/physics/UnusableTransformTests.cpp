#include "PhysicsFixture.h"

#include <cmath>
#include <limits>
#include <string>

// A zero or not-finite scale or pose never reaches the simulation: the collider is kept out with
// one error naming it, and taken in once its transform is usable; bodies and hinges refuse values
// that are not finite. One NaN inside Box2D spreads to every body it touches.
using namespace engine;
using physics_test::PhysicsTest;

namespace
{

constexpr float k_nan = std::numeric_limits<float>::quiet_NaN();
constexpr float k_inf = std::numeric_limits<float>::infinity();

struct UnusableCase
{
    const char* name;
    Vec2 scale;
    Vec2 position;
};

class UnusableTransform : public PhysicsTest, public ::testing::WithParamInterface<UnusableCase>
{
protected:
    static int Errors(const ScopedLogCapture& capture, const std::string& text)
    {
        int n = 0;
        for (const LogEntry& e : capture.Entries())
        {
            n += e.severity == LogSeverity::Error && e.message.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    static bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
};

const UnusableCase k_cases[] = {
    {"ZeroScale", {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"ZeroWidth", {0.0f, 1.0f}, {0.0f, 0.0f}},
    {"NotANumberScale", {k_nan, 1.0f}, {0.0f, 0.0f}},
    {"InfinitePosition", {1.0f, 1.0f}, {k_inf, 0.0f}},
};

} // namespace

TEST_P(UnusableTransform, AStaticColliderIsKeptOutWithOneErrorUntilItsTransformIsUsable)
{
    const UnusableCase& c = GetParam();
    ScopedLogCapture capture;
    const int bodies = physics.BodyCount();
    GameObject& floor = world.CreateGameObject("flat_floor");
    floor.transform().SetLocalScale(c.scale);
    floor.transform().SetPosition(c.position);
    floor.AddComponent<BoxCollider2D>(Vec2{20.0f, 1.0f});
    Steps(5);
    EXPECT_EQ(physics.BodyCount(), bodies) << "no body for a collider kept out";
    EXPECT_EQ(Errors(capture, "'flat_floor': a collider needs a finite scale that is not zero"), 1);
    EXPECT_FALSE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());

    // Usable again: the collider takes part before the next step, without another error.
    floor.transform().SetLocalScale({1.0f, 1.0f});
    floor.transform().SetPosition({0.0f, 0.0f});
    Steps(1);
    EXPECT_EQ(physics.BodyCount(), bodies + 1);
    EXPECT_TRUE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
    EXPECT_EQ(Errors(capture, "a collider needs"), 1);
}

TEST_P(UnusableTransform, ABodysColliderLeavesWhenItsScaleTurnsUnusableAndTheBodyStaysFinite)
{
    const UnusableCase& c = GetParam();
    Ground(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.3f}, 0.25f);
    GameObject& boot = world.CreateGameObject("boot");
    boot.transform().SetParent(&ball.transform(), false);
    boot.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.2f});
    Steps(30);
    ScopedLogCapture capture;
    // An animated pop that reaches zero, or a pose that was computed from one.
    boot.transform().SetLocalScale(c.scale);
    if (!Finite(c.position))
    {
        boot.transform().SetLocalPosition(c.position);
    }
    ball.SetVelocity({3.0f, 2.0f});
    Steps(60);
    EXPECT_EQ(Errors(capture, "'boot': a collider needs"), 1);
    EXPECT_TRUE(Finite(ball.Position())) << ball.Position().x << ", " << ball.Position().y;
    EXPECT_TRUE(Finite(ball.Velocity()));
    EXPECT_NEAR(ball.Position().y, 0.25f, 0.05f) << "the ball's own circle still rests on the ground";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnusableTransform, ::testing::ValuesIn(k_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, NotFiniteInputToABodyIsIgnoredWithOneError)
{
    Ground(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.25f}, 0.25f);
    Steps(10);
    ScopedLogCapture capture;
    ball.SetVelocity({k_nan, 0.0f});
    ball.SetPosition({0.0f, k_inf});
    ball.AddForce({0.0f, k_nan});
    ball.AddTorque(k_nan);
    ball.SetAngularVelocity(k_inf);
    ball.transform().SetPosition({k_nan, 0.0f}); // written to the Transform directly
    Steps(10);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "'ball': SetVelocity with a value that is not finite"));
    EXPECT_TRUE(std::isfinite(ball.Position().x) && std::isfinite(ball.Position().y));
    EXPECT_TRUE(std::isfinite(ball.Velocity().x) && std::isfinite(ball.Velocity().y));
    EXPECT_TRUE(std::isfinite(ball.AngularVelocity()));
}

TEST_F(PhysicsTest, AHingeWithAnAnchorThatIsNotFiniteIsLeftOutUntilItIs)
{
    GameObject& head = Object("head", {0.0f, 2.0f});
    auto& headBody = head.AddComponent<Rigidbody2D>();
    head.AddComponent<CircleCollider2D>(0.5f);
    headBody.SetGravityScale(0.0f);
    GameObject& leg = Object("leg", {0.5f, 1.5f});
    auto& legBody = leg.AddComponent<Rigidbody2D>();
    leg.AddComponent<BoxCollider2D>(Vec2{0.2f, 0.6f});
    auto& hinge = leg.AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&headBody);
    ScopedLogCapture capture;
    // An anchor worked out through a transform that went wrong.
    hinge.SetConnectedAnchor({k_nan, 0.0f});
    Steps(30);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "'leg': the hinge's anchors are not finite"));
    EXPECT_GT((legBody.Position() - headBody.Position()).Length(), 1.0f) << "not held: the leg fell away";
    for (const Rigidbody2D* body : {&headBody, &legBody})
    {
        EXPECT_TRUE(std::isfinite(body->Position().x) && std::isfinite(body->Position().y));
    }
    // A finite anchor: the joint is built before the next step and holds the leg.
    legBody.SetPosition({0.5f, 1.5f});
    legBody.SetVelocity({});
    hinge.SetConnectedAnchor({0.5f, -0.5f});
    Steps(60);
    EXPECT_NEAR((legBody.Position() - headBody.Position()).Length(), std::sqrt(0.5f), 0.05f)
        << "held by the hinge";
}
