/*
 * Plays stretches of a match on the level and checks what the rules make of them on the HUD, in
 * the match state and in the saved preferences. The fixture's helpers score a goal, cut a period
 * short and press through the break, and the tests chain them in the order of a real match: the
 * first period has to reach its break before the second can be ended. A test typically writes the
 * clock or the ball's place, steps frames until a flag changes and then reads the outcome. The
 * waits carry time limits, so a state that never comes fails the test instead of hanging it.
 */
#include "LevelScene.h"
#include "engine/anim/Animator.h"
#include "engine/input/Keys.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Objects_Level.h"

#include <cmath>
#include <string>

// The match as the level plays it: kick-offs, goals and their presentation, the goal money, the
// clock on the HUD, the break between the periods, the golden goal and the end of the match.
namespace
{

using engine::Key;
using game::MatchStart;
using level_test::LevelScene;

// The helpers assert inside void methods, and a failed ASSERT leaves only the method it stands in.
// The calling test carries on, so the first failure reported is the one to look at; later ones may
// just follow from it.
class Match : public LevelScene
{
protected:
    engine::ui::Text& TextOf(const char* name) { return *Object(name).GetComponent<engine::ui::Text>(); }
    /// Scores a goal for the human (`human`) or the opponents and plays the restart to its end.
    void Score(bool human)
    {
        // The count is taken before the ball is moved, so the wait below is for exactly one more
        // goal however many came before. Waiting for the restart to end as well lets callers read
        // the throw-in's velocity straight after the call.
        const int before = pm->GoalEventCount();
        PutBallInGoal(human);
        ASSERT_TRUE(RunUntil([&] { return pm->GoalEventCount() == before + 1; }, 1.0));
        ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 3.0));
    }
    /// The clock's period to its last two seconds, as the level's test shortcuts do it.
    void ShortenPeriod() { tm->time0 = 2.0f; }
    void RunToBreak()
    {
        // With 2 s left on the clock the break has to come within the 3 s limit, which leaves a
        // second to spare.
        ShortenPeriod();
        ASSERT_TRUE(RunUntil([this] { return tm->isBetweenTimes; }, 3.0));
    }
    /// Through the break as a player does: the button once it can be pressed.
    void EndBreak()
    {
        // The press has to wait for this flag, because the button is not interactable at the start
        // of the break. The frame between press and release lets the game see the key down.
        ASSERT_TRUE(RunUntil([this] { return tm->isTim3End; }, 2.0));
        Press(Key::Space);
        Frames(1);
        Release(Key::Space);
        Frames(1);
        ASSERT_FALSE(tm->isBetweenTimes);
    }
};

TEST_F(Match, KickOffIsThrownTowardsTheSideThatConcededFirstTowardsTheHuman)
{
    // Opened without the helper that also kicks off, because the very first throw is what is
    // measured here. The ball is read as soon as the start freeze ends, before anything can turn
    // it round.
    Open();
    BenchOpponents();
    ASSERT_TRUE(RunUntil([this] { return pm->startGame && !pm->freezeOnStart; }, 3.0));
    EXPECT_GT(ball().Velocity().x, 0.0f) << "the first throw goes to the human, on the right";
    Score(true);
    EXPECT_LT(ball().Velocity().x, 0.0f) << "after the human's goal, to the opponents";
    Score(false);
    EXPECT_GT(ball().Velocity().x, 0.0f) << "after the opponents' goal, to the human";
    EXPECT_EQ(score().score, 1);
    EXPECT_EQ(score().score1, 1);
}

TEST_F(Match, GoalCountsOnceAndIsPresentedOnTheHud)
{
    OpenAndKickOff();
    BenchOpponents();
    // The store's total is compared with its value before the goal, so the check does not depend
    // on what the profile already holds.
    const int totalGoals = store().GetInt(game::PrefKeys::k_totalGoals);
    PutBallInGoal(true);
    // The ball stays in the net for the whole restart: one goal all the same.
    int events = 0;
    // The flags gather with |= over the frames of the restart: each sign needs to be seen only
    // once, at whatever moment it appears, and may be gone again when the wait ends.
    bool bannerShown = false, refereePointedRight = false, starShown = false;
    ASSERT_TRUE(RunUntil(
        [&]
        {
            events = pm->GoalEventCount();
            bannerShown |= world().Find("GoalBanner") != nullptr;
            if (engine::GameObject* referee = world().Find("Referee"))
            {
                refereePointedRight |= referee->GetComponent<engine::Animator>()->IsInState("right");
            }
            if (engine::GameObject* star = world().Find("Star_0"))
            {
                starShown |= star->transform().LocalScale().x > 0.5f;
            }
            // Stops late in the restart but while it still runs, so the last value of `events`
            // covers nearly the whole time the ball lay in the net.
            return pm->restart && pm->restartTimer > 1.9f;
        },
        3.0));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(score().score, 1);
    EXPECT_EQ(score().score1, 0);
    EXPECT_TRUE(bannerShown);
    EXPECT_TRUE(refereePointedRight);
    EXPECT_TRUE(starShown);
    EXPECT_EQ(TextOf("PlayerScore").GetText(), "1");
    EXPECT_EQ(TextOf("EnemyScore").GetText(), "0");
    // The store is read one frame later than the HUD, which gives the preferences a frame to write
    // the new total.
    Frames(1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_totalGoals), totalGoals + 1);
    // The banner's animation ends by hiding it.
    EXPECT_TRUE(RunUntil([this] { return world().Find("GoalBanner") == nullptr; }, 2.0));
}

