#include "LevelScene.h"
#include "engine/art/ArtCache.h"
#include "engine/input/Keys.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/player/PlayerButtons.h"

#include <algorithm>
#include <cmath>

// The human's head driven through the level's own controls: the keyboard's and the game
// controller's virtual buttons and the on-screen buttons.
namespace
{

using engine::Key;
using level_test::LevelScene;

class Controls : public LevelScene
{
protected:
    void SetUp() override
    {
        OpenAndKickOff();
        BenchOpponents();
        // The ball out of the head's way.
        PlaceBall({tuning().pitch.leftGoalLineX + 10.0f, GroundTop() + BallRadius()});
        Seconds(0.5);
    }
    float HeadBottom() { return head().Position().y - HeadRadius(); }
    /// A press held for a few frames, as short as a player's: a frame need not run a physics step.
    void Hold(Key key)
    {
        Press(key);
        Frames(3);
        Release(key);
    }
    /// Highest the head's bottom gets above the ground within `seconds`.
    float Peak(double seconds)
    {
        float peak = 0.0f;
        for (double t = 0.0; t < seconds; t += k_frame)
        {
            Frames(1);
            peak = std::max(peak, HeadBottom() - GroundTop());
        }
        return peak;
    }
};

TEST_F(Controls, RightPressedWhileLeftHeldDrivesRightAndKeepsDrivingUntilBothAreReleased)
{
    // The drive sets the running speed each step; braking and grass take a little off within it.
    const float running = 0.9f * pm->maxSpeed;
    Press(Key::A);
    Seconds(0.2);
    EXPECT_LT(head().Velocity().x, -running);
    Press(Key::D);
    Seconds(0.2);
    EXPECT_GT(head().Velocity().x, running);
    // Right released, left still held: the last drive stays.
    Release(Key::D);
    Seconds(0.2);
    EXPECT_GT(head().Velocity().x, running);
    Release(Key::A);
    Frames(1);
    EXPECT_EQ(pm->Force, 0);
    Seconds(1.0);
    EXPECT_LT(std::fabs(head().Velocity().x), 1.0f) << "without a drive the head comes to rest";
}

TEST_F(Controls, TapsPressedAndReleasedInOneFrameStillJumpAndSwingTheKickThrough)
{
    ASSERT_TRUE(hub->grTr->isPlayerGrounded);
    // Down and up before the frame's physics steps run.
    Press(Key::W);
    Release(Key::W);
    EXPECT_GT(Peak(0.5), 0.5f) << "the jump was kept for the next step";
    ASSERT_TRUE(RunUntil([this] { return hub->grTr->isPlayerGrounded; }, 2.0));
    Seconds(0.3);

    Press(Key::K);
    Release(Key::K);
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i)
    {
        Frames(1);
        widest = std::max(widest, pm->HJPlayerLeg->JointAngle());
    }
    EXPECT_GT(widest, game::PlayerMovement::k_kickMaxAngle - 10.0f) << "a tap swings the leg through";
    EXPECT_FALSE(pm->kick1) << "and then lets it go";
}

TEST_F(Controls, JumpTakesOffOnlyFromTheGround)
{
    ASSERT_TRUE(hub->grTr->isPlayerGrounded);
    // The height a take-off at the head's jump speed reaches under its gravity.
    const float g = 9.81f * tuning().bodies.headGravityScale;
    const float expected = pm->jumpForce * pm->jumpForce / (2.0f * g);
    Hold(Key::W);
    float first = 0.0f;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            first = std::max(first, HeadBottom() - GroundTop());
            return head().Velocity().y < 1.0f;
        },
        1.0));
    EXPECT_GT(first, 0.8f * expected);
    // In the air, near the top of the jump: a second press does nothing.
    ASSERT_FALSE(hub->grTr->isPlayerGrounded);
    Hold(Key::W);
    EXPECT_LT(head().Velocity().y, 1.0f) << "no take-off in the air";
    EXPECT_LT(Peak(1.2), expected + 0.2f);
    ASSERT_TRUE(hub->grTr->isPlayerGrounded);
    // Back on the ground the controller's A button jumps as well.
    input().InjectControllerButton(engine::ControllerButton::A, true);
    Frames(3);
    input().InjectControllerButton(engine::ControllerButton::A, false);
    EXPECT_GT(Peak(0.7), 0.8f * expected);
}

