/*
 * Drives the human's head through keys, on-screen buttons and direct calls, and checks the
 * movement that comes out of it. Input first becomes state in the movement script (Force, jump,
 * kick1, kOvH); later physics steps turn that into velocity and leg swing, so the tests let frames
 * pass between a press and a measurement. Most start on the ground after the opening freeze; those
 * at the end open the level themselves, to press during the freeze or the restart. Expected values
 * come from the tuning, so a tuning change moves them along.
 */
#include "PlayerLevel.h"
#include "engine/input/Keys.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{

using engine::Key;
using player_test::PlayerLevel;

/// The human's controls in play: after the opening freeze, the head standing on the ground.
class PlayerControls : public PlayerLevel
{
protected:
    void SetUp() override
    {
        OpenAndKickOff();
        // The ball out of the way, behind the first opponent, so that nothing but the buttons moves the head.
        PlaceBall({tuning().markers.enStartTr.x - 8.0f, GroundTop() + tuning().bodies.ballRadius});
        Seconds(0.3);
    }

    /// Apex (m above `start`) of the head's flight, followed for `seconds`.
    float RiseOver(float start, double seconds)
    {
        // Starting from the given height keeps the result from going below zero, even if the head
        // only falls.
        float top = start;
        for (double t = 0.0; t < seconds; t += k_frame)
        {
            Frames(1);
            top = std::max(top, playerBody().Position().y);
        }
        return top - start;
    }

    /// The height the head's take-off speed lifts it to, m.
    float JumpHeight() const
    {
        // Height of a throw, v * v / (2 g), with gravity scaled as it is for the head. Twice the
        // take-off speed gives four times the height.
        const float g = 9.81f * tuning().bodies.headGravityScale;
        return pm->jumpForce * pm->jumpForce / (2.0f * g);
    }
};

// ---------------------------------------------------------------------------------------------
// Running

struct DriveCase
{
    const char* name;
    std::vector<std::pair<Key, bool>> presses; ///< key and down, one frame apart
    // Expected direction: -1 left, 1 right, 0 no drive.
    int force;
};

// Adds a table of key sequences to the controls fixture; each sequence starts with no key held.
class DriveButtons : public PlayerControls, public ::testing::WithParamInterface<DriveCase>
{
};

TEST_P(DriveButtons, TheLastPressedHeldDirectionDrives)
{
    for (const auto& [key, down] : GetParam().presses)
    {
        input().InjectKey(key, down);
        // A frame after each event, so that the order of the presses counts and two events never
        // fall together.
        Frames(1);
    }
    Seconds(0.2);
    EXPECT_EQ(pm->Force, GetParam().force);
    if (GetParam().force != 0)
    {
        // Full speed at once, less the ground's friction within the step.
        EXPECT_NEAR(playerBody().Velocity().x, pm->maxSpeed * static_cast<float>(GetParam().force),
                    0.02f * pm->maxSpeed);
    }
}