TEST_F(Match, RestartHoldsTheHeadsThenPlacesThemThenThrowsIn)
{
    OpenAndKickOff();
    BenchOpponents();
    PutBallInGoal(false);
    ASSERT_TRUE(RunUntil([this] { return pm->restart; }, 1.0));
    // First part: the drive does not move the head.
    Press(Key::D);
    // The D key stays down from here to the end of the test. At 0.3 s the restart is still in its
    // first part, and by 1.0 s it is in the second.
    ASSERT_TRUE(RunUntil([this] { return pm->restartTimer > 0.3f; }, 1.0));
    EXPECT_EQ(head().Velocity().x, 0.0f);
    // Second part: heads and ball stand at their kick-off places.
    ASSERT_TRUE(RunUntil([this] { return pm->restartTimer > 1.0f; }, 1.0));
    const engine::Vec2 start = hub->marks->plStartTr->Position();
    EXPECT_NEAR(head().Position().x, start.x, 0.01f);
    EXPECT_NEAR(ball().Position().x, hub->marks->midTr->Position().x, 0.01f);
    EXPECT_NEAR(ball().Position().y, game::PlayerMovement::k_kickOffBallY, 0.01f);
    EXPECT_EQ(ball().Velocity().x, 0.0f);
    // At its end the ball is thrown in and play goes on.
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 1.5));
    EXPECT_NE(ball().Velocity().x, 0.0f);
    Seconds(0.2);
    // No new key press was made since the restart began, so this speed can only come from the key
    // held all along.
    EXPECT_GT(head().Velocity().x, 0.0f) << "the held drive counts again";
    Release(Key::D);
}

// `goals` is how many the human scores and `lastGoalMoney` what the last of them alone brings, not
// the sum. In league 0, game 0 the first goal pays 350 and the second 400, so the second case
// expects 400 and not 750.
struct MoneyCase
{
    int league;
    int game;
    int goals;
    int lastGoalMoney;
};

class GoalMoney : public Match, public ::testing::WithParamInterface<MoneyCase>
{
};

TEST_P(GoalMoney, IsCreditedByThePopUpForEveryHumanGoal)
{
    const MoneyCase c = GetParam();
    OpenAndKickOff(MatchStart{MatchStart::Kind::Career, c.league, c.game});
    BenchOpponents();
    int money = prefs().moneyCount;
    int credited = 0;
    for (int goal = 1; goal <= c.goals; ++goal)
    {
        // The pop-up credits the money some time after the goal, so each pass waits for the
        // balance to leave its old value. `credited` is overwritten every time and ends as the
        // last goal's share.
        const int before = money;
        Score(true);
        ASSERT_TRUE(RunUntil([&] { return prefs().moneyCount != before; }, 3.0)) << "goal " << goal;
        money = prefs().moneyCount;
        credited = money - before;
    }
    EXPECT_EQ(credited, c.lastGoalMoney);
    const std::string amount = game::CommonUtilsPloxen::MoneyString(c.lastGoalMoney);
    // The pop-up text shows the last goal's amount with a plus sign, the bank text the whole
    // balance.
    EXPECT_EQ(TextOf("MoneyText").GetText(), "+" + amount);
    EXPECT_EQ(TextOf("BankText").GetText(), game::CommonUtilsPloxen::MoneyString(money));
    Frames(1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_moneyCount), money) << "the money is saved";
}

