/*
 * Drives a career level through its pause menu, quit question, break between periods, result menu
 * and score shortcuts, and checks what the match flow does to the time scale, bodies, panels and
 * stored choices. The tests act through keys, clicks or direct calls on the flow, let frames pass,
 * then read the state. The time scale ties the parts together: a pause or a break sets it to 0,
 * and leaving either must bring it back. Settings such as the number of periods are made before
 * the level is opened.
 */
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/levelcontrol/LevelControlFixture.h"

#include <gtest/gtest.h>
#include <set>

namespace levelcontrol_test
{
namespace
{

using GameManagerTest = LevelControlTest;

/// The level after the start button, with the crate drifting.
class RunningMatchTest : public LevelControlTest
{
protected:
    // The crate gets its velocity after the start, so a pause has a moving body to stop and a
    // resume has a velocity to keep.
    void SetUp() override
    {
        OpenCareerLevel();
        Frames(1);
        StartMatch();
        crate->SetVelocity({3.0f, -2.0f});
        Frames(1);
    }

    /// Runs the clock to the end of the first period: the between-periods pause.
    void RunToTheBreak()
    {
        // Two seconds left on the clock bring the break within the three seconds allowed. A failed
        // assertion in here returns from this helper alone, not from the test that called it.
        clock->time0 = 2.0f;
        ASSERT_TRUE(RunUntil([this] { return clock->isBetweenTimes; }, 3.0));
        ASSERT_EQ(world().time().TimeScale(), 0.0f);
    }

    // The first body in the other state decides the answer; an empty body list passes for either
    // value.
    bool AllKinematic(bool kinematic) const
    {
        for (engine::Rigidbody2D* body : ui.level->allRbs)
        {
            if (body->IsKinematic() != kinematic)
            {
                return false;
            }
        }
        return true;
    }
};

class PauseTimeScaleTest : public RunningMatchTest, public ::testing::WithParamInterface<float>
{
};

TEST_P(PauseTimeScaleTest, BackKeyPausesAndResumesAtExactlyTheTimeScaleBefore)
{
    const float scale = GetParam();
    world().time().SetTimeScale(scale);
    Frames(1);

    Tap(engine::Key::Escape);
    // Both values are read with the pause already on, so the later comparisons cover the paused
    // half second and the resume.
    const engine::Vec2 velocity = crate->Velocity();
    const engine::Vec2 position = crate->Position();
    EXPECT_TRUE(flow().pauseInLevel);
    EXPECT_TRUE(ui.pauseMenu->ActiveSelf());
    EXPECT_EQ(level().pauseMenuAnim->CurrentStateName(), "shown");
    EXPECT_TRUE(level().mainCanvas->Enabled());
    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    // The scale is kept while paused and put back on resume. Exact equality is asked for, so it
    // has to be the stored value and not one worked out again.
    EXPECT_EQ(flow().currTimeScale, scale);
    EXPECT_TRUE(AllKinematic(true));
    Seconds(0.5);
    EXPECT_EQ(crate->Position(), position);

    Tap(engine::Key::Escape);
    EXPECT_FALSE(flow().pauseInLevel);
    EXPECT_FALSE(ui.pauseMenu->ActiveSelf());
    EXPECT_FALSE(level().mainCanvas->Enabled());
    EXPECT_EQ(world().time().TimeScale(), scale);
    EXPECT_TRUE(AllKinematic(false));
    EXPECT_EQ(crate->Velocity(), velocity);
    EXPECT_EQ(links.clicks, 2);
}

// Apart from 1.0, none of these scales has an exact binary form, so a value reached by steps or
// arithmetic would be likely to miss the exact comparison.
INSTANTIATE_TEST_SUITE_P(Scales, PauseTimeScaleTest, ::testing::Values(1.0f, 0.3f, 0.27f, 0.7f));

TEST_F(RunningMatchTest, PauseButtonAndContinueButtonPauseAndResume)
{
    // Switched off first, so that finding it on after the click shows that the pause did it.
    level().mainCanvas->SetEnabled(false);
    Click(*ui.pauseButton);
    EXPECT_TRUE(flow().pauseInLevel);
    EXPECT_TRUE(level().mainCanvas->Enabled());
    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    Click(*ui.continueButton);
    EXPECT_FALSE(flow().pauseInLevel);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_TRUE(AllKinematic(false));
}

TEST_F(RunningMatchTest, QuitQuestionReturnsToThePauseMenuOrLeavesForTheMenu)
{
    Tap(engine::Key::Escape);
    // The question takes the place of the pause menu: one is shown while the other is hidden, and
    // the pause itself stays on.
    Click(*ui.quitButton);
    Frames(1);
    EXPECT_TRUE(ui.quitPanel->ActiveSelf());
    EXPECT_EQ(level().quitPanAmim->CurrentStateName(), "shown");
    EXPECT_EQ(level().pauseMenuAnim->CurrentStateName(), "hidden");

    // The back key answers the question with "no".
    Tap(engine::Key::Escape);
    EXPECT_FALSE(ui.quitPanel->ActiveSelf());
    EXPECT_TRUE(flow().pauseInLevel);
    EXPECT_EQ(level().pauseMenuAnim->CurrentStateName(), "shown");

    // Each "no" leads back to the pause menu, which is why the quit button can be clicked again.
    // "Yes" loads the menu scene, which is active one frame later.
    Click(*ui.quitButton);
    Click(*ui.quitNo);
    EXPECT_FALSE(ui.quitPanel->ActiveSelf());
    Click(*ui.quitButton);
    Click(*ui.quitYes);
    Frames(1);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), "Menu");
}

