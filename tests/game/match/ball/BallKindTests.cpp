/*
 * Checks what SetBonusBall changes when it is given an index into the list of ball kinds. Each
 * test opens a scene with a wide floor, switches the kind and reads back the ball's script, its
 * rigid body and, in the parameterised suite, the hub's ground detector. The other tests cover the
 * pictures, the height at which each outline rests, and indices outside the list. The enum's value
 * doubles as the list index, so the enum, the names and the tuned entries must keep the same
 * order.
 */
#include "BallFixture.h"
#include "engine/log/Logger.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <ostream>
#include <set>

using ball_test::BallFixture;
using game::BonusBall_0;

namespace
{

/// The ball above a wide floor whose top is at y 0.
class BallKindTest : public BallFixture
{
protected:
    void OpenOnFloor(float height = 3.0f)
    {
        Open({0.0f, height},
             [](engine::Scene& scene) {
                 // Centred at y -1 and 2 m high, so the top is at -1 + 2 / 2 = 0 and a resting
                 // height equals the outline's half extent.
                 StaticBox(scene, "Floor", {0.0f, -1.0f}, {200.0f, 2.0f});
             });
    }
    /// Height of the ball's centre once it has settled after being let go, upright and still, at
    /// `startY` (a few centimetres above where it should come to rest: a rugby ball dropped from
    /// higher rocks for a long time).
    float RestingHeight(float startY)
    {
        body().SetPosition({0.0f, startY});
        body().SetRotation(0.0f);
        body().SetVelocity({});
        body().SetAngularVelocity(0.0f);
        Frames(240);
        // An ASSERT cannot be used in a function that returns a value, so a ball still moving is
        // reported and its height returned anyway.
        EXPECT_LT(body().Velocity().Length(), 0.1f) << "settled";
        return BallPosition().y;
    }
};

struct KindCase
{
    BonusBall_0 kind;
    bool circle;
    bool erratic;
};

// The enum's value picks the name, so a new kind needs its name at the same position. The result
// also ends up in the test's name, which must be unique and alphanumeric.
std::string KindName(BonusBall_0 kind)
{
    static const char* const k_names[] = {"Simple", "Clown", "Beach", "Rugby"};
    return k_names[static_cast<int>(kind)];
}

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << KindName(c.kind);
}

class BallKindSwitch : public BallKindTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(BallKindSwitch, TakesTheEntrysPictureMassAngularDragCollidersAndFlight)
{
    const KindCase& c = GetParam();
    OpenOnFloor();
    const int index = static_cast<int>(c.kind);
    // Start from a kind whose every value differs.
    ball().SetBonusBall(c.kind == BonusBall_0::BeachBall ? 3 : 2);

    // The start was index 3 for the beach ball and 2 for the others, so this call is a real change
    // of kind in every case.
    ball().SetBonusBall(index);

    const game::BonusBall& entry = tuning.ballScript._bonusBalls[static_cast<std::size_t>(index)];
    EXPECT_EQ(ball()._currBonBall, c.kind);
    ASSERT_EQ(m_hub->grTr, m_ground);
    EXPECT_FLOAT_EQ(m_ground->ballDrag, entry._drag) << "the ground detector's air drag";
    EXPECT_NEAR(body().Mass(), entry._mass, 1e-5f);
    EXPECT_FLOAT_EQ(body().AngularDrag(), entry._angDrag);
    ASSERT_NE(ball()._bonusBalls[static_cast<std::size_t>(index)]._spr, nullptr) << "pictures are uploaded";
    EXPECT_EQ(ball().sprRend_Ball->GetTexture(), ball()._bonusBalls[static_cast<std::size_t>(index)]._spr);
    // One collider is compared with `circle` and the other with its negation: exactly one outline
    // may be enabled.
    EXPECT_EQ(ball()._col->Enabled(), c.circle);
    EXPECT_EQ(ball()._colRugby->Enabled(), !c.circle);
    EXPECT_EQ(ball().isRandTraectory, c.erratic);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BallKindSwitch,
                         ::testing::Values(KindCase{BonusBall_0::SimpleBall, true, false},
                                           KindCase{BonusBall_0::ClownBall, true, true},
                                           KindCase{BonusBall_0::BeachBall, true, false},
                                           KindCase{BonusBall_0::RugbyBall, false, false}),
                         [](const auto& info) { return KindName(info.param.kind); });

TEST_F(BallKindTest, EveryKindHasItsOwnPicture)
{
    OpenOnFloor();
    std::set<const engine::Texture*> pictures;
    for (const auto& entry : ball()._bonusBalls)
    {
        pictures.insert(entry._spr.get());
    }
    EXPECT_EQ(pictures.size(), 4u);
    EXPECT_EQ(ball().sprRend_Ball->GetTexture(), ball()._bonusBalls[0]._spr) << "starts as the normal ball";
}

TEST_F(BallKindTest, RugbyBallLiesLowerOnItsOutlineAndTheCircleComesBack)
{
    OpenOnFloor();
    const float radius = tuning.bodies.ballRadius;
    const float halfWidth = radius * tuning.bodies.rugbyBallAspect;
    // The drop starts 0.05 m up and the tolerance is 0.03 m, so a ball that never fell would fail.
    EXPECT_NEAR(RestingHeight(radius + 0.05f), radius, 0.03f) << "the normal ball rests on its circle";

    ball().SetBonusBall(static_cast<int>(BonusBall_0::RugbyBall));
    EXPECT_NEAR(RestingHeight(halfWidth + 0.05f), halfWidth, 0.04f) << "lies on its long side";

    ball().SetBonusBall(static_cast<int>(BonusBall_0::BeachBall));
    EXPECT_NEAR(RestingHeight(radius + 0.05f), radius, 0.03f) << "any other kind rests on the circle again";
    EXPECT_NEAR(body().Mass(), tuning.ballScript._bonusBalls[2]._mass, 1e-5f) << "mass survives the swap";
}

TEST_F(BallKindTest, IndexOutsideTheListIsLoggedAndChangesNothing)
{
    OpenOnFloor();
    ball().SetBonusBall(1);
    engine::ScopedLogCapture log;
    // The nearest invalid values on either side of the four entries, 0 to 3.
    for (int bad : {-1, 4})
    {
        ball().SetBonusBall(bad);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "SetBonusBall(" + std::to_string(bad) + ")"));
    }
    EXPECT_EQ(ball()._currBonBall, BonusBall_0::ClownBall);
    EXPECT_NEAR(body().Mass(), tuning.ballScript._bonusBalls[1]._mass, 1e-5f);
    EXPECT_TRUE(ball().isRandTraectory);
}

} // namespace