// The goal count is part of the name because the first two cases share their league and game, and
// test names within a suite must differ.
INSTANTIATE_TEST_SUITE_P(Leagues, GoalMoney,
                         ::testing::Values(MoneyCase{0, 0, 1, 350}, MoneyCase{0, 0, 2, 400},
                                           MoneyCase{5, 9, 3, 512288}),
                         [](const auto& info)
                         {
                             return "League" + std::to_string(info.param.league) + "Game" +
                                    std::to_string(info.param.game) + "Goal" +
                                    std::to_string(info.param.goals);
                         });

TEST_F(Match, ClockOnTheHudCountsFromOneThirtyAndFlashesInTheLastSeconds)
{
    OpenAndKickOff();
    engine::ui::Text& clock = TextOf("TimeText");
    engine::ui::Text& shadow = TextOf("TimeTextShadow");
    EXPECT_EQ(TextOf("PeriodsText").GetText(), "PERIOD 1/2");
    // The clock shows whole seconds, rounded down: 90.9 is 1:30. The 0.9 leaves room for the two
    // frames that run before the text is read.
    tm->time0 = 90.9f;
    Frames(2);
    EXPECT_EQ(clock.GetText(), "1:30");
    EXPECT_EQ(shadow.GetText(), "1:30");
    tm->time0 = 60.5f;
    // 60.5 still shows 1:00, and half a second later the clock falls below 60 and shows 0:59. This
    // covers the change of minute and the padded seconds.
    ASSERT_TRUE(RunUntil([&] { return clock.GetText() == "1:00"; }, 1.0));
    ASSERT_TRUE(RunUntil([&] { return clock.GetText() == "0:59"; }, 1.1));
    const game::TimeManagerTuning& t = tuning().timeManager;
    // Within the last 15 s: even seconds in the second pair of colours, odd ones in the first.
    tm->time0 = 15.5f;
    // From 15.5 the text turns to 0:14 once the clock drops below 15, after about half a second.
    // 14 is even and takes the second colours; a second later 13 takes the first.
    ASSERT_TRUE(RunUntil([&] { return clock.GetText() == "0:14"; }, 2.0));
    EXPECT_EQ(clock.GetColor(), t.color2);
    EXPECT_EQ(shadow.GetColor(), t.shadowColor2);
    ASSERT_TRUE(RunUntil([&] { return clock.GetText() == "0:13"; }, 1.1));
    EXPECT_EQ(clock.GetColor(), t.color1);
    EXPECT_EQ(shadow.GetColor(), t.shadowColor1);
    EXPECT_EQ(shadow.GetText(), "0:13");
}

TEST_F(Match, BreakBetweenThePeriodsStopsTheGameUntilItsButtonIsPressed)
{
    OpenAndKickOff();
    RunToBreak();
    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    EXPECT_TRUE(Object("BetweenPeriodsPanel").ActiveInHierarchy());
    ASSERT_NE(hub->objLev, nullptr);
    EXPECT_EQ(hub->objLev->secontTimePanelText->GetText(), "END OF FIRST PERIOD");
    // The clock's end-of-period shows the congratulations container, never its panel.
    EXPECT_TRUE(Object("CongratulationsContainer").ActiveInHierarchy());
    EXPECT_FALSE(
        Object("CongratulationsContainer").transform().Find("Panel")->gameObject().ActiveInHierarchy());
    auto* button = Object("NextPeriod").GetComponent<engine::ui::Button>();
    EXPECT_FALSE(button->Interactable());
    // Compared for exact equality below: with the time scale at 0 not even a fraction of a frame
    // may come off the clock while the test runs on.
    const float clockBefore = tm->time0;
    Seconds(0.5);
    EXPECT_EQ(tm->time0, clockBefore) << "the clock stands";
    EXPECT_FALSE(button->Interactable()) << "held back for a second";
    EndBreak();
    EXPECT_EQ(TextOf("PeriodsText").GetText(), "PERIOD 2/2");
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_EQ(world().Find("BetweenPeriodsPanel"), nullptr);
    EXPECT_TRUE(pm->restart) << "the second period starts with a kick-off";
    // The new period begins one second above `beginTime`. This has to be read right after the
    // break, before the clock has counted anything off.
    EXPECT_FLOAT_EQ(tm->time0, tm->beginTime + 1.0f);
}

