/*
 * Exercises 2D colliders through the engine's components: their shape under scale, offset and
 * turn, edge chains, split polygons, ray filtering and contact queries. Tests build a small scene
 * with the fixture's helpers, advance it with Steps and compare bounds, positions or ray hits with
 * values worked out by hand. Tests that change a transform run a step before reading the result,
 * while new colliders, SetEnabled and SetActive are queried at once. The parameterised fixtures
 * run one test body over a table of cases, so a new variant needs only a new row.
 */
#include "PhysicsFixture.h"

#include <cmath>
#include <numbers>

using namespace engine;
using physics_test::PhysicsTest;

// Tests below write the mask for layer 12 both as 4096u and as LayerBit(12); this keeps the two
// forms equal at compile time.
static_assert(LayerBit(12) == 4096u);

TEST_F(PhysicsTest, ScaleChangeResizesTheColliderBeforeTheNextStep)
{
    Ground(0.0f);
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.6f}, 0.5f);
    auto& circle = *ball.gameObject().GetComponent<CircleCollider2D>();
    Steps(100);
    // Taking the settled height as a baseline lets the later check measure only the growth in
    // radius, 1.0 - 0.5 = 0.5, so a constant gap at the contact cancels out.
    const float restingLow = ball.Position().y;
    EXPECT_NEAR(circle.Bounds().Size().x, 1.0f, 1e-4f);

    ball.transform().SetLocalScale({2.0f, 2.0f});
    Steps(1);
    EXPECT_NEAR(circle.Bounds().Size().x, 2.0f, 1e-4f);
    Steps(100);
    EXPECT_NEAR(ball.Position().y - restingLow, 0.5f, 0.02f); // it now rests on a radius of 1
    // The mass has to follow the new area as well: π · 1² at a density of 1, where the unscaled
    // ball would give π / 4.
    EXPECT_NEAR(ball.Mass(), std::numbers::pi_v<float>, 1e-3f);
}

