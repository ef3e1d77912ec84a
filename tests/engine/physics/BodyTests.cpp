/*
 * Checks the physics layer against results that can be worked out by hand: free fall, damping,
 * forces, mass, frozen axes, continuous collision, layers and misuse messages. The shared fixture
 * supplies a world with physics and helpers that create objects and advance a number of fixed
 * steps. Most expectations rest on the default step of 0.01 s, so Steps(100) is one second. Poses
 * pass both ways between transforms and bodies, and several tests write one side, step, and read
 * the other. Parameterised tests keep the scene in the test body and the numbers in the table
 * after it.
 */
#include "PhysicsFixture.h"

#include <cmath>
#include <numbers>

using namespace engine;
using physics_test::PhysicsTest;

namespace
{
using physics_test::PrintTo;
constexpr float k_pi = std::numbers::pi_v<float>;

struct StepCase
{
    float step;
    const char* name;
};

// Joins the physics fixture with a parameter, so that one test body runs once per table row; the
// similar classes below do the same.
class FreeFallTest : public PhysicsTest, public ::testing::WithParamInterface<StepCase>
{
};
} // namespace

// The step length the World passes is what the simulation advances by: one simulated second
// takes 1/step steps whatever the length, and lands on the analytic fall.
TEST_P(FreeFallTest, FallingBodyMatchesAnalyticFreeFall)
{
    const float h = GetParam().step;
    world.time().SetFixedDeltaTime(h);
    Rigidbody2D& body = Ball("stone", {0.0f, 100.0f});
    // Rounded, because 1 divided by a float step may land just under the whole number and a plain
    // cast would then lose a step.
    const int steps = static_cast<int>(std::lround(1.0f / h));
    Steps(steps);

    const float t = static_cast<float>(steps) * h;
    const float g = 9.81f;
    // Semi-implicit Euler falls ½·g·h·t further than the continuous answer.
    const float tolerance = 0.5f * g * h * t + 1e-3f;
    // At a step of 0.01 the body should be near 95.095, and the tolerance is about 0.05. The
    // allowance shrinks with the step, so the finer run is held to a tighter result.
    EXPECT_NEAR(body.transform().Position().y, 100.0f - 0.5f * g * t * t, tolerance);
    // Velocity gains g·h per step with no integration error, so its tolerance need not depend on
    // the step.
    EXPECT_NEAR(body.Velocity().y, -g * t, 1e-3f);
    EXPECT_NEAR(body.transform().Position().x, 0.0f, 1e-5f);
}

// The last argument turns the row's name into the test's name, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(StepLengths, FreeFallTest,
                         ::testing::Values(StepCase{0.01f, "default"}, StepCase{0.005f, "half"},
                                           StepCase{0.02f, "double"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChangedStepLengthTakesEffectAtTheNextStep)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("puck", {0.0f, 0.0f});
    body.SetVelocity({2.0f, 0.0f});
    Steps(1);
    // 2 m/s for one step of 0.01 s.
    EXPECT_NEAR(body.transform().Position().x, 0.02f, 1e-5f);

    world.time().SetFixedDeltaTime(0.005f);
    Steps(1);
    // The halved step adds 0.01 m to the 0.02 already covered. A step length kept from the start
    // would give 0.04.
    EXPECT_NEAR(body.transform().Position().x, 0.03f, 1e-5f);
}

TEST_F(PhysicsTest, GravityCanBeChanged)
{
    physics.SetGravity({0.0f, -20.0f});
    EXPECT_EQ(physics.Gravity(), Vec2(0.0f, -20.0f));
    Rigidbody2D& body = Ball("stone", {0.0f, 10.0f});
    // Half of -20 for one second gives the -10 expected below.
    body.SetGravityScale(0.5f);
    Steps(100);
    EXPECT_NEAR(body.Velocity().y, -10.0f, 1e-3f);
}

// Box2D's damping law: every step v ← v / (1 + h·drag).
TEST_F(PhysicsTest, DragAndAngularDragDampVelocitiesPerStep)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("puck", {0.0f, 0.0f});
    body.SetDrag(2.0f);
    body.SetAngularDrag(1.0f);
    body.SetVelocity({10.0f, 0.0f});
    body.SetAngularVelocity(360.0f);
    Steps(100);
    // 2.0 of drag at 0.01 s divides by 1.02 per step, so 10 falls to about 1.380 after 100 steps.
    // The exponential gives about 1.353, which is why the check against it needs the wider
    // tolerance.
    EXPECT_NEAR(body.Velocity().x, 10.0f / std::pow(1.02f, 100.0f), 1e-3f);
    EXPECT_NEAR(body.AngularVelocity(), 360.0f / std::pow(1.01f, 100.0f), 0.05f);
    // And close to the continuous exponential decay.
    EXPECT_NEAR(body.Velocity().x, 10.0f * std::exp(-2.0f), 0.05f);
}