// Neither side scores in the two periods, so the level score leads into the golden goal.
TEST_F(Match, GoldenGoalEndsTheMatchAtTheNextWholeSecond)
{
    OpenAndKickOff();
    BenchOpponents();
    RunToBreak();
    EndBreak();
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 3.0));
    ShortenPeriod();
    ASSERT_TRUE(RunUntil([this] { return tm->isGoldenGoal; }, 3.0));
    EXPECT_EQ(TextOf("PeriodsText").GetText(), "GOLDEN GOAL");
    EXPECT_EQ(TextOf("TimeText").GetText(), "0:00");
    // Any 2.3 s hold at least two whole-second changes of the running clock, so the check that
    // could end the match has had its chances and must have let them pass.
    Seconds(2.3);
    EXPECT_EQ(tm->resOfGame, 0) << "no end without a goal";

    PutBallInGoal(true);
    ASSERT_TRUE(RunUntil([this] { return pm->GoalEventCount() == 1; }, 1.0));
    const float goalClock = tm->time0;
    ASSERT_TRUE(RunUntil([this] { return tm->resOfGame != 0; }, 1.5));
    // Ended on the first whole-second change of the clock after the goal.
    EXPECT_NE(std::trunc(tm->time0), std::trunc(goalClock));
    // The HUD stays at 0:00 while `time0` runs on. If the goal fell at -2.4, trunc gives -2, and
    // the match ends once it gives -3, about 0.6 s later; the wait can never exceed a second and
    // the tolerance of 0.01.
    EXPECT_LE(goalClock - tm->time0, 1.0f + 0.01f);
    EXPECT_EQ(tm->resOfGame, game::TimeManager::k_resultVictory);
    EXPECT_EQ(TextOf("TimeText").GetText(), "0:00");
}

struct EndCase
{
    const char* name;
    bool random;
    int human;
    int opponents;
};

class MatchEnd : public Match, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(MatchEnd, ShowsTheResultAndKeepsTheCareerBooks)
{
    const EndCase c = GetParam();
    OpenAndKickOff(c.random ? MatchStart{MatchStart::Kind::Random}
                            : MatchStart{MatchStart::Kind::Career, 1, 2});
    // Set after the level is open, because opening a career game by name writes this count itself.
    // Starting from 2 makes the one restart that a career defeat takes visible as 1.
    store().SetInt(game::PrefKeys::k_canRestart, 2);
    // Read before the end, because a career win moves `game` on; the won game is then looked up
    // under the old number.
    const int gameBefore = prefs().game;
    RunToBreak();
    EndBreak();
    // As the level's result shortcuts set a score.
    score().score = c.human;
    score().score1 = c.opponents;
    hub->scoreScr->SetScore();
    ShortenPeriod();
    ASSERT_TRUE(RunUntil([this] { return tm->resOfGame != 0; }, 3.0));
    const bool won = c.human > c.opponents;
    // The cases have no level score: that would go to the golden goal instead of ending here.
    EXPECT_EQ(tm->resOfGame, won ? 1 : 3);

    EXPECT_TRUE(Object("ResultMenu").ActiveInHierarchy());
    EXPECT_EQ(TextOf("VictoryText").GetText(), won ? "VICTORY" : "DEFEAT");
    EXPECT_EQ(TextOf("PlayerFinalScore").GetText(), std::to_string(c.human));
    EXPECT_EQ(TextOf("EnemyFinalScore").GetText(), std::to_string(c.opponents));
    EXPECT_FALSE(Object("ControlsCanvas").GetComponent<engine::ui::Canvas>()->Enabled());
    EXPECT_FALSE(pm->Enabled()) << "the human's controller is off";
    EXPECT_EQ(ball().Constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(head().Constraints(), engine::RigidbodyConstraints2D::FreezeAll);

    const bool careerWin = !c.random && won;
    EXPECT_EQ(prefs().game, gameBefore + (careerWin ? 1 : 0));
    if (careerWin)
    {
        EXPECT_EQ(prefs().wonGames[gameBefore][1], 1);
        EXPECT_GT(Object("VictoryFirework").GetComponent<engine::ParticleSystem>()->ParticleCount(), 0);
    }
    if (!c.random && !won)
    {
        EXPECT_EQ(store().GetInt(game::PrefKeys::k_canRestart), 1);
        EXPECT_TRUE(Object("ResultText").ActiveInHierarchy());
    }
    // The victory text settles in the state of the result.
    Seconds(1.0);
    // A random match settles in "1" even when it is lost, although its text says DEFEAT; of the
    // four cases only the career defeat ends in "0".
    EXPECT_TRUE(
        Object("VictoryText").GetComponent<engine::Animator>()->IsInState(c.random || won ? "1" : "0"));
}

INSTANTIATE_TEST_SUITE_P(Results, MatchEnd,
                         ::testing::Values(EndCase{"CareerVictory", false, 2, 1},
                                           EndCase{"CareerDefeat", false, 1, 2},
                                           EndCase{"RandomVictory", true, 3, 0},
                                           EndCase{"RandomDefeat", true, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