TEST_F(PhysicsTest, ColliderOnAChildFollowsItsParentsScaleAndOffset)
{
    GameObject& head = Object("head", {0.0f, 3.0f});
    // Without gravity the head stays at y = 3 through the steps, so the child's bounds can be
    // checked against fixed numbers.
    head.AddComponent<Rigidbody2D>().SetGravityScale(0.0f);
    GameObject& boot = Object("boot");
    boot.transform().SetParent(&head.transform());
    boot.transform().SetLocalPosition({1.0f, 0.0f});
    auto& box = boot.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
    // The boot has no body of its own, so its collider must attach to the one on its parent.
    EXPECT_EQ(box.AttachedRigidbody(), head.GetComponent<Rigidbody2D>());
    Steps(1);
    Bounds2D b = box.Bounds();
    EXPECT_NEAR(b.Center().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 0.5f, 1e-4f);

    head.transform().SetLocalScale({2.0f, 2.0f}); // the boot moves out to x = 2 and doubles
    Steps(1);
    b = box.Bounds();
    EXPECT_NEAR(b.Center().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Center().y, 3.0f, 1e-4f);

    // The parent's scale also applies to the offset: y = 3 + 2 · 1 = 5, and x returns to 0.
    boot.transform().SetLocalPosition({0.0f, 1.0f}); // a local move of the child, not a scale
    Steps(1);
    b = box.Bounds();
    EXPECT_NEAR(b.Center().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b.Center().y, 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, BoundsOfTurnedAndOffsetShapes)
{
    GameObject& o = Object("thing", {10.0f, 0.0f});
    auto& box = o.AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f});
    box.SetOffset({1.0f, 0.0f});
    // The turn spins the box about its own offset centre, which stays at x = 10 + 1 = 11. The 2 by
    // 1 box becomes 1 wide and 2 tall, hence 10.5 to 11.5 and a half height of 1. Had the turn
    // swung the offset round too, the centre would be back at x = 10.
    box.SetAngle(90.0f);
    Bounds2D b = box.Bounds();
    EXPECT_NEAR(b.min.x, 10.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 11.5f, 1e-4f);
    EXPECT_NEAR(b.Extents().y, 1.0f, 1e-4f);

    auto& circle = o.AddComponent<CircleCollider2D>(0.5f);
    // The diameter becomes 2 · 0.5 · 3 = 3; the smaller axis would leave it at 1.
    o.transform().SetLocalScale({1.0f, 3.0f}); // circles follow the larger scale axis
    Steps(1);
    EXPECT_NEAR(circle.Bounds().Size().x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingAStaticColliderMovesItInTheSimulation)
{
    GameObject& o = Object("pickup", {0.0f, 0.0f});
    o.AddComponent<BoxCollider2D>();
    // Proves that the ray finds the box at its first place; otherwise the miss after the move
    // would prove nothing.
    ASSERT_TRUE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
    o.transform().SetPosition({20.0f, 0.0f});
    Steps(1);
    EXPECT_FALSE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
    EXPECT_TRUE(physics.Raycast({20.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
}

namespace
{
using physics_test::PrintTo;
struct ChainCase
{
    const char* name;
    bool reversed;
};

class EdgeChainTest : public PhysicsTest, public ::testing::WithParamInterface<ChainCase>
{
protected:
    /// A flat line of 40 segments half a metre long, in either point order.
    EdgeCollider2D& SegmentedGround()
    {
        std::vector<Vec2> points;
        // The bound is inclusive because 40 segments need 41 points, running from x = -10 to x =
        // 10.
        for (int i = 0; i <= 40; ++i)
        {
            points.push_back({-10.0f + 0.5f * static_cast<float>(i), 0.0f});
        }
        if (GetParam().reversed)
        {
            std::reverse(points.begin(), points.end());
        }
        auto& edge = Object("ground", {}, 12).AddComponent<EdgeCollider2D>(points);
        edge.SetFriction(0.0f);
        return edge;
    }
};
} // namespace

TEST_P(EdgeChainTest, BoxSlidesOverTheJoinsWithoutCatching)
{
    SegmentedGround();
    // The crate's half height is 0.25, so it starts 0.01 above the line and settles without a real
    // drop.
    GameObject& o = Object("crate", {-9.0f, 0.26f});
    auto& crate = o.AddComponent<Rigidbody2D>();
    o.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}).SetFriction(0.0f);
    // With rotation frozen and no friction on either collider, a loss of speed can only come from
    // the joins between segments.
    crate.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    Steps(20); // settle
    crate.SetVelocity({5.0f, 0.0f});
    // Checking after each step stops the test at the first snag, so the message gives the place
    // where it happened. Going from x = -9 to beyond 5 takes the crate over about 28 joins.
    for (int i = 0; i < 300; ++i)
    {
        Steps(1);
        ASSERT_GT(crate.Velocity().x, 4.9f) << "caught at x = " << crate.Position().x;
        ASSERT_LT(std::fabs(crate.Velocity().y), 0.2f) << "bumped at x = " << crate.Position().x;
    }
    EXPECT_GT(crate.Position().x, 5.0f);
}

TEST_P(EdgeChainTest, LineIsSolidFromBothSides)
{
    SegmentedGround();
    // No gravity, so only the line can turn the balls back; the one below would otherwise slow
    // down by itself.
    physics.SetGravity({0.0f, 0.0f});
    Rigidbody2D& below = Ball("below", {0.0f, -2.0f});
    below.SetVelocity({0.0f, 5.0f});
    Rigidbody2D& above = Ball("above", {2.0f, 2.0f});
    above.SetVelocity({0.0f, -5.0f});
    Steps(100);
    EXPECT_LT(below.Position().y, 0.0f);
    EXPECT_GT(above.Position().y, 0.0f);
    for (Vec2 origin : {Vec2{1.0f, 3.0f}, Vec2{1.0f, -3.0f}})
    {
        // The direction points from the origin back to the line, down from y = 3 and up from y =
        // -3, and the normal must face the side the ray came from.
        auto hit = physics.Raycast(origin, {0.0f, -origin.y}, 5.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit->normal.y, origin.y > 0.0f ? 1.0f : -1.0f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(PointOrders, EdgeChainTest,
                         ::testing::Values(ChainCase{"LeftToRight", false}, ChainCase{"RightToLeft", true}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace
{
// One line and the sides expected to stop a ball. The order of the points matters, as it decides
// which side of a one-sided chain is solid.
struct SideCase
{
    const char* name;
    std::vector<Vec2> points;
    bool oneSided;
    bool solidAbove;
    bool solidBelow;
};

class EdgeSideTest : public PhysicsTest, public ::testing::WithParamInterface<SideCase>
{
};
} // namespace

TEST_P(EdgeSideTest, SidesThatStopBodies)
{
    const SideCase& c = GetParam();
    auto& edge = Object("line").AddComponent<EdgeCollider2D>(c.points);
    edge.SetOneSided(c.oneSided);
    physics.SetGravity({0.0f, 0.0f});
    // The balls are set 0.3 to either side of x = 0, so neither is aimed straight at the middle
    // point of the three-point lines.
    Rigidbody2D& above = Ball("above", {0.3f, 2.0f});
    above.SetVelocity({0.0f, -5.0f});
    Rigidbody2D& below = Ball("below", {-0.3f, -2.0f});
    below.SetVelocity({0.0f, 5.0f});
    Steps(100);
    // Comparing with the flag checks both outcomes: a ball must be held on a solid side and must
    // get through on an open one.
    EXPECT_EQ(above.Position().y > 0.0f, c.solidAbove);
    EXPECT_EQ(below.Position().y < 0.0f, c.solidBelow);
}

// A one-sided chain is solid to the left of its point order: left to right stops bodies from
// above, right to left from below. A line of only two points stays solid on both sides even with
// the flag set.
INSTANTIATE_TEST_SUITE_P(
    Lines, EdgeSideTest,
    ::testing::Values(
        SideCase{"Segment", {{-5.0f, 0.0f}, {5.0f, 0.0f}}, false, true, true},
        SideCase{"OneSidedSegmentStaysTwoSided", {{-5.0f, 0.0f}, {5.0f, 0.0f}}, true, true, true},
        SideCase{"Chain", {{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}}, false, true, true},
        SideCase{"OneSidedLeftToRight", {{-5.0f, 0.0f}, {0.0f, 0.0f}, {5.0f, 0.0f}}, true, true, false},
        SideCase{"OneSidedRightToLeft", {{5.0f, 0.0f}, {0.0f, 0.0f}, {-5.0f, 0.0f}}, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ConcavePolygonKeepsItsNotch)
{
    // A U: floor at y = 0, walls up to y = 3, the notch between x = -1 and 1 down to y = 1.
    auto& u = Object("cup").AddComponent<PolygonCollider2D>(std::vector<Vec2>{{-2.0f, 0.0f},
                                                                              {2.0f, 0.0f},
                                                                              {2.0f, 3.0f},
                                                                              {1.0f, 3.0f},
                                                                              {1.0f, 1.0f},
                                                                              {-1.0f, 1.0f},
                                                                              {-1.0f, 3.0f},
                                                                              {-2.0f, 3.0f}});
    // A convex hull of these points would close the notch and stop this ray at y = 3 instead of 1.
    auto intoNotch = physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(intoNotch.has_value());
    EXPECT_NEAR(intoNotch->point.y, 1.0f, 0.02f);
    auto ontoWall = physics.Raycast({1.5f, 5.0f}, {0.0f, -1.0f}, 10.0f);
    ASSERT_TRUE(ontoWall.has_value());
    EXPECT_NEAR(ontoWall->point.y, 3.0f, 0.02f);
    // This point lies within the bounds but in the open notch, so a test against the box or hull
    // would wrongly accept it.
    EXPECT_FALSE(u.OverlapPoint({0.0f, 2.0f}));
    EXPECT_TRUE(u.OverlapPoint({1.5f, 2.0f}));
    EXPECT_NEAR(u.Bounds().Size().x, 4.0f, 1e-4f);
}

TEST_F(PhysicsTest, RoundPolygonWithManyPointsIsWhole)
{
    std::vector<Vec2> points;
    for (int i = 0; i < 20; ++i)
    {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 20.0f;
        points.push_back({2.0f * std::cos(a), std::sin(a)}); // an ellipse, as a rugby ball
    }
    GameObject& o = Object("rugby");
    auto& body = o.AddComponent<Rigidbody2D>();
    // The mass is read with no step in between, so adding the collider must update it. The
    // expected value is 20 · sin(π / 10) ≈ 6.18; a piece lost while building the shape would lower
    // it.
    o.AddComponent<PolygonCollider2D>(points);
    // Area of the 20-gon inside the ellipse: (n / 2)·a·b·sin(2π / n).
    EXPECT_NEAR(body.Mass(), 10.0f * 2.0f * std::sin(std::numbers::pi_v<float> / 10.0f), 1e-3f);
    for (Vec2 direction : {Vec2{1.0f, 0.0f}, Vec2{-1.0f, 0.0f}, Vec2{0.0f, 1.0f}, Vec2{0.0f, -1.0f}})
    {
        const Vec2 origin = direction * -5.0f;
        auto hit = physics.Raycast(origin, direction, 10.0f);
        ASSERT_TRUE(hit.has_value());
        // Points 0, 5, 10 and 15 of the 20 lie on the axes, so these rays meet the outline at the
        // full half widths of 2 and 1.
        const float expected = direction.x != 0.0f ? 2.0f : 1.0f;
        EXPECT_NEAR((hit->point - Vec2{}).Length(), expected, 0.03f);
    }
}

namespace
{
// One ray query and its expected first hit; hitY is read only when a hit is expected.
struct RayCase
{
    const char* name;
    std::uint32_t mask;
    float distance;
    bool hitTriggers;
    const char* expected; ///< name of the object hit, or "" for none
    float hitY;
};

class RaycastTest : public PhysicsTest, public ::testing::WithParamInterface<RayCase>
{
};
} // namespace

// Top down: a trigger zone on layer 12 (y 3.5 to 4.5), a box on layer 8 (top at y = 2), the
// ground on layer 12 at y = 0.
TEST_P(RaycastTest, MaskDistanceAndTriggersDecideTheFirstHit)
{
    const RayCase& c = GetParam();
    Ground(0.0f, 12);
    Object("crate", {0.0f, 1.5f}, 8).AddComponent<BoxCollider2D>();
    auto& zone = Object("zone", {0.0f, 4.0f}, 12).AddComponent<BoxCollider2D>();
    zone.SetIsTrigger(true);
    physics.SetQueriesHitTriggers(c.hitTriggers);

    // The direction has length 2 on purpose: distances must count in world units, not in multiples
    // of it. A hit on the crate at y = 2 has to report 4, not 2.
    auto hit = physics.Raycast({0.0f, 6.0f}, {0.0f, -2.0f}, c.distance, c.mask);
    if (std::string(c.expected).empty())
    {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().Name(), c.expected);
    EXPECT_NEAR(hit->point.y, c.hitY, 0.02f);
    EXPECT_NEAR(hit->distance, 6.0f - c.hitY, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

// TooShort ends at y = 6 - 5 = 1, above the ground, and the crate it passes through is not in its
// mask. GroundOnly differs from GroundLayerWithTriggers just in the trigger setting, which moves
// the first hit from the ground up to the zone.
INSTANTIATE_TEST_SUITE_P(
    Masks, RaycastTest,
    ::testing::Values(RayCase{"GroundOnly", 4096u, 10.0f, false, "ground", 0.0f},
                      RayCase{"GroundLayerWithTriggers", LayerBit(12), 10.0f, true, "zone", 4.5f},
                      RayCase{"CrateLayer", LayerBit(8), 10.0f, false, "crate", 2.0f},
                      RayCase{"AllLayersNearestFirst", k_allLayers, 10.0f, false, "crate", 2.0f},
                      RayCase{"TooShort", 4096u, 5.0f, false, "", 0.0f},
                      RayCase{"NoLayer", 0u, 10.0f, true, "", 0.0f},
                      RayCase{"UnusedLayer", LayerBit(3), 10.0f, true, "", 0.0f},
                      RayCase{"InfiniteDistance", 4096u, INFINITY, false, "ground", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RayReportsTheBodyOfTheColliderItHit)
{
    Rigidbody2D& ball = Ball("ball", {0.0f, 0.0f}, 0.5f, 12);
    auto hit = physics.Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, &ball);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
    // The fraction is the share of the ray's length used up at the hit: from x = -3 to -0.5 is 2.5
    // of 10.
    EXPECT_NEAR(hit->fraction, 0.25f, 1e-3f);
}

TEST_F(PhysicsTest, DisabledColliderIsNotHitAndComesBack)
{
    auto& box = Object("box").AddComponent<BoxCollider2D>();
    box.SetEnabled(false);
    EXPECT_FALSE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
    box.SetEnabled(true);
    EXPECT_TRUE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
    // The collider itself is still enabled here, so its object being inactive must be enough to
    // take it out of queries.
    box.gameObject().SetActive(false);
    EXPECT_FALSE(physics.Raycast({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).has_value());
}

TEST_F(PhysicsTest, TouchingLayersSeesRestingContacts)
{
    Ground(0.0f, 12);
    Rigidbody2D& ball = Ball("ball", {0.0f, 1.0f}, 0.25f, 0);
    // The ball's underside starts at y = 0.75, so after five steps it is still falling and must
    // not count as touching.
    Steps(5);
    EXPECT_FALSE(ball.IsTouchingLayers(4096u));
    Steps(100);
    EXPECT_TRUE(ball.IsTouchingLayers(4096u));
    // The contact is still there, but the ground is on layer 12, so a mask for layer 8 must leave
    // it out.
    EXPECT_FALSE(ball.IsTouchingLayers(LayerBit(8)));
    EXPECT_TRUE(ball.gameObject().GetComponent<CircleCollider2D>()->IsTouchingLayers(4096u));
}