namespace
{
struct ForceCase
{
    const char* name;
    std::function<void(Rigidbody2D&)> apply; ///< called before every step, or once for impulses
    // False for impulses, which change the velocity at once and would otherwise add up a hundred
    // times.
    bool everyStep;
    Vec2 velocity;        ///< after 1 s
    float angularDegrees; ///< degrees per second after 1 s
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase>
{
};
} // namespace

// A 2 kg disc of radius 0.5 m: I = ½·m·r² = 0.25 kg·m².
TEST_P(ForceTest, ForcesAndTorquesChangeVelocityAsNewtonSays)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("disc", {0.0f, 0.0f}, 0.5f);
    body.SetAngularDrag(0.0f);
    // Set explicitly because the disc's area would give it π/4 kg. The moment of inertia has to
    // follow the new mass for the torque rows to come out.
    body.SetMass(2.0f);
    for (int i = 0; i < 100; ++i)
    {
        if (GetParam().everyStep || i == 0)
        {
            GetParam().apply(body);
        }
        Steps(1);
    }
    EXPECT_NEAR(body.Velocity().x, GetParam().velocity.x, 1e-3f);
    EXPECT_NEAR(body.Velocity().y, GetParam().velocity.y, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity(), GetParam().angularDegrees, 0.05f);
}

// Force: 4 N on 2 kg for 1 s is 2 m/s. Impulse: 3 N·s on 2 kg is 1.5 m/s. Torque: 0.5 over an
// inertia of 0.25 is 2 rad/s after 1 s, and an angular impulse of -0.25 gives -1 rad/s at once.
// The table converts these to degrees.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(
        ForceCase{"Force",
                  [](Rigidbody2D& b) {
                      b.AddForce({4.0f, 0.0f});
                  },
                  true,
                  {2.0f, 0.0f},
                  0.0f},
        ForceCase{"Impulse",
                  [](Rigidbody2D& b) {
                      b.AddForce({0.0f, 3.0f}, ForceMode2D::Impulse);
                  },
                  false,
                  {0.0f, 1.5f},
                  0.0f},
        ForceCase{"Torque", [](Rigidbody2D& b) { b.AddTorque(0.5f); }, true, {}, 2.0f * 180.0f / k_pi},
        ForceCase{"AngularImpulse",
                  [](Rigidbody2D& b) { b.AddTorque(-0.25f, ForceMode2D::Impulse); },
                  false,
                  {},
                  -180.0f / k_pi},
        // (1, 0) N applied 0.5 m above the centre: r × F = −0.5 N·m, clockwise.
        ForceCase{"ForceAtPosition",
                  [](Rigidbody2D& b) {
                      // The point is worked out anew before each step, because the disc moves and
                      // a fixed point would change the lever arm. The same push also drives the
                      // centre: 1 N on 2 kg is 0.5 m/s.
                      b.AddForceAtPosition({1.0f, 0.0f}, b.WorldCenterOfMass() + Vec2{0.0f, 0.5f});
                  },
                  true,
                  {0.5f, 0.0f},
                  -2.0f * 180.0f / k_pi}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct MassCase
{
    const char* name;
    // Adds the colliders to an object that already has its Rigidbody2D, so the mass must be
    // updated as shapes arrive.
    std::function<void(GameObject&)> build;
    float expected;
};

class MassTest : public PhysicsTest, public ::testing::WithParamInterface<MassCase>
{
};
} // namespace

TEST_P(MassTest, MassComesFromDensityTimesArea)
{
    GameObject& o = Object("body");
    auto& rb = o.AddComponent<Rigidbody2D>();
    GetParam().build(o);
    EXPECT_NEAR(rb.Mass(), GetParam().expected, 1e-3f);
}

// With a density of 1 unless set, the circle weighs π·0.5², which is π/4. The dense box is 2·1·3 =
// 6, and the two boxes together are 1 + 2 = 3. A body without a collider falls back to 1 kg.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MassTest,
    ::testing::Values(MassCase{"Circle", [](GameObject& o) { o.AddComponent<CircleCollider2D>(0.5f); },
                               k_pi / 4.0f},
                      MassCase{"DenseBox",
                               [](GameObject& o) {
                                   o.AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f}).SetDensity(3.0f);
                               },
                               6.0f},
                      MassCase{"ScaledBox",
                               [](GameObject& o)
                               {
                                   // The scale is set before the collider is added, so a 1 by 1
                                   // box becomes 2 by 2 and weighs 4.
                                   o.transform().SetLocalScale({2.0f, 2.0f});
                                   o.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
                               },
                               4.0f},
                      MassCase{"TwoColliders",
                               [](GameObject& o)
                               {
                                   o.AddComponent<BoxCollider2D>(Vec2{1.0f, 1.0f});
                                   o.AddComponent<BoxCollider2D>(Vec2{1.0f, 2.0f}).SetOffset({3.0f, 0.0f});
                               },
                               3.0f},
                      MassCase{"NoArea", [](GameObject&) {}, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SetMassOverridesDensityUntilReset)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f}, 0.5f);
    body.SetMass(4.0f);
    body.gameObject().AddComponent<BoxCollider2D>(); // more area must not undo the override
    EXPECT_FLOAT_EQ(body.Mass(), 4.0f);
    body.AddForce({8.0f, 0.0f}, ForceMode2D::Impulse);
    // 8 N·s on 4 kg gives 2 m/s, which shows that the solver uses the override and not just the
    // getter.
    EXPECT_NEAR(body.Velocity().x, 2.0f, 1e-4f);
    body.ResetMassFromColliders();
    // The reset counts both shapes: π/4 for the circle and 1 for the default box of 1 by 1.
    EXPECT_NEAR(body.Mass(), k_pi / 4.0f + 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, WritingTheTransformMovesTheBody)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    Steps(1);
    // Written between steps, so the next step has to take over this pose before it simulates.
    body.transform().SetPosition({5.0f, 3.0f});
    body.transform().SetRotation(45.0f);
    Steps(1);
    // The new place plus one step at 1 m/s. A value of 5.0 would mean the step was lost, and 0.02
    // that the written pose was ignored.
    EXPECT_NEAR(body.Position().x, 5.01f, 1e-5f);
    EXPECT_NEAR(body.Position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(body.Rotation(), 45.0f, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f); // a move by hand keeps the velocity
}

