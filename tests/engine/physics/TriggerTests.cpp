#include "PhysicsFixture.h"

using namespace engine;
using physics_test::PhysicsTest;
using physics_test::TriggerRecorder;

namespace
{
using physics_test::PrintTo;
/// A static trigger zone 2 × 2 at the origin and a floating ball, each with a recorder.
class TriggerTest : public PhysicsTest
{
public:
    TriggerTest()
    {
        physics.SetGravity({0.0f, 0.0f});
        zoneObject = &Object("zone");
        zone = &zoneObject->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f});
        zone->SetIsTrigger(true);
        zoneLog = &zoneObject->AddComponent<TriggerRecorder>();
        ball = &Ball("ball", {0.0f, 0.0f});
        ballCollider = ball->gameObject().GetComponent<CircleCollider2D>();
        ballLog = &ball->gameObject().AddComponent<TriggerRecorder>();
    }

    void ExpectCounts(const TriggerRecorder& log, int enters, int stays, int exits) const
    {
        EXPECT_EQ(log.Count("enter"), enters);
        EXPECT_EQ(log.Count("stay"), stays);
        EXPECT_EQ(log.Count("exit"), exits);
    }

    GameObject* zoneObject = nullptr;
    BoxCollider2D* zone = nullptr;
    TriggerRecorder* zoneLog = nullptr;
    Rigidbody2D* ball = nullptr;
    CircleCollider2D* ballCollider = nullptr;
    TriggerRecorder* ballLog = nullptr;
};
} // namespace

TEST_F(TriggerTest, EnterOnceThenStayEveryStepThenExitOnce)
{
    Steps(5);
    ExpectCounts(*zoneLog, 1, 4, 0);
    ExpectCounts(*ballLog, 1, 4, 0);
    EXPECT_EQ(zoneLog->calls.front(), "enter:ball");
    EXPECT_EQ(ballLog->calls.front(), "enter:zone");

    ball->transform().SetPosition({10.0f, 0.0f});
    Steps(3);
    ExpectCounts(*zoneLog, 1, 4, 1);
    ExpectCounts(*ballLog, 1, 4, 1);
    EXPECT_EQ(zoneLog->calls.back(), "exit:ball");
}

TEST_F(TriggerTest, BallFlyingThroughEntersAndExitsOnce)
{
    ball->SetPosition({-5.0f, 0.0f});
    ball->SetVelocity({5.0f, 0.0f});
    Steps(200);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
    EXPECT_EQ(zoneLog->Count("exit"), 1);
    // Overlapping while the centre covers 2.5 m (zone plus radius) at 5 cm per step.
    EXPECT_NEAR(zoneLog->Count("stay"), 49, 2);
}

namespace
{
struct RemovalCase
{
    const char* name;
    std::function<void(World&, GameObject& ball)> remove;
    bool ballHearsExit; ///< the ball's own behaviours still receive the exit
};

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<RemovalCase>
{
};
} // namespace

