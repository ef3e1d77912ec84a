/*
 * Drives pickups and slow motion in a running level and checks their effects through the bonus
 * manager's state, the physics bodies and the clock. Cases start with OpenQuiet, which fills the
 * fixture's manager pointer that the other helpers and checks rely on. Pickup cases then call
 * TakeAt, which runs enough frames for the ball to reach the pickup, so the state can be read
 * straight afterwards. Durations and sizes come partly from tuning() and partly from numbers
 * written here, so a change in tuning can move an expectation.
 */
#include "LevelScene.h"
#include "engine/input/Keys.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TexturedLineRenderer.h"
#include "engine/ui/Text.h"
#include "game/match/ball/BarForce1.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusType.h"
#include "game/match/timefreeze/Anim_Shield.h"
#include "game/match/timefreeze/LighteningScript.h"
#include "game/match/timefreeze/TimeFreeze.h"

#include <cstdlib>
#include <filesystem>

// The bonuses and slow motion in the real level: a pickup the ball flies into takes effect on the
// real heads, goals and clock. With NOGGIN_SHOT_DIR set, each case also writes a screenshot of the
// moment it checks, for a look by eye.
namespace
{

using engine::Key;
using game::BonusType;
using level_test::LevelScene;

class LevelBonuses : public LevelScene
{
protected:
    // Has to run before TakeAt, since it sets the manager pointer. A failed ASSERT in here returns
    // from this helper only, and the calling case would carry on.
    void OpenQuiet(std::optional<game::MatchStart> start = game::MatchStart{})
    {
        OpenAndKickOff(start);
        BenchOpponents();
        bonuses = hub->bonObjMan;
        ASSERT_NE(bonuses, nullptr);
        // No spawns of their own while a case places its pickups.
        bonuses->instDeltaT = 1.0e6f;
    }
    /// Puts pickup `kind` at `at` and the ball just above it, falling into it.
    void TakeAt(int kind, engine::Vec2 at)
    {
        // State 0 means waiting on the pitch: the spot-counting case counts pickups by it, and a
        // pickup the ball cannot take keeps it.
        bonuses->bonStat[static_cast<std::size_t>(kind)] = 0;
        // SetBonusPosition is given only the kind, so the spot has to be in searchForPosTr before
        // the call.
        bonuses->searchForPosTr->SetPosition(at);
        bonuses->SetBonusPosition(kind);
        // For a pickup at {20, 0} the ball starts at {20, 2}, moving down at 4 units a second.
        PlaceBall(at + engine::Vec2{0.0f, 2.0f}, {0.0f, -4.0f});
        Frames(40);
    }
    // Without the variable no frame is run; with it the case goes one frame further, so checks
    // after a shot must tolerate that extra frame.
    void Shot(const char* name)
    {
        const char* dir = std::getenv("NOGGIN_SHOT_DIR");
        if (dir)
        {
            app().renderer().RequestScreenshot(std::filesystem::path(dir) / name, 0);
            Frames(1);
        }
    }
    game::BonusObjManager* bonuses = nullptr;
};

TEST_F(LevelBonuses, ABigGoalIsABiggerFrameAndTheGoalCheckFollowsIt)
{
    OpenQuiet();
    // Read before the pickup is taken, because the marker moves with the goal and the old height
    // is needed twice below.
    const float crossbar = Object("PlayerGoalMarker").transform().Position().y;
    TakeAt(BonusType::PlayerGatesBig, {20.0f, 0.0f});
    ASSERT_EQ(bonuses->isPlayerGatesBig, 1);
    engine::Transform& goal = *bonuses->plGatTr;
    EXPECT_FLOAT_EQ(goal.LocalScale().y, tuning().bonusObjManager.plGatScaleBig.y);
    const float bigCrossbar = Object("PlayerGoalMarker").transform().Position().y;
    EXPECT_GT(bigCrossbar, crossbar + 1.0f) << "the goal marker rises with the crossbar";
    // The push zone on the crossbar goes up with it, so that no ball can rest on a big goal.
    for (const auto& object : world().scenes().ActiveScene()->Objects())
    {
        // The x test keeps to the right-hand half, where the enlarged goal stands; the other
        // goal's zone stays at its normal height.
        if (object->GetComponent<game::BarForce1>() && object->transform().Position().x > 0.0f)
        {
            EXPECT_GT(object->transform().Position().y, bigCrossbar - 1.5f) << object->Name();
        }
    }
    PlaceBall({36.0f, -4.0f});
    pm->transform().SetPosition({38.0f, StandingY()});
    Seconds(1.5);
    Shot("big-goal.png");
    // A ball under the big crossbar but over the normal one is a goal now.
    const int goals = pm->GoalEventCount();
    // Halfway between the two heights: with the bars more than 1 unit apart, as checked above, the
    // ball's centre is over 0.5 above the normal bar and as far below the big one.
    PlaceBall({tuning().pitch.rightGoalLineX + 3.0f, (crossbar + bigCrossbar) * 0.5f});
    Frames(3);
    EXPECT_EQ(pm->GoalEventCount(), goals + 1);
}

TEST_F(LevelBonuses, AStruckHeadShowsTheBoltCannotRunAndComesBack)
{
    OpenQuiet();
    const engine::Vec2 start = head().Position();
    TakeAt(BonusType::PlayerSpeedDown, {start.x - 8.0f, start.y + 6.0f});
    // isPlayerFast holds 2 while the head is struck and returns to 0 when the effect ends.
    ASSERT_EQ(bonuses->isPlayerFast, 2);
    EXPECT_EQ(bonuses->molnia->target, &pm->transform());
    Frames(10);
    EXPECT_TRUE(bonuses->molnia->RendererEnabled()) << "the bolt shows after 0.05 s";
    Shot("struck-head.png");
    const float x = head().Position().x;
    Press(Key::A);
    Seconds(1.0);
    Release(Key::A);
    EXPECT_NEAR(head().Position().x, x, 0.5f) << "a struck head ran";
    // Waits the whole effect time on top of the second already spent, so the effect has surely run
    // out.
    Seconds(tuning().bonusObjManager.bonExistTime);
    EXPECT_EQ(bonuses->isPlayerFast, 0);
    Press(Key::A);
    Seconds(0.5);
    Release(Key::A);
    // The struck head may have drifted up to 0.5 from x, so passing this takes at least 1.5 units
    // of real running.
    EXPECT_LT(head().Position().x, x - 2.0f) << "the head runs again";
}

TEST_F(LevelBonuses, TheHumansShieldFlashesOnTheHeadThatBlocked)
{
    // The hook must be assigned before OpenQuiet, which opens the level, for the stored upgrade to
    // count in this match.
    onMenu = [this]
    {
        store().SetInt(game::PrefKeys::k_upgradeShield, 20);
    };
    OpenQuiet();
    const engine::Vec2 at = head().Position() + engine::Vec2{-7.0f, 6.0f};
    TakeAt(BonusType::PlayerSmall, at);
    EXPECT_EQ(bonuses->BlockedCount(), 1);
    EXPECT_EQ(bonuses->isPlayerBig, 0) << "the blocked pickup changed the head";
    ASSERT_NE(hub->plShield, nullptr);
    EXPECT_TRUE(hub->plShield->Showing());
    EXPECT_FALSE(hub->enShield->Showing());
    Shot("shield-flash.png");
    Seconds(1.1);
    EXPECT_FALSE(hub->plShield->Showing()) << "the flash is over after its second";
}

TEST_F(LevelBonuses, AShrunkenHeadIsSmallerAndStillKicks)
{
    OpenQuiet();
    TakeAt(BonusType::PlayerSmall, head().Position() + engine::Vec2{-7.0f, 6.0f});
    ASSERT_EQ(bonuses->isPlayerBig, 2);
    // Shrinking divides the radius by 1.3, so a head of radius 1.3 would measure 2.0 across
    // instead of 2.6.
    EXPECT_NEAR(pm->plHead->Bounds().Size().x, 2.0f * HeadRadius() / 1.3f, 0.05f);
    Seconds(0.5);
    auto* leg = world().Find("PlayerLeg")->GetComponent<engine::HingeJoint2D>();
    ASSERT_NE(leg, nullptr);
    // The swing is measured from this settled angle, and as an absolute difference, so its
    // direction does not matter.
    const float rest = leg->JointAngle();
    Press(Key::K);
    Seconds(0.2);
    EXPECT_GT(std::fabs(leg->JointAngle() - rest), 30.0f) << "the leg did not swing";
    Release(Key::K);
    Seconds(0.5);
    EXPECT_NEAR(head().Position().y, GroundTop() + HeadRadius() / 1.3f, 0.2f) << "stands on the ground";
}

TEST_F(LevelBonuses, PickupsWaitAtFreeSpotsAndPulse)
{
    OpenQuiet();
    PlaceBall({-60.0f, -10.0f});
    bonuses->maxBonSameTime = 15;
    // Replaces the huge interval set by OpenQuiet. Eight seconds hold 26 intervals of 0.3 s, well
    // beyond the more than 5 pickups asked for.
    bonuses->instDeltaT = 0.3f;
    Seconds(8.0);
    int onPitch = 0;
    for (int k = 0; k < game::k_bonusKindCount; ++k)
    {
        if (bonuses->bonStat[static_cast<std::size_t>(k)] == 0)
        {
            ++onPitch;
            const engine::Vec2 at = bonuses->bonusTrs[static_cast<std::size_t>(k)]->Position();
            EXPECT_GT(at.x, tuning().pitch.leftGoalLineX) << k;
            EXPECT_LT(at.x, tuning().pitch.rightGoalLineX) << k;
        }
    }
    EXPECT_GT(onPitch, 5);
    Shot("pickups.png");
}

TEST_F(LevelBonuses, AShrunkenHeadRunsAfterAGoalsRestart)
{
    OpenQuiet();
    TakeAt(BonusType::PlayerSmall, head().Position() + engine::Vec2{-7.0f, 6.0f});
    ASSERT_EQ(bonuses->isPlayerBig, 2);
    PutBallInGoal(true);
    // Waits for the restart to begin first; otherwise the next wait would be met at once, before
    // the goal had been handled.
    ASSERT_TRUE(RunUntil([this] { return pm->restart; }, 1.0));
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 5.0));
    Seconds(0.5);
    const float x = head().Position().x;
    Press(Key::A);
    Seconds(1.0);
    Release(Key::A);
    EXPECT_LT(head().Position().x, x - 3.0f) << "the small head stayed at " << x;
}

