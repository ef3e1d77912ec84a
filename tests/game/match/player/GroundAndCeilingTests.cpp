/*
 * Checks on a running level how the ground detector sets the grounded flags and the ball's drag,
 * and how the ceiling zone pushes a rising head down. These tests pose bodies by hand, let a few
 * frames pass so that the flags are refreshed, and then read them. The lock of the over-head kick
 * needs no match: it is tested in a bare application from the stored goal total alone.
 */
#include "PlayerLevel.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/match/player/BycicleKick.h"
#include "support/TestApp.h"

#include <string>

namespace
{

using player_test::PlayerLevel;

// Starts each test after the kick-off with the ball lying on the ground, which the ball tests
// below rely on for their first expectations.
class GroundAndCeiling : public PlayerLevel
{
protected:
    void SetUp() override
    {
        OpenAndKickOff();
        BenchOpponent();
        // The ball out of both goals and away from the head.
        PlaceBall({-40.0f, GroundTop() + tuning().bodies.ballRadius});
        Seconds(0.3);
    }
};

// ---------------------------------------------------------------------------------------------
// Ground detection

struct HeightCase
{
    const char* name;
    float above; ///< m between the head's lowest point and the ground top
    bool grounded;
};

// Takes the level from the fixture and only the parameter from gtest, since the fixture already is
// a test class of its own.
class HeadGrounded : public GroundAndCeiling, public ::testing::WithParamInterface<HeightCase>
{
};

TEST_P(HeadGrounded, WithinTheRayMarginOfTheGround)
{
    // Held in place: the flags are read from the pose the ray casts see.
    playerBody().SetGravityScale(0.0f);
    // The leg is a body of its own on the head's hinge; with gravity left on, its weight would
    // pull the held head down.
    player.legBody->SetGravityScale(0.0f);
    // A body's position is its centre, hence the radius between the ground top and the head's
    // lowest point.
    playerBody().SetPosition({0.0f, GroundTop() + tuning().bodies.headRadius + GetParam().above});
    playerBody().SetVelocity({});
    Frames(3);
    EXPECT_EQ(ground->isPlayerGrounded, GetParam().grounded);
}

INSTANTIATE_TEST_SUITE_P(GroundAndCeiling, HeadGrounded,
                         ::testing::Values(HeightCase{"standing", 0.0f, true},
                                           HeightCase{"justAbove", 0.15f, true},
                                           HeightCase{"beyondTheMargin", 0.3f, false},
                                           HeightCase{"high", 5.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GroundAndCeiling, OnlyTheGroundLayerGroundsAHead)
{
    // A platform on another layer under a lifted head is no ground.
    engine::GameObject& shelf = scene().CreateGameObject("Shelf");
    // The shelf's box is 1 m high around y = 0, so its top is at 0.5 and the head's centre belongs
    // one radius above that.
    shelf.SetLayer(0);
    shelf.transform().SetPosition({30.0f, 0.0f});
    shelf.AddComponent<engine::BoxCollider2D>(engine::Vec2{10.0f, 1.0f});
    playerBody().SetPosition({30.0f, 0.5f + tuning().bodies.headRadius});
    playerBody().SetVelocity({});
    Seconds(0.5);
    // Shows that the head really rests on something; a falling head would have a false flag for
    // the wrong reason.
    ASSERT_NEAR(playerBody().Velocity().y, 0.0f, 0.05f) << "standing on the shelf";
    EXPECT_FALSE(ground->isPlayerGrounded);
    pm->Jump();
    EXPECT_FALSE(pm->jump);
}

TEST_F(GroundAndCeiling, TheOpponentsFlagsFollowTheirHeads)
{
    EXPECT_TRUE(ground->isEnemyGrounded);
    EXPECT_FALSE(ground->isEnemy1Grounded) << "no second opponent in this level";
    // Only the first opponent is thrown up, and 0.2 s later it must be beyond the ray margin.
    enemyBody->SetVelocity({0.0f, 15.0f});
    Seconds(0.2);
    EXPECT_FALSE(ground->isEnemyGrounded);
}

TEST_F(GroundAndCeiling, TheBallRollsWithTheGroundDragAndFliesWithTheAirDrag)
{
    const auto& t = tuning().groundTrigger1;
    EXPECT_TRUE(ground->isBallGrounded);
    EXPECT_FLOAT_EQ(ballBody().Drag(), t.ballDragGrounded);
    PlaceBall({-40.0f, 10.0f});
    // The drag follows the flag, so both are read after the detector has seen the new position.
    Frames(2);
    EXPECT_FALSE(ground->isBallGrounded);
    EXPECT_FLOAT_EQ(ballBody().Drag(), ground->ballDrag);
    // A ball kind sets its own air drag through the detector.
    ground->ballDrag = 0.42f;
    Frames(1);
    EXPECT_FLOAT_EQ(ballBody().Drag(), 0.42f);
}

TEST_F(GroundAndCeiling, DuringTheRestartTheDragIsLeftToTheGoal)
{
    pm->restart = true;
    // A value set from outside: if the detector still wrote the drag during a restart, it would be
    // replaced within these frames.
    ballBody().SetDrag(4.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(ballBody().Drag(), 4.0f);
    EXPECT_FALSE(ground->isBallGrounded) << "the restart clears the ball's ground flag";
}

TEST_F(GroundAndCeiling, TheBallsGroundedHeightIsTheGroundColliderTopPlusTheMargin)
{
    EXPECT_FLOAT_EQ(ground->bY_Grounded, GroundTop() + game::GroundTrigger1::k_rayMargin);
}

// ---------------------------------------------------------------------------------------------
// The ceiling zone

TEST_F(GroundAndCeiling, AHeadRisingIntoTheCeilingZoneIsPushedDown)
{
    const game::MaxHeightTuning& zone = tuning().maxHeight;
    const float lowerEdge = zone.zone.centre.y - 0.5f * zone.zone.size.y;
    // Taking off from a ledge of ground just under the zone: a head rises no higher than a jump
    // from where it last stood, so only from up there does it reach well into the zone.
    const float r = tuning().bodies.headRadius;
    // The head starts 2 m below the zone, so a flag raised later comes from the flight and not
    // from the starting pose.
    const float standing = lowerEdge - 2.0f;
    engine::GameObject& ledge = scene().CreateGameObject("Ledge");
    ledge.SetLayer(tuning().pitch.groundLayer);
    // The ledge is 1 m thick: its centre lies half a metre below its top, which touches the head's
    // lowest point.
    ledge.transform().SetPosition({0.0f, standing - r - 0.5f});
    ledge.AddComponent<engine::BoxCollider2D>(engine::Vec2{8.0f, 1.0f});
    // Flies the same take-off with or without the ceiling and returns the highest point reached,
    // so the two runs differ in the zone alone.
    auto apexFrom = [&](bool withCeiling)
    {
        ceiling->SetEnabled(withCeiling);
        ceiling->gameObject().SetActive(withCeiling);
        // The run before switched the ledge off, so it has to come back before the head is placed
        // on it.
        ledge.SetActive(true);
        playerBody().SetPosition({0.0f, standing});
        playerBody().SetVelocity({});
        Frames(2);
        EXPECT_TRUE(ground->isPlayerGrounded) << "on the ledge";
        playerBody().SetVelocity({0.0f, 25.0f});
        // The leg gets the same speed; left at rest, it would hold the head back through the
        // hinge.
        player.legBody->SetVelocity({0.0f, 25.0f});
        // Gone once left, so the head comes down to the pitch.
        Frames(1);
        ledge.SetActive(false);
        float apex = -1e9f;
        bool flagged = false;
        for (int i = 0; i < 120; ++i)
        {
            Frames(1);
            apex = std::max(apex, playerBody().Position().y);
            // Collected over the whole flight, as the flag is down again once the head has left
            // the zone.
            flagged = flagged || ceiling->toDoPl;
        }
        EXPECT_EQ(flagged, withCeiling);
        return apex;
    };
    const float free = apexFrom(false);
    // Guards the comparison: if the free flight hardly reached the zone, a lower apex would prove
    // nothing about the push.
    ASSERT_GT(free, lowerEdge + 3.0f) << "the head would climb well into the zone";
    const float pushed = apexFrom(true);
    EXPECT_LT(pushed, free - 1.0f);
    EXPECT_GT(pushed, lowerEdge) << "it entered the zone before the push";
    Seconds(2.0);
    EXPECT_FALSE(ceiling->toDoPl) << "back down, out of the zone";
}

// ---------------------------------------------------------------------------------------------
// The over-head kick's lock on the upgrades menu

struct LockCase
{
    const char* name;
    int totalGoals;
    bool opened;
    const char* count;
};

class BycicleKickLock : public ::testing::TestWithParam<LockCase>
{
};

TEST_P(BycicleKickLock, OpensAtTheGoalsNeeded)
{
    constexpr int k_startGoals = 20;
    testing_support::TestApp app;
    app.app().prefs().SetInt(game::PrefKeys::k_totalGoals, GetParam().totalGoals);
    engine::World& world = app.world();
    engine::GameObject& overlay = world.CreateGameObject("Lock");
    engine::GameObject& texts = world.CreateGameObject("LockTexts");
    auto& caption = texts.AddComponent<engine::ui::Text>();
    engine::GameObject& countObject = world.CreateGameObject("LockCount");
    auto& count = countObject.AddComponent<engine::ui::Text>();
    engine::GameObject& object = world.CreateGameObject("BycicleKick");
    // Inactive until its three references are set: the lock does its work on activation, and the
    // expectations follow without a frame in between.
    object.SetActive(false);
    auto& lock = object.AddComponent<game::BycicleKick>(k_startGoals);
    lock.obj_BK = &overlay;
    lock.text_BK = &caption;
    lock.text_BK_0 = &count;
    object.SetActive(true);

    EXPECT_EQ(app.app().prefs().GetInt(game::PrefKeys::k_isBicycleKickOpened), GetParam().opened ? 1 : 0);
    EXPECT_EQ(overlay.ActiveSelf(), !GetParam().opened);
    EXPECT_EQ(count.GetText(), GetParam().count);
    EXPECT_EQ(caption.GetText(), GetParam().opened ? "" : game::BycicleKick::k_caption);
}

// The count shows the goals still missing: 20 - 19 = 1 for "oneShort". From 20 on the lock is open
// and both texts are empty.
INSTANTIATE_TEST_SUITE_P(GroundAndCeiling, BycicleKickLock,
                         ::testing::Values(LockCase{"none", 0, false, "20"},
                                           LockCase{"oneShort", 19, false, "1"},
                                           LockCase{"exactly", 20, true, ""}, LockCase{"more", 35, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
