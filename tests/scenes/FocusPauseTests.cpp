/*
 * Checks that a running match pauses when the application loses the focus or is minimised, and
 * that only the back key resumes it. The tests open the real level through the LevelScene fixture,
 * send focus or pause messages to the world, run two frames so the game can react, and read the
 * pause flag.
 */
#include "LevelScene.h"
#include "game/progression/GameManager.h"

using level_test::LevelScene;

namespace
{
class FocusPauseTest : public LevelScene
{
};
} // namespace

TEST_F(FocusPauseTest, LosingTheFocusOrMinimisingPausesTheMatchAndOnlyThePlayerResumes)
{
    for (const bool minimise : {false, true})
    {
        SCOPED_TRACE(minimise ? "minimised" : "focus lost");
        OpenAndKickOff();
        game::GameManager* flow = hub->gM;
        ASSERT_NE(flow, nullptr);
        ASSERT_FALSE(flow->pauseInLevel);
        if (minimise)
        {
            world().SendApplicationPause(true);
        }
        else
        {
            world().SendApplicationFocus(false);
        }
        Frames(2);
        EXPECT_TRUE(flow->pauseInLevel);
        EXPECT_EQ(world().time().TimeScale(), 0.0f);
        // Read once the pause holds; a second of frames later the match clock must show the same
        // value.
        const auto clock = tm->time1;

        // Coming back does not resume: the player does, with the back key.
        world().SendApplicationPause(false);
        world().SendApplicationFocus(true);
        Seconds(1.0);
        EXPECT_TRUE(flow->pauseInLevel);
        EXPECT_EQ(tm->time1, clock);
        Tap(engine::Key::Escape);
        Frames(2);
        EXPECT_FALSE(flow->pauseInLevel);
        EXPECT_GT(world().time().TimeScale(), 0.0f);
    }
}

TEST_F(FocusPauseTest, BeforeKickOffAndInThePauseMenuTheFocusChangesNothing)
{
    // Has to be set before Open, which otherwise presses the play button itself.
    waitForPlay = true;
    Open();
    game::GameManager* flow = hub->gM;
    world().SendApplicationFocus(false);
    Frames(2);
    EXPECT_FALSE(flow->pauseInLevel) << "the start panel waits for the player anyway";

    PressPlay();
    // Waits out the opening freeze, so that Escape meets a match in play.
    ASSERT_TRUE(RunUntil([this] { return pm->startGame && !pm->freezeOnStart; }, 3.0));
    Tap(engine::Key::Escape); // the player's own pause
    Frames(2);
    ASSERT_TRUE(flow->pauseInLevel);
    world().SendApplicationFocus(false);
    Frames(2);
    EXPECT_TRUE(flow->pauseInLevel) << "still the one pause, not closed by a second";
    Tap(engine::Key::Escape);
    Frames(2);
    EXPECT_FALSE(flow->pauseInLevel);
}