TEST_F(PhysicsTest, ParentBodiesAreWrittenBeforeTheirChildBodies)
{
    // A child body under a moving parent body must keep its own simulated pose.
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& parent = Ball("head", {0.0f, 0.0f});
    parent.SetVelocity({3.0f, 0.0f});
    GameObject& legObject = Object("leg");
    legObject.transform().SetParent(&parent.transform());
    // One metre below the parent, so the leg starts at a world position of (0, -1).
    legObject.transform().SetLocalPosition({0.0f, -1.0f});
    auto& leg = legObject.AddComponent<Rigidbody2D>();
    legObject.AddComponent<BoxCollider2D>(Vec2{0.2f, 0.5f});
    leg.SetVelocity({0.0f, -1.0f});
    Steps(50);
    EXPECT_NEAR(parent.transform().Position().x, 1.5f, 1e-4f);
    // The parent has moved 1.5 m to the right. If it were written after its child, that movement
    // would carry the leg along, and x would not stay 0.
    EXPECT_NEAR(legObject.transform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(legObject.transform().Position().y, -1.5f, 1e-4f);
}

TEST_F(PhysicsTest, MovingAParentObjectMovesTheBodyBelowIt)
{
    physics.SetGravity({0.0f, 0.0f});
    // A plain object without a body, so the leg's world pose changes here although its own
    // transform is never written.
    GameObject& assembly = Object("assembly");
    GameObject& legObject = Object("leg");
    legObject.transform().SetParent(&assembly.transform());
    auto& leg = legObject.AddComponent<Rigidbody2D>();
    legObject.AddComponent<BoxCollider2D>();
    Steps(1);
    // The leg's local position is zero, so the world position it should reach is exactly this one.
    assembly.transform().SetLocalPosition({2.0f, 1.0f});
    Steps(1);
    EXPECT_NEAR(leg.Position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(leg.Position().y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, BodyTypeSwitchKeepsVelocityWhereTheTypeHasOne)
{
    physics.SetGravity({0.0f, -10.0f});
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f});
    body.SetVelocity({5.0f, 0.0f});
    body.SetIsKinematic(true);
    Steps(10); // kinematic: moves with its velocity, gravity does not act
    EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-5f);
    EXPECT_NEAR(body.Position().x, 0.5f, 1e-4f);

    body.SetIsKinematic(false);
    // Going back to dynamic keeps the sideways velocity gained before the switch.
    EXPECT_NEAR(body.Velocity().x, 5.0f, 1e-5f);
    Steps(10);
    EXPECT_LT(body.Velocity().y, -0.9f);

    body.SetBodyType(RigidbodyType2D::Static);
    // A static body has no velocity, and the 5 m/s is dropped rather than saved for later.
    EXPECT_EQ(body.Velocity(), Vec2(0.0f, 0.0f));
    const Vec2 held = body.Position();
    Steps(10);
    EXPECT_EQ(body.Position(), held);
    body.SetBodyType(RigidbodyType2D::Dynamic);
    // The default ball has a radius of 0.25, so its area is π·0.0625.
    EXPECT_NEAR(body.Mass(), k_pi * 0.0625f, 1e-4f); // mass is back after the static spell
    Steps(10);
    // Ten steps from rest under -10 add up to 0.055 m of fall, a little more than the margin asked
    // for.
    EXPECT_LT(body.Position().y, held.y - 0.05f);
}