TEST_P(TriggerRemovalTest, RemovingTheBallWhileInsideRaisesExit)
{
    Steps(3);
    ASSERT_EQ(zoneLog->Count("enter"), 1);
    int ballExits = 0; // counted outside the recorder, which may be freed with the ball
    ballLog->onCall = [&](const std::string& hook, Collider2D&)
    {
        ballExits += hook == "exit" ? 1 : 0;
    };
    GetParam().remove(world, ball->gameObject());
    world.RunFrame(0.0); // a frame without a step: destruction at its end
    ExpectCounts(*zoneLog, 1, 2, 1);
    EXPECT_EQ(zoneLog->calls.back(), "exit:ball");
    EXPECT_EQ(ballExits, GetParam().ballHearsExit ? 1 : 0);
    Steps(5);
    ExpectCounts(*zoneLog, 1, 2, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerRemovalTest,
    ::testing::Values(
        RemovalCase{"ColliderDisabled",
                    [](World&, GameObject& b) { b.GetComponent<CircleCollider2D>()->SetEnabled(false); },
                    true},
        RemovalCase{"ObjectDeactivated", [](World&, GameObject& b) { b.SetActive(false); }, false},
        RemovalCase{"ColliderDestroyed",
                    [](World& w, GameObject& b) { w.Destroy(*b.GetComponent<CircleCollider2D>()); }, true},
        RemovalCase{"ObjectDestroyed", [](World& w, GameObject& b) { w.Destroy(b); }, true},
        RemovalCase{"ObjectDestroyedNow", [](World& w, GameObject& b) { w.DestroyImmediate(b); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReenabledColliderEntersAgain)
{
    Steps(2);
    ballCollider->SetEnabled(false);
    ballCollider->SetEnabled(true);
    Steps(2);
    ExpectCounts(*zoneLog, 2, 2, 1);
}

namespace
{
struct ContinuityCase
{
    const char* name;
    /// Makes the change; returns the steps it ran itself.
    std::function<int(TriggerTest&, Rigidbody2D& ball, BoxCollider2D& zone)> change;
};

class TriggerContinuityTest : public TriggerTest, public ::testing::WithParamInterface<ContinuityCase>
{
};
} // namespace

// Changes that rebuild contacts inside the simulation must not read as leaving and entering.
TEST_P(TriggerContinuityTest, ChangeWhileInsideRaisesNoExitOrEnter)
{
    Steps(3);
    const int ran = GetParam().change(*this, *ball, *zone);
    Steps(5);
    ExpectCounts(*zoneLog, 1, 7 + ran, 0);
    ExpectCounts(*ballLog, 1, 7 + ran, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerContinuityTest,
    ::testing::Values(ContinuityCase{"KinematicAndBackBetweenSteps",
                                     [](TriggerTest&, Rigidbody2D& b, BoxCollider2D&)
                                     {
                                         b.SetIsKinematic(true);
                                         b.SetIsKinematic(false);
                                         return 0;
                                     }},
                      ContinuityCase{"KinematicForASpell",
                                     [](TriggerTest& t, Rigidbody2D& b, BoxCollider2D& z)
                                     {
                                         // The zone now rides on a held dynamic body, so a kinematic ball
                                         // still overlaps it (kinematic and static bodies never touch).
                                         z.gameObject().AddComponent<Rigidbody2D>().SetConstraints(
                                             RigidbodyConstraints2D::FreezeAll);
                                         b.SetIsKinematic(true);
                                         t.Steps(3);
                                         b.SetIsKinematic(false);
                                         return 3;
                                     }},
                      ContinuityCase{"ZoneScaledUp",
                                     [](TriggerTest&, Rigidbody2D&, BoxCollider2D& z)
                                     {
                                         z.transform().SetLocalScale({1.5f, 1.5f});
                                         return 0;
                                     }},
                      ContinuityCase{"BallRadiusChanged",
                                     [](TriggerTest&, Rigidbody2D& b, BoxCollider2D&)
                                     {
                                         b.gameObject().GetComponent<CircleCollider2D>()->SetRadius(0.4f);
                                         return 0;
                                     }},
                      ContinuityCase{"BallMovedInside",
                                     [](TriggerTest&, Rigidbody2D& b, BoxCollider2D&)
                                     {
                                         b.transform().SetPosition({0.5f, 0.5f});
                                         return 0;
                                     }},
                      ContinuityCase{"RebuiltNextToASleepingBall",
                                     [](TriggerTest& t, Rigidbody2D& b, BoxCollider2D& z)
                                     {
                                         t.Steps(100); // long enough to fall asleep
                                         EXPECT_FALSE(b.IsAwake());
                                         z.transform().SetLocalScale({1.2f, 1.2f});
                                         return 100;
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });

namespace
{
/// Adds a second zone like the first and puts a new ball in after it, so the pairs are
/// delivered in the order (zone, ball), (second, ball).
struct TwoZones
{
    explicit TwoZones(TriggerTest& t) : world(t.world)
    {
        secondObject = &t.Object("second");
        secondObject->AddComponent<BoxCollider2D>(Vec2{2.0f, 2.0f}).SetIsTrigger(true);
        secondLog = &secondObject->AddComponent<TriggerRecorder>(&secondCalls);
        t.world.DestroyImmediate(t.ball->gameObject());
        t.ball = &t.Ball("ball2", {0.0f, 0.0f});
        t.ballLog = &t.ball->gameObject().AddComponent<TriggerRecorder>();
    }
    World& world;
    std::vector<std::string> secondCalls; ///< outlives the second zone
    GameObject* secondObject = nullptr;
    TriggerRecorder* secondLog = nullptr;
};
} // namespace

// Each side hears an exit exactly when it heard the enter, whatever a hook ends midway.
TEST_F(TriggerTest, HookDisablingTheOtherColliderMidDelivery)
{
    TwoZones zones(*this);
    zoneLog->onCall = [](const std::string& hook, Collider2D& other)
    {
        if (hook == "enter")
        {
            other.SetEnabled(false);
        }
    };
    Steps(3);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter:ball2", "exit:ball2"}));
    EXPECT_TRUE(ballLog->calls.empty()); // switched off before its own enter was delivered
    EXPECT_TRUE(zones.secondLog->calls.empty());
}

TEST_F(TriggerTest, HookDestroyingObjectsMidDeliveryIsSafe)
{
    TwoZones zones(*this);
    std::vector<std::string> zoneCalls; // the zone's recorder goes with the zone
    zoneObject->AddComponent<TriggerRecorder>(&zoneCalls).onCall = [&](const std::string& hook, Collider2D&)
    {
        if (hook == "enter")
        {
            world.DestroyImmediate(*zoneObject); // the zone removes itself and the other zone
            world.DestroyImmediate(*zones.secondObject);
        }
    };
    Steps(3);
    EXPECT_EQ(zoneCalls, (std::vector<std::string>{"enter:ball2"})); // dead before its exit
    EXPECT_TRUE(ballLog->calls.empty());
    EXPECT_TRUE(zones.secondCalls.empty());
    Steps(2);
    EXPECT_TRUE(ballLog->calls.empty());
}

TEST_F(TriggerTest, HookDisablingItsOwnZoneAfterBothSidesHeardEnter)
{
    zoneLog->onCall = [&](const std::string& hook, Collider2D&)
    {
        if (hook == "stay")
        {
            zone->SetEnabled(false);
        }
    };
    Steps(3);
    EXPECT_EQ(zoneLog->calls, (std::vector<std::string>{"enter:ball", "stay:ball", "exit:ball"}));
    // The ball's stay of that step was still queued when the pair ended: it gets the exit instead.
    EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"enter:zone", "exit:zone"}));
}

TEST_F(TriggerTest, LayersThatDoNotCollideDoNotTrigger)
{
    zoneObject->SetLayer(9);
    physics.SetLayerCollision(9, 0, false);
    Steps(3);
    ExpectCounts(*zoneLog, 0, 0, 0);
    physics.SetLayerCollision(9, 0, true);
    Steps(3);
    EXPECT_EQ(zoneLog->Count("enter"), 1);
}

TEST_F(TriggerTest, TriggerSwitchedOffBecomesSolid)
{
    ball->SetPosition({-3.0f, 0.0f});
    ball->SetVelocity({5.0f, 0.0f});
    zone->SetIsTrigger(false);
    Steps(100);
    EXPECT_LT(ball->Position().x, -1.0f); // stopped at the zone's face
    ExpectCounts(*zoneLog, 0, 0, 0);
}