// In "bothReleased" the drive goes -1, 1, stays 1 when D is let go because A is still down, and
// becomes 0 only when A goes up too.
INSTANTIATE_TEST_SUITE_P(
    PlayerControls, DriveButtons,
    ::testing::Values(
        DriveCase{"left", {{Key::A, true}}, -1}, DriveCase{"right", {{Key::D, true}}, 1},
        DriveCase{"rightWhileLeftHeld", {{Key::A, true}, {Key::D, true}}, 1},
        DriveCase{"leftWhileRightHeld", {{Key::D, true}, {Key::A, true}}, -1},
        // Releasing the later button keeps its drive while the other one is held.
        DriveCase{"rightReleasedLeftHeld", {{Key::A, true}, {Key::D, true}, {Key::D, false}}, 1},
        DriveCase{"leftReleasedRightHeld", {{Key::D, true}, {Key::A, true}, {Key::A, false}}, -1},
        DriveCase{"bothReleased", {{Key::A, true}, {Key::D, true}, {Key::D, false}, {Key::A, false}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControls, ReleasingTheDriveLetsTheHeadCoastToAStop)
{
    Press(Key::A);
    Seconds(0.3);
    Release(Key::A);
    Frames(2);
    // Measured two frames after the release: the drive has ended, but friction has had little time
    // to act.
    const float justReleased = std::fabs(playerBody().Velocity().x);
    EXPECT_GT(justReleased, 5.0f) << "the velocity is kept, not zeroed";
    Seconds(1.5);
    EXPECT_LT(std::fabs(playerBody().Velocity().x), 0.1f);
}

TEST_F(PlayerControls, TheHeadLeansIntoTheRun)
{
    Press(Key::D);
    Frames(2);
    // A run to the right tilts the face by the negative angle, one to the left by the positive,
    // and without a drive it returns to exactly 0.
    EXPECT_FLOAT_EQ(player.face->transform().LocalRotation(), -tuning().playerMovement.runTilt);
    Release(Key::D);
    Press(Key::A);
    Frames(2);
    EXPECT_FLOAT_EQ(player.face->transform().LocalRotation(), tuning().playerMovement.runTilt);
    Release(Key::A);
    Frames(2);
    EXPECT_FLOAT_EQ(player.face->transform().LocalRotation(), 0.0f);
}

struct BrakeCase
{
    const char* name;
    float vx;
    bool brakes;
};

// Sets the head's speed directly with no direction held, so that the drive does not cover the
// brake.
class Braking : public PlayerControls, public ::testing::WithParamInterface<BrakeCase>
{
};

TEST_P(Braking, OnlyAboveFiveMetresPerSecond)
{
    // High in the air, so that the ground does not slow the head.
    playerBody().SetPosition({0.0f, 5.0f});
    playerBody().SetVelocity({GetParam().vx, 0.0f});
    // Head and leg move as one; a leg left at rest would slow the head through the hinge and look
    // like a brake.
    player.legBody->SetVelocity({GetParam().vx, 0.0f});
    Seconds(0.05);
    const float change = playerBody().Velocity().x - GetParam().vx;
    if (GetParam().brakes)
    {
        // About airResistForce over the head and leg's mass for 0.05 s, against the motion.
        const float expected = tuning().playerMovement.airResistForce /
                               (tuning().bodies.headMass + tuning().bodies.legMass) * 0.05f;
        // The sign makes a loss of speed positive both ways: from -6 to -5.5 the change is +0.5,
        // and -0.5 * -1 gives 0.5 again.
        EXPECT_NEAR(-change * std::copysign(1.0f, GetParam().vx), expected, 0.5f * expected);
    }
    else
    {
        // The leg's swing on its hinge moves the head by a little; the brake would take 0.5 m/s.
        EXPECT_NEAR(change, 0.0f, 0.1f);
    }
}

// A brake of about 0.5 m/s leaves the 6 m/s cases near 5.5, still above the limit, so it acts
// during the whole measurement. The 4.9 m/s cases lie just below the limit from the start.
INSTANTIATE_TEST_SUITE_P(PlayerControls, Braking,
                         ::testing::Values(BrakeCase{"right6", 6.0f, true}, BrakeCase{"left6", -6.0f, true},
                                           BrakeCase{"right4_9", 4.9f, false},
                                           BrakeCase{"left4_9", -4.9f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControls, NoBrakingAtExactlyFiveMetresPerSecond)
{
    playerBody().SetPosition({0.0f, 5.0f});
    Seconds(0.05);
    // One physics step from exactly 5 m/s, head and leg together.
    const std::uint64_t steps = world().time().FixedStepCount();
    playerBody().SetVelocity({5.0f, 0.0f});
    player.legBody->SetVelocity({5.0f, 0.0f});
    // A swinging leg would move the head by more than the 0.01 m/s allowed here.
    player.legBody->SetAngularVelocity(0.0f);
    while (world().time().FixedStepCount() == steps)
    {
        Frames(1);
    }
    // With two steps in one frame the second would no longer start from exactly 5 m/s, so the test
    // insists on one.
    ASSERT_EQ(world().time().FixedStepCount(), steps + 1);
    // The brake would take about 0.1 m/s in the step.
    EXPECT_NEAR(playerBody().Velocity().x, 5.0f, 0.01f);
}

// ---------------------------------------------------------------------------------------------
// Jumping

TEST_F(PlayerControls, AJumpOnTheGroundTakesOffAtTheJumpForce)
{
    ASSERT_TRUE(ground->isPlayerGrounded);
    // Taken before the press, as the head already climbs during the three frames the key is held.
    const float start = playerBody().Position().y;
    Press(Key::W);
    Frames(3);
    Release(Key::W);
    const float rise = RiseOver(start, 1.5);
    EXPECT_NEAR(rise, JumpHeight(), 0.05f * JumpHeight());
}

TEST_F(PlayerControls, AJumpPressedInTheAirDoesNothing)
{
    Press(Key::W);
    Frames(3);
    Release(Key::W);
    Seconds(0.2);
    ASSERT_FALSE(ground->isPlayerGrounded);
    // The reference for the end: without a second take-off gravity can only lower it.
    const float vy = playerBody().Velocity().y;
    Press(Key::W);
    Frames(1);
    EXPECT_FALSE(pm->jump);
    Release(Key::W);
    Frames(1);
    EXPECT_LT(playerBody().Velocity().y, vy) << "no second take-off in the air";
}

TEST_F(PlayerControls, AHeldJumpTakesOffOnce)
{
    Press(Key::W);
    int takeOffs = 0;
    float previous = playerBody().Velocity().y;
    // Three seconds, long enough for the head to land with the button still down and to jump again
    // if holding were enough.
    for (int i = 0; i < static_cast<int>(3.0 / k_frame); ++i)
    {
        Frames(1);
        const float vy = playerBody().Velocity().y;
        // Counts upward crossings of half the take-off speed. A long climb counts once, and a
        // small bounce on landing stays below the mark.
        if (vy > 0.5f * pm->jumpForce && previous <= 0.5f * pm->jumpForce)
        {
            ++takeOffs;
        }
        previous = vy;
    }
    EXPECT_EQ(takeOffs, 1);
    EXPECT_TRUE(ground->isPlayerGrounded) << "landed again and stays down while the button is held";
}

TEST_F(PlayerControls, WithoutAnActiveGroundDetectorAJumpAlwaysTakesOff)
{
    Press(Key::W);
    Frames(3);
    Release(Key::W);
    Seconds(0.3);
    ground->gameObject().SetActive(false);
    // The first jump must have slowed down enough; otherwise the speed above 0.9 of the jump force
    // could still be its own.
    ASSERT_LT(playerBody().Velocity().y, 0.6f * pm->jumpForce);
    // The head is in the air here. With the detector inactive the jump is not held back by the
    // ground flag.
    pm->Jump();
    Frames(2);
    EXPECT_GT(playerBody().Velocity().y, 0.9f * pm->jumpForce);
}

// ---------------------------------------------------------------------------------------------
// Kicking

TEST_F(PlayerControls, AHeldKickSwingsTheLegForwardAndTheReleaseBringsItBack)
{
    Press(Key::K);
    Seconds(0.4);
    EXPECT_TRUE(pm->kick1);
    // While the key is held the leg stays at its upper stop instead of swinging back by itself.
    EXPECT_NEAR(player.legJoint->JointAngle(), game::PlayerMovement::k_kickMaxAngle, 3.0f);
    Release(Key::K);
    Seconds(0.4);
    EXPECT_FALSE(pm->kick1);
    EXPECT_NEAR(player.legJoint->JointAngle(), 0.0f, 2.0f);
}

TEST_F(PlayerControls, TheOverHeadKickFlipsTheHeadWithTheLegOverIt)
{
    Press(Key::L);
    Seconds(0.15);
    EXPECT_TRUE(pm->kOvH);
    // Height above the standing position, whose centre is one head radius over the ground.
    EXPECT_GT(playerBody().Position().y - (GroundTop() + tuning().bodies.headRadius), 1.0f)
        << "jumped at once";
    EXPECT_GT(playerBody().Rotation(), 5.0f) << "spins backwards";
    // A negative x scale mirrors the face.
    EXPECT_LT(player.face->transform().LocalScale().x, 0.0f) << "the face turned round";
    EXPECT_GT(player.bootCollider->Bounds().Center().y,
              playerBody().Position().y + tuning().bodies.headRadius)
        << "the boot over the head";
    // Released: the head is upright again and the leg back at rest.
    Release(Key::L);
    Frames(2);
    EXPECT_FALSE(pm->kOvH);
    EXPECT_FLOAT_EQ(playerBody().Rotation(), 0.0f);
    EXPECT_GT(player.face->transform().LocalScale().x, 0.0f);
    EXPECT_LT(player.bootCollider->Bounds().Center().y, playerBody().Position().y);
}

TEST_F(PlayerControls, TheOverHeadKickTakesOffAtTheReducedJumpForceOnlyFromTheGround)
{
    // Called directly, so the end of the kick is also up to the test and not to a key release.
    pm->KickOverHead();
    Frames(2);
    // The reduced force replaces jumpForce for the length of the kick; jumpForceDef keeps the full
    // value it is worked out from.
    EXPECT_FLOAT_EQ(pm->jumpForce, pm->Tuning().overHeadJumpShare * pm->jumpForceDef);
    Frames(1);
    EXPECT_NEAR(playerBody().Velocity().y, pm->jumpForce, 0.15f * pm->jumpForce);
    // A second over-head kick started in the air requests no jump.
    pm->KickOverHeadEnd();
    Seconds(0.1);
    ASSERT_FALSE(ground->isPlayerGrounded);
    pm->KickOverHead();
    Frames(2);
    EXPECT_FALSE(pm->jump);
    pm->KickOverHeadEnd();
    Frames(2);
    // The full jump force must be back after the kick, or the next ordinary jump would be too low.
    EXPECT_FLOAT_EQ(pm->jumpForce, pm->jumpForceDef);
}

// ---------------------------------------------------------------------------------------------
// Action buttons and the control layout

struct LayoutCase
{
    const char* name;
    // Stored layout number; the table also uses 0 and 3, which give the buttons no action.
    int controls;
    bool left;
    Key key; ///< the virtual button that presses this action button
    bool jumps;
    bool kicks;
};

class ActionButtons : public PlayerControls, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ActionButtons, FollowTheLayout)
{
    hub->alPrScr->controls = GetParam().controls;
    // The buttons take up a changed layout in a frame, so pressing them at once would test the old
    // one.
    Frames(1);
    engine::ui::Button* button = GetParam().left ? buttons->leftAction : buttons->rightAction;
    button->Press(engine::k_mousePointer);
    // No frame lies between press and check: the button sets the request directly, and a physics
    // step uses it later.
    EXPECT_EQ(pm->jump, GetParam().jumps);
    EXPECT_EQ(pm->kick1, GetParam().kicks);
    button->Release(engine::k_mousePointer, true);
    // A press no physics step has used yet is kept for the next one, then let go.
    EXPECT_EQ(pm->jump, GetParam().jumps);
    EXPECT_EQ(pm->kick1, GetParam().kicks);
    // Enough frames for a step to use the request and for the release to take effect.
    Frames(40);
    EXPECT_FALSE(pm->jump);
    EXPECT_FALSE(pm->kick1);
}

TEST_P(ActionButtons, CarryTheNameOfTheirActionSoTheKeysPressThem)
{
    hub->alPrScr->controls = GetParam().controls;
    Frames(1);
    // In layouts 0 and 3 the button has no action, so there is no name to expect and no key that
    // would reach it.
    if (!GetParam().jumps && !GetParam().kicks)
    {
        return;
    }
    engine::ui::Button* button = GetParam().left ? buttons->leftAction : buttons->rightAction;
    // Keys find a button by its object's name, so the name has to change with the layout for W to
    // stay jump and K to stay kick.
    EXPECT_EQ(button->gameObject().Name(),
              GetParam().jumps ? game::PlayerButtons::k_jump : game::PlayerButtons::k_kick);
    Press(GetParam().key);
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    if (GetParam().jumps)
    {
        EXPECT_GT(playerBody().Velocity().y, 0.5f * pm->jumpForce);
    }
    else
    {
        EXPECT_TRUE(pm->kick1);
    }
    Release(GetParam().key);
    Frames(1);
    EXPECT_FALSE(button->IsPressed());
}

// Layouts 1 and 2 swap the sides: jump is left in 1 and right in 2, while each action keeps its
// key.
INSTANTIATE_TEST_SUITE_P(PlayerControls, ActionButtons,
                         ::testing::Values(LayoutCase{"layout1Left", 1, true, Key::W, true, false},
                                           LayoutCase{"layout1Right", 1, false, Key::K, false, true},
                                           LayoutCase{"layout2Left", 2, true, Key::K, false, true},
                                           LayoutCase{"layout2Right", 2, false, Key::W, true, false},
                                           LayoutCase{"layout0Left", 0, true, Key::W, false, false},
                                           LayoutCase{"layout3Right", 3, false, Key::K, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Kicks outside play

TEST_F(PlayerLevel, AKickDuringTheOpeningFreezeIsIgnoredAndNeedsANewPress)
{
    Open();
    StartMatch();
    Seconds(0.5);
    // Makes sure the press really falls into the freeze; after it the kick would rightly start.
    ASSERT_TRUE(pm->freezeOnStart);
    Press(Key::K);
    Frames(1);
    EXPECT_FALSE(pm->kick1);
    ASSERT_TRUE(RunUntil([this] { return !pm->freezeOnStart; }, 3.0));
    // Time in which a press remembered from the freeze would show, both in the flag and in the
    // leg's angle.
    Seconds(0.3);
    EXPECT_FALSE(pm->kick1) << "still held from the freeze";
    EXPECT_NEAR(player.legJoint->JointAngle(), 0.0f, 2.0f);
    Release(Key::K);
    Frames(1);
    Press(Key::K);
    Frames(1);
    EXPECT_TRUE(pm->kick1);
}

TEST_F(PlayerLevel, AKickDuringTheRestartIsIgnored)
{
    OpenAndKickOff();
    // The flag is set by hand without a goal; the match then has to clear it by itself within the
    // 3 s waited for below.
    pm->restart = true;
    Frames(1);
    pm->Kick();
    EXPECT_FALSE(pm->kick1);
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 3.0));
    // The same call as before the wait, so the restart alone decides whether it is taken.
    pm->Kick();
    EXPECT_TRUE(pm->kick1);
}

TEST_F(PlayerLevel, NoDriveDuringTheOpeningFreeze)
{
    Open();
    StartMatch();
    Press(Key::A);
    Seconds(1.0);
    ASSERT_TRUE(pm->freezeOnStart);
    // The held key is already registered while the head is frozen; only its effect on the body is
    // held back.
    EXPECT_EQ(pm->Force, -1);
    EXPECT_NEAR(playerBody().Position().x, tuning().markers.plStartTr.x, 1e-3f);
    EXPECT_NEAR(playerBody().Velocity().x, 0.0f, 1e-3f);
}

} // namespace