TEST_F(PhysicsTest, KinematicBodiesAreNotPushed)
{
    physics.SetGravity({0.0f, 0.0f});
    GameObject& wallObject = Object("wall", {2.0f, 0.0f});
    auto& wall = wallObject.AddComponent<Rigidbody2D>();
    wallObject.AddComponent<BoxCollider2D>(Vec2{0.5f, 3.0f});
    wall.SetIsKinematic(true);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.0f});
    // A very heavy ball, so a wall that could be pushed at all would visibly move.
    ball.SetMass(100.0f);
    ball.SetVelocity({10.0f, 0.0f});
    Steps(50);
    EXPECT_NEAR(wall.Position().x, 2.0f, 1e-5f);
    // Without the wall the ball would have reached x = 5 after half a second.
    EXPECT_LT(ball.Position().x, 2.0f);
}

namespace
{
struct ConstraintCase
{
    const char* name;
    RigidbodyConstraints2D constraints;
    // The three flags state which coordinates must stay put. A false one must be seen to move, so
    // the row also catches a constraint that holds too much.
    bool xHeld;
    bool yHeld;
    bool rotationHeld;
};

class ConstraintTest : public PhysicsTest, public ::testing::WithParamInterface<ConstraintCase>
{
};
} // namespace

TEST_P(ConstraintTest, HeldAxesStayAndMoveAgainWhenReleased)
{
    const ConstraintCase& c = GetParam();
    GameObject& o = Object("box", {0.0f, 5.0f});
    auto& body = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    body.SetAngularDrag(0.0f);
    body.SetConstraints(c.constraints);
    // Used before and after the release. It also sets the vertical velocity to zero, so the second
    // fall starts from rest.
    auto push = [&]
    {
        body.SetVelocity({3.0f, 0.0f});
        body.SetAngularVelocity(90.0f);
    };
    push();
    Steps(50); // gravity pulls; the body is pushed sideways and spun
    // Comparing the two booleans checks both directions at once: a held axis stays within the
    // tolerance, a free one leaves it.
    EXPECT_EQ(std::fabs(body.Position().x) < 1e-5f, c.xHeld) << body.Position().x;
    EXPECT_EQ(std::fabs(body.Position().y - 5.0f) < 1e-5f, c.yHeld) << body.Position().y;
    EXPECT_EQ(std::fabs(body.Rotation()) < 1e-4f, c.rotationHeld) << body.Rotation();
    // The transform must show the same pose as the body, for held axes as well.
    EXPECT_NEAR(o.transform().Position().x, body.Position().x, 1e-5f);

    body.SetConstraints(RigidbodyConstraints2D::None);
    const Vec2 before = body.Position();
    const float rotationBefore = body.Rotation();
    push();
    Steps(10);
    // In 0.1 s the box should go 0.3 m sideways, fall about 0.054 m and turn 9 degrees. The
    // margins are lower, so they show movement without demanding exact values.
    EXPECT_GT(body.Position().x, before.x + 0.2f);
    EXPECT_LT(body.Position().y, before.y - 0.03f);
    EXPECT_GT(body.Rotation(), rotationBefore + 5.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, ConstraintTest,
    ::testing::Values(ConstraintCase{"None", RigidbodyConstraints2D::None, false, false, false},
                      ConstraintCase{"FreezeX", RigidbodyConstraints2D::FreezePositionX, true, false, false},
                      ConstraintCase{"FreezeY", RigidbodyConstraints2D::FreezePositionY, false, true, false},
                      ConstraintCase{"FreezeRotation", RigidbodyConstraints2D::FreezeRotation, false, false,
                                     true},
                      ConstraintCase{"FreezeAll", RigidbodyConstraints2D::FreezeAll, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, HeldBodyStillAnswersItsOwnForcesOnItsFreeAxis)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("disc", {0.0f, 0.0f}, 0.5f);
    body.SetAngularDrag(0.0f);
    body.SetMass(2.0f);
    body.SetConstraints(RigidbodyConstraints2D::FreezePositionX);
    // Freezing an axis must not show up in the reported mass.
    EXPECT_FLOAT_EQ(body.Mass(), 2.0f);
    for (int i = 0; i < 100; ++i)
    {
        // The x part is swallowed by the frozen axis, while the y part still gives 4 / 2 · 1 s = 2
        // m/s.
        body.AddForce({4.0f, 4.0f});
        // A horizontal push above the centre: its linear effect is held back, but its torque of
        // -0.5 N·m still spins the disc to -2 rad/s.
        body.AddForceAtPosition({1.0f, 0.0f}, body.WorldCenterOfMass() + Vec2{0.0f, 0.5f});
        Steps(1);
    }
    EXPECT_NEAR(body.Position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(body.Velocity().y, 2.0f, 1e-3f);
    EXPECT_NEAR(body.AngularVelocity(), -2.0f * 180.0f / k_pi, 0.05f); // the torque is not scaled
}

namespace
{
struct ShoveCase
{
    const char* name;
    RigidbodyConstraints2D constraints;
    Vec2 ballStart;
    Vec2 ballVelocity;
    // Which of the post's coordinates to check; an axis left free is not tested, since the ball
    // may push the post along it.
    bool xHeld;
    bool yHeld;
};

class HeldBodyTest : public PhysicsTest, public ::testing::WithParamInterface<ShoveCase>
{
};
} // namespace

// A held axis holds against a body fifty times heavier at 20 m/s, not only against gravity.
TEST_P(HeldBodyTest, HeavyBodyCannotShoveAHeldAxis)
{
    const ShoveCase& c = GetParam();
    physics.SetGravity({0.0f, 0.0f});
    GameObject& o = Object("post", {2.0f, 0.0f});
    auto& post = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    post.SetConstraints(c.constraints);
    Rigidbody2D& ball = Ball("ball", c.ballStart);
    ball.SetMass(50.0f);
    ball.SetVelocity(c.ballVelocity);
    // Unhindered, the ball would cover 12 m in these 60 steps, so it reaches the post early and
    // the contact is watched for a good while.
    for (int i = 0; i < 60; ++i)
    {
        Steps(1);
        if (c.xHeld)
        {
            // Checked after each step, so that a shove which is later corrected still fails, with
            // the step at which it happened.
            ASSERT_NEAR(post.Position().x, 2.0f, 1e-5f) << "step " << i;
        }
        if (c.yHeld)
        {
            ASSERT_NEAR(post.Position().y, 0.0f, 1e-5f) << "step " << i;
        }
    }
    // The ball was stopped, not let through.
    const Vec2 toPost = Vec2{2.0f, 0.0f} - c.ballStart;
    // Measures how far the ball has come along the line from its start to the post. Less than the
    // full distance means that its centre never got past the post's original place.
    EXPECT_LT(Vec2::Dot(ball.Position() - c.ballStart, toPost.Normalized()), toPost.Length());
}

// The ball meets the post along the axis that is frozen: from the left for x, and from straight
// below, at (2, -2), for y.
INSTANTIATE_TEST_SUITE_P(
    Holds, HeldBodyTest,
    ::testing::Values(
        ShoveCase{"FreezeAll", RigidbodyConstraints2D::FreezeAll, {0.0f, 0.1f}, {20.0f, 0.0f}, true, true},
        // Head-on: off centre the free rotation would let it turn aside.
        ShoveCase{"FreezePosition",
                  RigidbodyConstraints2D::FreezePosition,
                  {0.0f, 0.0f},
                  {20.0f, 0.0f},
                  true,
                  true},
        ShoveCase{"FreezeXFromTheSide",
                  RigidbodyConstraints2D::FreezePositionX,
                  {0.0f, 0.0f},
                  {20.0f, 0.0f},
                  true,
                  false},
        ShoveCase{"FreezeYFromBelow",
                  RigidbodyConstraints2D::FreezePositionY,
                  {2.0f, -2.0f},
                  {0.0f, 20.0f},
                  false,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct BulletCase
{
    const char* name;
    // True gives the wall a Rigidbody2D of its own; without one its collider is static.
    bool dynamicWall;
    bool bullet;
    bool stops;
};

class BulletTest : public PhysicsTest, public ::testing::WithParamInterface<BulletCase>
{
};
} // namespace

// 200 m/s is 2 m per step against a wall 5 cm thick: only continuous collision can see it.
TEST_P(BulletTest, FastBallAndThinWall)
{
    const BulletCase& c = GetParam();
    physics.SetGravity({0.0f, 0.0f});
    GameObject& wallObject = Object("wall", {5.0f, 0.0f});
    wallObject.AddComponent<BoxCollider2D>(Vec2{0.05f, 4.0f});
    // Stays null for the static wall.
    Rigidbody2D* wall = nullptr;
    if (c.dynamicWall)
    {
        wall = &wallObject.AddComponent<Rigidbody2D>();
        // Heavy, so that the ball hitting it hardly moves it.
        wall->SetMass(1000.0f);
    }
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.0f}, 0.1f);
    ball.SetBullet(c.bullet);
    ball.SetVelocity({200.0f, 0.0f});
    bool passed = false;
    for (int i = 0; i < 10; ++i)
    {
        Steps(1);
        // Once true it stays true, so a ball that was on the far side at any step counts as
        // passed. The wall's current position is used because a dynamic wall can shift.
        passed = passed || ball.Position().x > wallObject.transform().Position().x;
    }
    // Ten steps would carry the ball 20 m, far beyond the wall at 5 m, so not having passed means
    // it was stopped.
    EXPECT_EQ(!passed, c.stops);
}

// Box2D sweeps a fast dynamic body against static shapes by default, but against other dynamic
// bodies only if it is a bullet. That is why the last row expects the ball to go through.
INSTANTIATE_TEST_SUITE_P(Walls, BulletTest,
                         ::testing::Values(BulletCase{"StaticWall", false, false, true},
                                           BulletCase{"MovingWallBullet", true, true, true},
                                           BulletCase{"MovingWallNoBullet", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct ThresholdCase
{
    const char* name;
    float threshold;
    bool bounces;
};

class RestitutionTest : public PhysicsTest, public ::testing::WithParamInterface<ThresholdCase>
{
};
} // namespace

TEST_P(RestitutionTest, ThresholdDecidesWhetherASlowBallBounces)
{
    physics.SetGravity({0.0f, 0.0f});
    Object("wall", {1.0f, 0.0f}).AddComponent<BoxCollider2D>(Vec2{0.2f, 4.0f});
    GameObject& o = Object("ball", {0.0f, 0.0f});
    auto& ball = o.AddComponent<Rigidbody2D>();
    auto& circle = o.AddComponent<CircleCollider2D>(0.25f);
    // Full bounciness, so the speed after a bounce equals the speed before it and the threshold
    // alone decides the outcome.
    circle.SetBounciness(1.0f);
    circle.SetRestitutionThreshold(GetParam().threshold);
    // 0.6 m/s lies between the two thresholds in the table, 0.3 and 1.0. Impacts slower than the
    // threshold are treated as not bouncing.
    ball.SetVelocity({0.6f, 0.0f});
    // The ball's edge is 0.65 m from the wall, so it arrives after about 1.1 s of these 2 s.
    Steps(200);
    if (GetParam().bounces)
    {
        EXPECT_NEAR(ball.Velocity().x, -0.6f, 0.05f);
    }
    else
    {
        EXPECT_NEAR(ball.Velocity().x, 0.0f, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, RestitutionTest,
                         ::testing::Values(ThresholdCase{"Default", 1.0f, false},
                                           ThresholdCase{"Low", 0.3f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
struct LayerCase
{
    const char* name;
    // Runs once the box is already resting on the ground, so the change has to affect a contact
    // that exists.
    std::function<void(PhysicsWorld&, GameObject& box)> change;
    bool restsOnGround;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase>
{
};
} // namespace

TEST_P(LayerMatrixTest, LayersCollideAsTheMatrixSays)
{
    // The ground is on layer 9 and the box below on layer 8, the pair that the table switches off.
    Ground(0.0f, 9);
    GameObject& o = Object("box", {0.0f, 1.0f}, 8);
    auto& box = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    Steps(50);
    // The box is 1 m high, so its centre rests near 0.5. The ASSERT makes sure there is a contact
    // to lose.
    ASSERT_GT(box.Position().y, 0.4f); // resting by default
    GetParam().change(physics, o);
    Steps(50);
    // A box that lost the ground falls for half a second, which puts it well below 0.4.
    EXPECT_EQ(box.Position().y > 0.4f, GetParam().restsOnGround) << box.Position().y;
}

// The pair is given as (9, 8) although the box is on 8, so the order must not matter. Switching
// off 8 and 10 must leave the ground contact alone.
INSTANTIATE_TEST_SUITE_P(
    Changes, LayerMatrixTest,
    ::testing::Values(LayerCase{"Unchanged", [](PhysicsWorld&, GameObject&) {}, true},
                      LayerCase{"PairSwitchedOff",
                                [](PhysicsWorld& p, GameObject&) { p.SetLayerCollision(9, 8, false); },
                                false},
                      LayerCase{"OtherPairSwitchedOff",
                                [](PhysicsWorld& p, GameObject&) { p.SetLayerCollision(8, 10, false); },
                                true},
                      LayerCase{"ObjectMovedToIgnoredLayer",
                                [](PhysicsWorld& p, GameObject& box)
                                {
                                    p.SetLayerCollision(9, 14, false);
                                    // The matrix entry alone does nothing to a box on layer 8; it
                                    // is the move to layer 14 that drops it.
                                    box.SetLayer(14);
                                },
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, UpperLayersCollideAndAreMaskedLikeTheRest)
{
    Ground(0.0f, 20);
    // 31 is the highest layer, the top bit of a 32-bit mask, where a signed shift or a narrower
    // type would go wrong.
    GameObject& o = Object("box", {0.0f, 1.0f}, 31);
    auto& box = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>();
    Steps(60);
    EXPECT_GT(box.Position().y, 0.4f);
    // The ray comes straight down through the resting box, so the mask has to skip the box for the
    // ground to be the hit.
    auto hit = physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f, LayerBit(20));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), "ground");
    EXPECT_TRUE(box.IsTouchingLayers(LayerBit(20)));
    physics.SetLayerCollision(31, 20, false);
    Steps(60);
    EXPECT_LT(box.Position().y, 0.0f);
}

TEST_F(PhysicsTest, CollisionMatrixIsSymmetric)
{
    physics.SetLayerCollision(3, 12, false);
    EXPECT_FALSE(physics.LayerCollision(12, 3));
    EXPECT_FALSE(physics.LayerCollision(3, 12));
    EXPECT_TRUE(physics.LayerCollision(3, 11));
    // The mask mirrors the matrix: one pair switched off clears exactly one bit in layer 3's row.
    EXPECT_EQ(physics.CollisionMask(3), k_allLayers & ~LayerBit(12));
}

TEST_F(PhysicsTest, DisabledBodyTakesNoPartAndResumesWithItsVelocity)
{
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = Ball("ball", {0.0f, 0.0f});
    body.SetVelocity({1.0f, 0.0f});
    // Set after the velocity, so the body has something to remember while it is out of the
    // simulation.
    body.SetEnabled(false);
    Steps(10);
    EXPECT_EQ(body.transform().Position(), Vec2(0.0f, 0.0f));
    // The ray would cross the ball's place at the origin, so finding nothing shows that queries
    // leave a disabled body out too.
    EXPECT_FALSE(physics.Raycast({-2.0f, 0.0f}, {1.0f, 0.0f}, 5.0f).has_value());
    body.SetEnabled(true);
    Steps(10);
    // Ten steps at the old 1 m/s. The ten steps spent disabled add nothing.
    EXPECT_NEAR(body.transform().Position().x, 0.1f, 1e-5f);
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsRigidbodyMovesOntoIt)
{
    physics.SetGravity({0.0f, -10.0f});
    GameObject& o = Object("late", {0.0f, 5.0f});
    o.AddComponent<CircleCollider2D>(0.5f);
    EXPECT_EQ(physics.BodyCount(), 1); // a static body of its own for now
    auto& rb = o.AddComponent<Rigidbody2D>();
    // Still one: the collider moves to the new body and the static one it had made for itself goes
    // away.
    EXPECT_EQ(physics.BodyCount(), 1);
    EXPECT_EQ(o.GetComponent<CircleCollider2D>()->AttachedRigidbody(), &rb);
    Steps(10);
    EXPECT_LT(o.transform().Position().y, 5.0f);
    // The mass comes from a circle that was there before the body, so colliders that move over
    // count as well.
    EXPECT_NEAR(rb.Mass(), k_pi / 4.0f, 1e-3f);
}

TEST_F(PhysicsTest, DestroyedRigidbodyLeavesItsCollidersStatic)
{
    Rigidbody2D& rb = Ball("ball", {0.0f, 5.0f});
    // Taken now because the body is gone after Destroy, while its object and collider live on.
    GameObject& o = rb.gameObject();
    Steps(5);
    world.Destroy(rb);
    Steps(1);
    // Read one step after the destruction; from here on the collider must not move any more,
    // although gravity is still on.
    const Vec2 held = o.transform().Position();
    Steps(10);
    EXPECT_EQ(o.transform().Position(), held);
    auto hit = physics.Raycast({held.x, held.y + 3.0f}, {0.0f, -1.0f}, 5.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, o.GetComponent<CircleCollider2D>());
    // The collider can still be hit, but the hit has no body to report, so callers must expect
    // null here.
    EXPECT_EQ(hit->rigidbody, nullptr);
}

namespace
{
struct MisuseCase
{
    const char* name;
    // Receives the fixture, its world and its physics, so that a case takes what it needs and
    // ignores the rest.
    std::function<void(PhysicsTest&, World&, PhysicsWorld&)> act;
    const char* message;
};

class MisuseLogTest : public PhysicsTest, public ::testing::WithParamInterface<MisuseCase>
{
};
} // namespace

TEST_P(MisuseLogTest, MisuseLogsHowToFixIt)
{
    // Created before the misuse happens, since it can only collect messages logged while it
    // exists.
    ScopedLogCapture capture;
    GetParam().act(*this, world, physics);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, GetParam().message)) << GetParam().message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisuseLogTest,
    ::testing::Values(MisuseCase{"NoPhysicsService",
                                 [](PhysicsTest&, World&, PhysicsWorld&)
                                 {
                                     // A second World without a PhysicsWorld service. Adding a
                                     // body to it must give a warning and not bring the program
                                     // down.
                                     World bare(2);
                                     bare.CreateGameObject("lonely").AddComponent<Rigidbody2D>();
                                 },
                                 "world.SetService<PhysicsWorld>"},
                      MisuseCase{"HingeWithoutBody",
                                 [](PhysicsTest&, World& w, PhysicsWorld&)
                                 { w.CreateGameObject("leg").AddComponent<HingeJoint2D>(); },
                                 "needs a Rigidbody2D on the same object"},
                      MisuseCase{"NegativeMass",
                                 [](PhysicsTest&, World& w, PhysicsWorld&)
                                 {
                                     auto& rb = w.CreateGameObject("b").AddComponent<Rigidbody2D>();
                                     rb.SetMass(-1.0f);
                                     EXPECT_EQ(rb.Mass(), 1.0f); // unchanged: a body without area weighs 1 kg
                                 },
                                 "mass must be a positive number"},
                      MisuseCase{"InvertedLimits",
                                 [](PhysicsTest&, World& w, PhysicsWorld&)
                                 {
                                     auto& o = w.CreateGameObject("leg");
                                     o.AddComponent<Rigidbody2D>();
                                     auto& hinge = o.AddComponent<HingeJoint2D>();
                                     hinge.SetLimits({10.0f, -10.0f});
                                     // The rejected pair leaves the old limits in force, and their
                                     // minimum is 0.
                                     EXPECT_EQ(hinge.Limits().min, 0.0f);
                                 },
                                 "must not exceed max"},
                      MisuseCase{"ZeroRayDirection",
                                 [](PhysicsTest&, World&, PhysicsWorld& p) {
                                     EXPECT_FALSE(p.Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 5.0f).has_value());
                                 },
                                 "non-zero finite direction"},
                      MisuseCase{"LayerOutOfRange",
                                 [](PhysicsTest&, World&, PhysicsWorld& p)
                                 {
                                     p.SetLayerCollision(32, 1, false);
                                     // 32 is one past the last layer. The refused call must not
                                     // spill over and switch off a valid pair such as 1 and 31.
                                     EXPECT_TRUE(p.LayerCollision(1, 31));
                                 },
                                 "layers are 0 to 31"},
                      MisuseCase{"CollinearPolygon",
                                 [](PhysicsTest&, World& w, PhysicsWorld&)
                                 {
                                     // A zero scale is an error instead: UnusableTransformTests.cpp.
                                     auto& o = w.CreateGameObject("flat");
                                     // Three points on one line enclose no area, so there is no
                                     // polygon to build.
                                     o.AddComponent<PolygonCollider2D>(
                                         std::vector<Vec2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
                                 },
                                 "too small or degenerate"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, OverlapCircleFindsSolidBodiesLeavesOutTriggersIgnoredBodiesAndOtherLayers)
{
    physics.SetGravity({0.0f, 0.0f});
    GameObject& wall = Object("wall", {3.0f, 0.0f}, 5);
    wall.AddComponent<BoxCollider2D>(Vec2{1.0f, 4.0f});
    GameObject& zone = Object("zone", {-3.0f, 0.0f});
    zone.AddComponent<BoxCollider2D>(Vec2{1.0f, 4.0f}).SetIsTrigger(true);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.0f}, 1.0f);
    Steps(1);
    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 2.0f, k_allLayers, {&ball}), nullptr)
        << "a circle reaching only the trigger counts as free";
    // The wall is centred at 3 and 1 m wide, so its near face is at 2.5 and a radius of 2.6 just
    // reaches it. The ball covers the centre and has to be ignored, or it could be the one found.
    Collider2D* hit = physics.OverlapCircle({0.0f, 0.0f}, 2.6f, k_allLayers, {&ball});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->gameObject().Name(), "wall");
    // Same circle, but with a mask for layer 0 alone, while the wall is on layer 5.
    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, 2.6f, LayerBit(0), {&ball}), nullptr)
        << "the wall's layer is masked out";
    hit = physics.OverlapCircle({0.0f, 0.0f}, 0.5f);
    ASSERT_NE(hit, nullptr) << "the ball's own circle counts unless ignored";
    EXPECT_EQ(hit->gameObject().Name(), "ball");
    // A negative radius finds nothing, even though the ball lies at that point.
    EXPECT_EQ(physics.OverlapCircle({0.0f, 0.0f}, -1.0f), nullptr);
}

namespace physics_test
{
namespace
{

/// A pile of balls dropped on the ground: where they settle after two seconds.
std::vector<engine::Vec2> DropPile(PhysicsTest& t, std::vector<engine::GameObject*>& made)
{
    // The ground goes into the list with the balls, so the caller can remove the entire scene
    // before dropping the next pile.
    made.push_back(&t.Ground().gameObject());
    std::vector<engine::Rigidbody2D*> balls;
    for (int i = 0; i < 12; ++i)
    {
        // Three columns 0.1 m apart, climbing 0.55 m per ball: ball 4 starts at (0.1, 2.8). The
        // radius is 0.25, so neighbours begin 0.05 m apart and collide as they land.
        const engine::Vec2 at{0.1f * static_cast<float>(i % 3), 0.6f + 0.55f * static_cast<float>(i)};
        balls.push_back(&t.Ball("pile", at));
        made.push_back(&balls.back()->gameObject());
    }
    t.Steps(200);
    std::vector<engine::Vec2> settled;
    for (const engine::Rigidbody2D* ball : balls)
    {
        // In creation order, so two runs can be compared ball by ball.
        settled.push_back(ball->Position());
    }
    return settled;
}

TEST_F(PhysicsTest, AWorldEmptiedOfItsBodiesStepsTheNextScenesBodiesAsAFreshWorldDoes)
{
    std::vector<engine::GameObject*> made;
    // The first pile falls in an untouched world and serves as the reference for the rounds below.
    const std::vector<engine::Vec2> fresh = DropPile(*this, made);
    // What a first scene leaves behind in the solver: bodies made, touching and destroyed.
    for (int round = 0; round < 3; ++round)
    {
        for (engine::GameObject* object : made)
        {
            world.Destroy(*object);
        }
        // The objects are destroyed, so these pointers must go before DropPile fills the list
        // again.
        made.clear();
        // One step with the old scene destroyed, before new bodies are made.
        Steps(1);
        // Compared for equality without a tolerance. A pile magnifies tiny differences, so any
        // solver state left over from the earlier scene would be likely to change where balls
        // settle.
        EXPECT_EQ(DropPile(*this, made), fresh) << "round " << round;
    }
}

} // namespace
} // namespace physics_test