TEST_F(LevelScene, KickHeldThroughTheOpeningFreezeNeedsANewPress)
{
    Open();
    Frames(1);
    ASSERT_TRUE(pm->freezeOnStart);
    Press(Key::K);
    Seconds(0.5);
    EXPECT_FALSE(pm->kick1);
    ASSERT_TRUE(RunUntil([this] { return !pm->freezeOnStart; }, 2.0));
    Seconds(0.3);
    EXPECT_FALSE(pm->kick1) << "the press during the freeze does not carry over";
    Release(Key::K);
    Frames(1);
    Press(Key::K);
    Frames(1);
    EXPECT_TRUE(pm->kick1);
    Release(Key::K);
}

TEST_F(Controls, KickPressedDuringTheRestartAfterAGoalIsIgnored)
{
    PutBallInGoal(true);
    ASSERT_TRUE(RunUntil([this] { return pm->restart; }, 1.0));
    Press(Key::K);
    Seconds(0.5);
    EXPECT_FALSE(pm->kick1);
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 2.5));
    Frames(2);
    EXPECT_FALSE(pm->kick1);
    Release(Key::K);
    Frames(1);
    Press(Key::K);
    Frames(1);
    EXPECT_TRUE(pm->kick1);
    Release(Key::K);
}

struct LayoutCase
{
    int layout;
    bool leftButton;
    bool jumps; ///< else it kicks
};

class ActionButtons : public LevelScene, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(ActionButtons, FollowTheStoredLayout)
{
    const LayoutCase c = GetParam();
    onMenu = [this, c]
    {
        store().SetInt(game::PrefKeys::k_controls, c.layout);
    };
    OpenAndKickOff();
    BenchOpponents();
    auto* buttons = world().FindObjectOfType<game::PlayerButtons>();
    ASSERT_NE(buttons, nullptr);
    engine::ui::Button* button = c.leftButton ? buttons->leftAction : buttons->rightAction;
    ASSERT_NE(button, nullptr);

    // Its picture shows what it does, released until pressed.
    const auto* face = button->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(face, nullptr);
    const game::Objects_Level& level = *hub->objLev;
    ASSERT_NE(level.jump1Spr, nullptr);
    ASSERT_NE(level.kick1Spr, nullptr);
    EXPECT_EQ(face->Sprite(), c.jumps ? level.jump1Spr : level.kick1Spr);

    Seconds(0.3);
    const float startY = head().Position().y;
    constexpr engine::PointerId finger = 3;
    button->Press(finger);
    Seconds(0.15);
    EXPECT_EQ(pm->kick1, !c.jumps);
    EXPECT_EQ(head().Position().y > startY + 1.0f, c.jumps);
    EXPECT_EQ(face->Sprite(), c.jumps ? level.jump2Spr : level.kick2Spr);
    button->Release(finger, true);
    Frames(2); // the next physics step lets the swung-through kick go
    EXPECT_FALSE(pm->kick1);
    EXPECT_EQ(face->Sprite(), c.jumps ? level.jump1Spr : level.kick1Spr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ActionButtons,
                         ::testing::Values(LayoutCase{1, true, true}, LayoutCase{1, false, false},
                                           LayoutCase{2, true, false}, LayoutCase{2, false, true}),
                         [](const auto& info)
                         {
                             return "Layout" + std::to_string(info.param.layout) +
                                    (info.param.leftButton ? "Left" : "Right") +
                                    (info.param.jumps ? "Jumps" : "Kicks");
                         });

class OverHeadButton : public LevelScene, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OverHeadButton, IsThereOnlyOnceBought)
{
    const bool bought = GetParam();
    onMenu = [this, bought]
    {
        store().SetInt(game::PrefKeys::k_bicycleKick, bought ? 1 : 0);
    };
    OpenAndKickOff();
    BenchOpponents();
    auto* buttons = world().FindObjectOfType<game::PlayerButtons>();
    EXPECT_EQ(buttons->overHead->gameObject().ActiveInHierarchy(), bought);
    Press(Key::L);
    Frames(2);
    EXPECT_EQ(pm->kOvH, bought);
    Release(Key::L);
}

INSTANTIATE_TEST_SUITE_P(Bicycle, OverHeadButton, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Bought" : "NotBought"; });

} // namespace