TEST_F(LevelBonuses, ABigHeadGrowsOutOfTheGroundWithoutBeingLaunched)
{
    OpenQuiet();
    Seconds(0.5);
    TakeAt(BonusType::PlayerBig, head().Position() + engine::Vec2{-8.0f, 6.0f});
    ASSERT_EQ(bonuses->isPlayerBig, 1);
    float fastest = 0.0f;
    // Speed is sampled every frame because a launch could be over by the end; only the highest
    // value is kept.
    for (int i = 0; i < 120; ++i)
    {
        Frames(1);
        fastest = std::max(fastest, std::fabs(head().Velocity().y));
    }
    EXPECT_LT(fastest, 5.0f) << "the grown head was shot up";
    EXPECT_NEAR(head().Position().y, GroundTop() + 1.5f * HeadRadius(), 0.2f);
}

TEST_F(LevelBonuses, ARugbyBallTakesNoPickups)
{
    OpenQuiet();
    // The ball's kind is set before the pickup is placed, so the ball is already a rugby ball when
    // it falls through.
    hub->ballScr->SetBonusBall(3);
    TakeAt(BonusType::BallBig, head().Position() + engine::Vec2{-8.0f, 6.0f});
    EXPECT_EQ(bonuses->bonStat[BonusType::BallBig], 0) << "the rugby ball took a pickup";
    EXPECT_EQ(bonuses->TakenCount(), 0);
}