TEST_F(RunningMatchTest, BackKeyDuringTheBreakEndsItWithoutOpeningThePauseMenu)
{
    RunToTheBreak();
    Tap(engine::Key::Escape);
    EXPECT_FALSE(clock->isBetweenTimes);
    EXPECT_FALSE(flow().pauseInLevel);
    // The pause menu object may be active here as long as its animation is not in the shown state;
    // the two together would mean an open menu.
    EXPECT_FALSE(ui.pauseMenu->ActiveSelf() && level().pauseMenuAnim->CurrentStateName() == "shown");
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_FALSE(ui.betweenPeriodsPanel->ActiveSelf());
    EXPECT_EQ(links.clicks, 1);
}

TEST_F(RunningMatchTest, BackKeyDuringTheBreakWaitsForTheTimeScaleToFall)
{
    RunToTheBreak();
    // The break flag is set but time is running again at half speed. In that state the key has to
    // be ignored entirely, without even a click sound.
    world().time().SetTimeScale(0.5f);
    Tap(engine::Key::Escape);
    EXPECT_TRUE(clock->isBetweenTimes);
    EXPECT_FALSE(flow().pauseInLevel);
    EXPECT_EQ(links.clicks, 0);
}

TEST_F(RunningMatchTest, BreakButtonStartsTheNextPeriodOnceClickable)
{
    RunToTheBreak();
    EXPECT_EQ(clock->secondPerButton, ui.betweenPeriodsButton);
    // A click right at the start of the break must do nothing; after 1.1 seconds the same click
    // ends it. The break holds the time scale at 0, so this delay cannot depend on scaled time.
    Click(*ui.betweenPeriodsButton);
    EXPECT_TRUE(clock->isBetweenTimes);
    Seconds(1.1);
    EXPECT_EQ(level().secontTimePanelText->GetText(), "START SECOND PERIOD");
    Click(*ui.betweenPeriodsButton);
    EXPECT_FALSE(clock->isBetweenTimes);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
}

TEST_F(RunningMatchTest, StartKeyDuringTheBreakEndsTheBreakSoTheMatchCanStillEnd)
{
    RunToTheBreak();
    Tap(engine::Key::Space);
    EXPECT_FALSE(clock->isBetweenTimes);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_EQ(clock->matchPeriods, 1);
    // Once the break is over and time runs, the shortcut's short clock can run out and gamePaused
    // marks the end of the match.
    flow().LooseGame();
    EXPECT_TRUE(RunUntil([this] { return flow().gamePaused; }, 3.0));
}

TEST_F(GameManagerTest, StartKeyStartsTheMatchAndTheBackKeyAsksWhetherToLeaveFirst)
{
    OpenCareerLevel();
    // Time starts out stopped, so the scale of 1 after the start key must come from starting the
    // match.
    world().time().SetTimeScale(0.0f);
    Frames(1);
    Tap(engine::Key::Escape);
    EXPECT_FALSE(flow().pauseInLevel) << "no pause menu under a match not begun";
    EXPECT_TRUE(ui.quitPanel->ActiveSelf());
    EXPECT_EQ(links.clicks, 1);
    Tap(engine::Key::Escape);
    EXPECT_FALSE(ui.quitPanel->ActiveSelf()) << "the back key takes the question away again";
    EXPECT_FALSE(hub->pMov->startGame);

    Tap(engine::Key::Space);
    EXPECT_TRUE(hub->pMov->startGame);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_FALSE(ui.startPanel->ActiveSelf());
}

TEST_F(GameManagerTest, BackKeyDoesNothingOnceTheResultMenuIsUp)
{
    // With a single period the shortcut's end of period is the end of the match, so the result
    // menu follows instead of a break.
    periods = 1;
    OpenCareerLevel();
    ASSERT_TRUE(PlayShortcut(&game::GameManager::WinGame1));
    const float scale = world().time().TimeScale();
    Tap(engine::Key::Escape);
    EXPECT_FALSE(flow().pauseInLevel);
    EXPECT_EQ(world().time().TimeScale(), scale);
}