TEST_F(LevelBonuses, SlowMotionFromTheKeyboardSlowsTheGameForItsBudget)
{
    OpenQuiet();
    game::TimeFreeze* freeze = hub->timFr;
    ASSERT_NE(freeze, nullptr);
    EXPECT_EQ(freeze->text_FreezeTime->GetText(), "3.0s");
    Tap(Key::Q);
    ASSERT_TRUE(freeze->isFreeze);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), tuning().timeFreeze.frTimeScale);
    PlaceBall({-10.0f, 4.0f}, {12.0f, 6.0f});
    Seconds(1.0);
    // The budget falls by the full second waited even though the game is slowed: 3.0 - 1.0 = 2.0.
    // The further 2.2 s make 3.2 in all, past the budget.
    EXPECT_EQ(freeze->text_FreezeTime->GetText(), "2.0s");
    Shot("slow-motion.png");
    Seconds(2.2);
    EXPECT_FALSE(freeze->isFreeze);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f);
    // The physics step is checked along with the time scale, as both must be back to normal once
    // slow motion ends.
    EXPECT_FLOAT_EQ(world().time().FixedDeltaTime(), 0.01f);
    Tap(Key::Q);
    EXPECT_FALSE(freeze->isFreeze) << "a spent budget still slowed the game";
}

TEST_F(LevelBonuses, TheBreakSwitchesSlowMotionOffAndAPendingVideoTakesTheFirstPress)
{
    OpenQuiet();
    TakeAt(BonusType::WatchVideo, head().Position() + engine::Vec2{-8.0f, 6.0f});
    ASSERT_TRUE(bonuses->isWatchVideoInPause);
    Tap(Key::Q);
    ASSERT_TRUE(hub->timFr->isFreeze);
    tm->time0 = 1.5f;
    ASSERT_TRUE(RunUntil([this] { return tm->isBetweenTimes; }, 3.0));
    // Outlasts the second for which the break's button does not answer yet.
    Seconds(1.2);
    tm->CallBackBetweenTimesPanel();
    EXPECT_TRUE(tm->isBetweenTimes) << "the pending video bonus takes the first press";
    EXPECT_FALSE(bonuses->isWatchVideoInPause);
    // With the video flag cleared by the first call, the same callback now ends the break; slow
    // motion is checked only after that.
    tm->CallBackBetweenTimesPanel();
    EXPECT_FALSE(tm->isBetweenTimes);
    EXPECT_FALSE(hub->timFr->isFreeze);
    EXPECT_FLOAT_EQ(world().time().TimeScale(), 1.0f) << "the second period started slowed";
    EXPECT_FLOAT_EQ(world().time().FixedDeltaTime(), 0.01f);
}

} // namespace