// A member function pointer lets one test body run all three shortcuts.
struct ShortcutCase
{
    const char* name;
    void (game::GameManager::*shortcut)();
    int human;
    int opponents;
    int result; ///< resOfGame once the match is over; 0: a golden goal starts instead
};

class ResultShortcutTest : public LevelControlTest, public ::testing::WithParamInterface<ShortcutCase>
{
};

TEST_P(ResultShortcutTest, SetsTheScoreAndEndsThePeriodAboutASecondLater)
{
    const ShortcutCase& c = GetParam();
    periods = 1;
    OpenCareerLevel();
    StartMatch();
    (flow().*c.shortcut)();
    EXPECT_EQ(hub->scoreScr->score, c.human);
    EXPECT_EQ(hub->scoreScr->score1, c.opponents);
    // The shortcut sets the score at once but leaves the ending to the clock, which runs out
    // within the 1.5 seconds below. So 6:0 gives result 1 and 0:3 gives result 3, while 1:1 plays
    // on into a golden goal.
    EXPECT_EQ(clock->time0, game::GameManager::k_shortcutClock);
    EXPECT_EQ(hub->scoreScr->playerScore->GetText(), std::to_string(c.human));
    EXPECT_EQ(hub->scoreScr->enemyScore->GetText(), std::to_string(c.opponents));
    Seconds(1.5);
    if (c.result == 0)
    {
        EXPECT_TRUE(clock->isGoldenGoal);
        EXPECT_FALSE(flow().gamePaused);
    }
    else
    {
        EXPECT_TRUE(flow().gamePaused);
        EXPECT_EQ(clock->resOfGame, c.result);
    }
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, ResultShortcutTest,
                         ::testing::Values(ShortcutCase{"Win", &game::GameManager::WinGame1, 6, 0, 1},
                                           ShortcutCase{"Loose", &game::GameManager::LooseGame, 0, 3, 3},
                                           ShortcutCase{"Tie", &game::GameManager::TieGame, 1, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameManagerTest, CareerStadiumsFollowTheLeagueTableAndTheStandsTheLeague)
{
    OpenCareerLevel(3, 0);
    // Indexed by game number: games 0 to 3 use the stadium of the same number, game 4 jumps to 6,
    // game 8 to 13 and game 9 to 16. Game 10 is past the table's last entry and falls back to
    // stadium 0.
    const int expected[] = {0, 1, 2, 3, 6, 7, 8, 9, 13, 16, 0};
    for (int game = 0; game <= 10; ++game)
    {
        prefs->game = game;
        // Cleared in each round, so every SetStadium call has to raise it itself.
        prefs->doCh = false;
        flow().SetStadium();
        EXPECT_EQ(prefs->stadium, expected[game]) << "game " << game;
        EXPECT_EQ(prefs->tribunes, 3);
        EXPECT_TRUE(prefs->doCh);
    }
}

TEST_F(GameManagerTest, RandomGameDrawsEveryStadiumAndStandsWithinRange)
{
    OpenCareerLevel();
    prefs->isRandGame = 1;
    std::set<int> stadiums;
    std::set<int> stands;
    // Given even draws, one particular stadium of the 18 stays out of 600 draws with a chance of
    // (17/18)^600, about 1e-15, so a missing one points to the range and not to luck.
    for (int draw = 0; draw < 600; ++draw)
    {
        flow().SetStadium();
        stadiums.insert(prefs->stadium);
        stands.insert(prefs->tribunes);
    }
    // Eighteen different whole numbers with 0 as the smallest and 17 as the largest leave no gap
    // between them.
    EXPECT_EQ(stadiums.size(), 18u);
    EXPECT_EQ(*stadiums.begin(), 0);
    EXPECT_EQ(*stadiums.rbegin(), 17);
    EXPECT_EQ(stands, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(GameManagerTest, ResultMenuClosesWithItsFlagAndTheTimeRunsAgain)
{
    periods = 1;
    OpenCareerLevel();
    ASSERT_TRUE(PlayShortcut(&game::GameManager::WinGame1));
    // Time is stopped by hand so that closing the menu has something to restore.
    world().time().SetTimeScale(0.0f);
    flow().MenuResultBack();
    EXPECT_FALSE(ui.resultMenu->ActiveSelf());
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    // Shown again, the menu starts over with its flag on.
    flow().MenuResult();
    Frames(1);
    EXPECT_EQ(level().resultMenuAnim->CurrentStateName(), "shown");
}

TEST_F(GameManagerTest, GoingToTheMenuRaisesTheSaveRequest)
{
    OpenCareerLevel();
    Frames(1);
    // Cleared first, so a request raised while the level opened cannot pass for the one GoToMenu
    // makes.
    prefs->doCh = false;
    flow().GoToMenu();
    EXPECT_TRUE(prefs->doCh);
    Frames(1);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), "Menu");
}

} // namespace
} // namespace levelcontrol_test
