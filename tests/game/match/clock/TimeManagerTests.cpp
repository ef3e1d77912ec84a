/*
 * Drives the match clock from its creation to the end of a match: countdown, break between
 * periods, golden goal, final result and career bookkeeping. Tuning and stub values that the clock
 * needs at creation are set before Open; goals and progress values are set after it. Frames of
 * 0.25 s then move the clock, with RunToPause, RunUntil and PlayMatch taking it to the break, to a
 * condition or to the end. Results are read from the clock, the texts, the stub's counters and the
 * progress store. The last two tests add a clock of their own, with tuning from the content or
 * without links.
 */
#include "ClockFixture.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentDatabase.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/PrefKeys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using clock_test::ClockScene;
using game::Score;
using game::TimeManager;

namespace
{

/// How the clock should read with `s` whole seconds left, worked out independently of the clock.
std::string Display(int s)
{
    // One minute at most, so this holds for 0 to 119 s, which covers the 90 s of a period: 90
    // gives "1:30", 65 gives "1:05" and 9 gives "0:09".
    const int minutes = s >= 60 ? 1 : 0;
    const int rest = s % 60;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

using ClockTest = ClockScene;

TEST_F(ClockTest, CreationSetsTheFirstPeriodAndHoldsThePauseButton)
{
    Open();
    // One second more than the 90 s shown first. The display drops the fraction, so after one
    // frame 90.75 reads as 1:30.
    EXPECT_EQ(tm->time0, 91.0f);
    EXPECT_EQ(tm->periodsOnBegin, 2);
    EXPECT_EQ(periodsText->GetText(), "PERIOD 1/2");
    EXPECT_FALSE(secondPerButton->Interactable());
    EXPECT_EQ(stub.betweenText->GetText(), "END OF FIRST PERIOD");
    EXPECT_EQ(stub.betweenText->GetColor().a, 1.0f);
    EXPECT_FALSE(congrPanel->ActiveSelf());
    EXPECT_EQ(Goals().score, 0) << "a match starts at 0:0";
    EXPECT_EQ(Goals().score1, 0);
    for (engine::ui::Text* text : scoreTexts)
    {
        EXPECT_EQ(text->GetText(), "0");
    }
}

// Runs a whole first period and records each change of the reading, then compares the list with
// values worked out from the index alone.
TEST_F(ClockTest, ShowsWholeSecondsFromOneThirtyDownAndAlternatesColoursInTheLastSeconds)
{
    Open();
    struct Shown
    {
        int left;
        std::string text;
        std::string shadowText;
        engine::Color colour;
        engine::Color shadow;
    };
    std::vector<Shown> shown;
    while (!tm->isBetweenTimes && shown.size() < 200)
    {
        Frames(1);
        // Four frames fall within a second, so an entry is added only when the text or the whole
        // second differs from the last one stored.
        if (shown.empty() || shown.back().text != timeText->GetText() || tm->time1 != shown.back().left)
        {
            shown.push_back({tm->time1, timeText->GetText(), timeShadow->GetText(), timeText->GetColor(),
                             timeShadow->GetColor()});
        }
    }
    ASSERT_EQ(shown.size(), 91u) << "one change per whole second, 90 to 1, then the end";
    for (int i = 0; i < 90; ++i)
    {
        const Shown& s = shown[static_cast<std::size_t>(i)];
        const int left = 90 - i;
        SCOPED_TRACE("seconds left " + std::to_string(left));
        EXPECT_EQ(s.left, left);
        EXPECT_EQ(s.text, Display(left));
        EXPECT_EQ(s.shadowText, s.text) << "the shadow shows the same text";
        // From 15 s up the first colour stays and the shadow keeps the colour it was authored
        // with. Below that, odd seconds take the first pair and even seconds the second, so 14 is
        // the first change.
        if (left >= 15)
        {
            EXPECT_EQ(s.colour, tuning.color1) << "set at 1:30 and kept";
            EXPECT_EQ(s.shadow, k_authoredShadowColour);
        }
        else
        {
            EXPECT_EQ(s.colour, left % 2 ? tuning.color1 : tuning.color2);
            EXPECT_EQ(s.shadow, left % 2 ? tuning.shadowColor1 : tuning.shadowColor2);
        }
    }
    EXPECT_EQ(shown.back().text, "0:00");
    // Seconds 14 down to 1 tick; the change to 0:00 does not, or there would be 15.
    EXPECT_EQ(Plays("Tick"), 14) << "a tick each second from 14 s left";
}

TEST_F(ClockTest, DisabledTickSourceStaysSilent)
{
    Open();
    stub.tick->SetEnabled(false);
    RunToPause();
    EXPECT_EQ(Plays("Tick"), 0);
}

// Two separate conditions hold the clock: a match that has not started, and the time freeze in a
// match that has.
TEST_F(ClockTest, StandsStillUntilTheMatchStartsAndWhileTimeFreezeIsOn)
{
    struct Case
    {
        const char* name;
        bool started;
        bool timeFreeze;
    };
    for (const Case& c : {Case{"not started", false, false}, Case{"time freeze", true, true}})
    {
        SCOPED_TRACE(c.name);
        tuning.timeFreeze = c.timeFreeze;
        stub.started = c.started;
        Open();
        // Twelve frames are 3 s, in which a running clock would have reached 88. The text is still
        // the placeholder, so a held clock does not write its reading either.
        Frames(12);
        EXPECT_EQ(tm->time0, 91.0f);
        EXPECT_EQ(timeText->GetText(), "-");
    }
}

// Follows one break from end to end. Game time is stopped during it, so the wait for the button
// has to run on real time, and the time scale found at the start has to be kept somewhere for the
// return.
TEST_F(ClockTest, BetweenPeriodsPauseStopsTheClockAndEndsBackAtTheStartOfThePeriod)
{
    Open();
    Frames(1);
    // A scale other than 1 shows that the break gives back the stored value and does not simply
    // reset to normal speed.
    world().time().SetTimeScale(0.5f); // slow motion running when the period ends
    RunToPause();

    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    EXPECT_EQ(tm->breakTimeScale, 0.5f);
    EXPECT_EQ(stub.storedScale, -1.0f) << "the pause menu's kept time scale is not the break's to write";
    EXPECT_TRUE(stub.betweenPanel->gameObject().ActiveSelf());
    EXPECT_TRUE(stub.mainCanvas->Enabled());
    EXPECT_TRUE(congrPanel->ActiveSelf());
    EXPECT_EQ(timeText->GetText(), "0:00");
    EXPECT_EQ(tm->matchPeriods, 1);
    EXPECT_EQ(Plays("LongWhistle"), 1);
    EXPECT_EQ(stub.menuResult, 0);

    const float stopped = tm->time0;
    Frames(3); // 0.75 s of real time
    EXPECT_EQ(tm->time0, stopped) << "time scale 0 stops the clock";
    EXPECT_FALSE(secondPerButton->Interactable());
    EXPECT_EQ(stub.betweenText->GetText(), "END OF FIRST PERIOD");
    Frames(1); // exactly one second of real time: the button must not wait for more
    EXPECT_TRUE(secondPerButton->Interactable());
    EXPECT_EQ(stub.betweenText->GetText(), "START SECOND PERIOD");

    tm->CallBackBetweenTimesPanel();
    EXPECT_FALSE(tm->isBetweenTimes);
    EXPECT_EQ(world().time().TimeScale(), 0.5f) << "the stored time scale comes back";
    EXPECT_EQ(tm->time0, 91.0f);
    // The whole-second counters go back to 0 together with time0, so the second period starts its
    // count afresh.
    EXPECT_EQ(tm->tim, 0);
    EXPECT_EQ(tm->tim1, 0);
    EXPECT_EQ(periodsText->GetText(), "PERIOD 2/2");
    EXPECT_FALSE(stub.betweenPanel->gameObject().ActiveSelf());
    EXPECT_FALSE(stub.mainCanvas->Enabled());
    EXPECT_EQ(stub.restartPositions, 1);
    EXPECT_EQ(stub.timeFreezeOff, 1);
    EXPECT_EQ(stub.resetCameraTimer, 1);
    // With no video bonus pending, step 1 is skipped and the one call goes straight to step 2.
    EXPECT_EQ(stub.watchVideoSteps, std::vector<int>{2});

    Frames(1);
    EXPECT_EQ(timeText->GetText(), "1:30") << "the second period counts down from the start again";
}

// With a bonus pending, the first call does step 1 and leaves the break as it was: time stopped,
// clock unchanged, positions not reset. The second call then does what a single call does without
// a bonus.
TEST_F(ClockTest, PendingVideoBonusTakesTheFirstCallAndTheSecondStartsThePeriod)
{
    Open();
    RunToPause();
    stub.videoPending = true;
    const float stopped = tm->time0;

    tm->CallBackBetweenTimesPanel();
    EXPECT_EQ(stub.watchVideoSteps, std::vector<int>{1});
    EXPECT_TRUE(tm->isBetweenTimes);
    EXPECT_EQ(world().time().TimeScale(), 0.0f);
    EXPECT_EQ(tm->time0, stopped);
    EXPECT_EQ(stub.restartPositions, 0);

    tm->CallBackBetweenTimesPanel();
    EXPECT_EQ(stub.watchVideoSteps, (std::vector<int>{1, 2}));
    EXPECT_FALSE(tm->isBetweenTimes);
    EXPECT_EQ(tm->time0, 91.0f);
    EXPECT_EQ(stub.restartPositions, 1);
}

TEST_F(ClockTest, EndingAPauseThatIsNotOnIsLoggedAndChangesNothing)
{
    Open();
    // Two seconds of play take the clock away from 91, so an unwanted reset to the start of a
    // period would show.
    Frames(8);
    const float before = tm->time0;
    engine::ScopedLogCapture log;
    tm->CallBackBetweenTimesPanel();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "CallBackBetweenTimesPanel"));
    EXPECT_EQ(tm->time0, before);
    EXPECT_EQ(stub.restartPositions, 0);
    EXPECT_EQ(periodsText->GetText(), "PERIOD 1/2");
}

// A 1:1 score at the end of the last period opens a golden goal phase, shown by matchPeriods at 0
// and a clock fixed at 0:00. It runs without a limit, and the score is looked at on whole seconds,
// so a goal ends the match up to one second after it falls.
TEST_F(ClockTest, LevelScoreStartsTheGoldenGoalAndAGoalEndsItAtTheNextWholeSecond)
{
    Open();
    RunToPause();
    tm->CallBackBetweenTimesPanel();
    Goals().score = 1;
    Goals().score1 = 1;
    ShortenPeriod();
    RunUntil([this] { return tm->isGoldenGoal; });

    EXPECT_EQ(tm->matchPeriods, 0);
    EXPECT_EQ(periodsText->GetText(), "GOLDEN GOAL");
    EXPECT_EQ(periodsText->GetColor(), (engine::Color{1.0f, 0.7f, 0.0f, 1.0f}));
    EXPECT_EQ(timeText->GetText(), "0:00");
    EXPECT_EQ(stub.menuResult, 0);

    Frames(14); // more than three whole seconds of a level score
    EXPECT_EQ(stub.menuResult, 0) << "no time limit while the score is level";
    EXPECT_EQ(periodsText->GetText(), "GOLDEN GOAL");

    // Score right after a whole-second change, so that the end must wait for the next one.
    for (const int before = tm->time1; tm->time1 == before;)
    {
        Frames(1);
    }
    Goals().score1 = 2;
    int frames = 0;
    // Counts frames up to the next change of time1; the check inside runs before each frame, so an
    // end that comes too early fails at the frame where it happens.
    for (const int last = tm->time1; tm->time1 == last; ++frames)
    {
        EXPECT_EQ(stub.menuResult, 0) << "the match waits for the whole second";
        Frames(1);
    }
    EXPECT_EQ(frames, 4) << "one whole second of 0.25 s frames";
    EXPECT_EQ(stub.menuResult, 1);
    EXPECT_EQ(tm->resOfGame, TimeManager::k_resultDefeat);
    EXPECT_EQ(timeText->GetText(), "0:00");
    EXPECT_EQ(Plays("LongWhistle"), 2) << "end of the first period and end of the match";
}

// With one period in the tuning, its end is the end of the match: no break, and time goes on at
// normal speed. The 1:0 score matters, because a level one would lead to the golden goal.
TEST_F(ClockTest, SinglePeriodMatchEndsWithoutAPause)
{
    tuning.matchPeriods = 1;
    Open();
    EXPECT_EQ(periodsText->GetText(), "PERIOD 1/1");
    Goals().score = 1;
    ShortenPeriod();
    RunUntil([this] { return stub.menuResult > 0; });
    EXPECT_FALSE(tm->isBetweenTimes);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    EXPECT_EQ(tm->resOfGame, TimeManager::k_resultVictory);
}

// The clock object lives on after the match, so further whole seconds must not open the result
// menu, freeze the bodies or blow the whistle again. The two whistles are those of the two
// periods.
TEST_F(ClockTest, EndsTheMatchOnceAndIgnoresLaterPeriodEnds)
{
    Open();
    PlayMatch(3, 1);
    EXPECT_EQ(tm->whistleTim, 2);
    Frames(24); // six more whole seconds after the end
    EXPECT_EQ(stub.menuResult, 1);
    EXPECT_EQ(stub.freezeBodies, 1);
    EXPECT_EQ(Plays("LongWhistle"), 2);
}

TEST_F(ClockTest, LongWhistleOnlyWithSoundOn)
{
    stub.soundOn = false;
    Open();
    PlayMatch(1, 0);
    EXPECT_EQ(Plays("LongWhistle"), 0);
}

/// The end of a match in a career or a random game.
struct EndCase
{
    const char* name;
    bool random;
    int human, opponents;
    int canRestart;          ///< stored before the match
    bool restartShownBefore; ///< as the level's creation left the restart button
    // 1 for a victory and 3 for a defeat, as the cases below show.
    int result;
    // Picks the victory text's animation: 0 for a career defeat, 1 for a career victory and for
    // both random results.
    int winState;
    const char* victoryText;
    bool resultTextShown;
    bool restartShownAfter;
    int canRestartAfter;
    bool won; ///< the grid cell set, `game` advanced, the next stadium chosen
};

// Plays six matches to the end and checks everything the end touches. A career win marks its grid
// cell, moves on to the next game, chooses its stadium and asks for a save; a career defeat uses
// up a restart; a random game changes none of these.
TEST_F(ClockTest, MatchEndKeepsTheResultAndTheCareerBookkeeping)
{
    // Two different numbers, so that a grid access with game and league swapped would mark another
    // cell and fail.
    constexpr int k_game = 3;
    constexpr int k_league = 2;
    // A career defeat takes one restart and shows the button if one is still left: 2 becomes 1 and
    // the button appears. With 0 left afterwards the button stays as it was, hidden in the third
    // case and shown in the fourth. The other results hide it.
    const EndCase cases[] = {
        {"career victory", false, 2, 1, 2, false, 1, 1, "VICTORY", false, false, 2, true},
        {"career defeat, restarts left", false, 1, 2, 2, false, 3, 0, "DEFEAT", true, true, 1, false},
        {"career defeat, last restart spent", false, 1, 2, 1, false, 3, 0, "DEFEAT", true, false, 0, false},
        // None left stays none, never below.
        {"career defeat, button shown at creation", false, 0, 3, 0, true, 3, 0, "DEFEAT", true, true, 0,
         false},
        {"random victory", true, 4, 0, 2, true, 1, 1, "VICTORY", false, false, 2, false},
        {"random defeat", true, 0, 1, 2, true, 3, 1, "DEFEAT", false, false, 2, false},
    };
    for (const EndCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        stub = clock_test::LevelStub{};
        // Lets the stub note the game number at the moment the stadium is chosen, which proves
        // that the number was raised first.
        stub.readGame = [this]
        {
            return Prefs().game;
        };
        store().DeleteKey(game::PrefKeys::Won(k_game, k_league)); // left by the case before
        Open();
        store().SetInt(game::PrefKeys::k_canRestart, c.canRestart);
        Prefs().isRandGame = c.random ? 1 : 0;
        Prefs().game = k_game;
        Prefs().lg = k_league;
        stub.restartButton->SetActive(c.restartShownBefore);
        stub.resultText->gameObject().SetActive(!c.resultTextShown);
        // This and the result text above start as the opposite of what is expected, so a match end
        // that leaves them alone cannot pass.
        stub.victoryAnim->winState = 1 - c.winState;
        Prefs().doCh = false; // the creation's own request
        const int savesBefore = Prefs().SaveCount();

        PlayMatch(c.human, c.opponents);

        EXPECT_EQ(tm->resOfGame, c.result);
        EXPECT_EQ(stub.menuResult, 1);
        EXPECT_EQ(stub.freezeBodies, 1);
        EXPECT_FALSE(stub.controlsCanvas->Enabled());
        EXPECT_EQ(stub.victoryAnim->winState, c.winState);
        EXPECT_EQ(stub.victoryText->GetText(), c.victoryText);
        EXPECT_EQ(stub.resultText->gameObject().ActiveSelf(), c.resultTextShown);
        EXPECT_EQ(stub.restartButton->ActiveSelf(), c.restartShownAfter);
        EXPECT_EQ(store().GetInt(game::PrefKeys::k_canRestart), c.canRestartAfter);
        EXPECT_EQ(Prefs().wonGames[k_game][k_league], c.won ? 1 : 0);
        EXPECT_EQ(Prefs().game, c.won ? k_game + 1 : k_game);
        EXPECT_EQ(stub.gameAtSetStadium, c.won ? std::vector<int>{k_game + 1} : std::vector<int>{})
            << "the stadium is chosen for the game after the one won";
        EXPECT_EQ(victoryFirework->EmittedCount() > 0, c.won);
        EXPECT_EQ(Prefs().SaveCount() - savesBefore, c.won ? 1 : 0) << "the win raises a save request";
        // The cells are 0 or 1, so the sum over the whole grid is the number of marked games;
        // together with the check of the one cell above it rules out a stray mark.
        int marked = 0;
        for (const auto& row : Prefs().wonGames)
        {
            for (int cell : row)
            {
                marked += cell;
            }
        }
        EXPECT_EQ(marked, c.won ? 1 : 0) << "no other cell of the grid changes";
    }
}

// Goes one step further than the in-memory values: after a win in game 5 of league 1, the stored
// keys must hold the mark for (5, 1) and game 6.
TEST_F(ClockTest, CareerVictoryIsStoredByTheProgressStore)
{
    Open();
    Prefs().isRandGame = 0;
    Prefs().game = 5;
    Prefs().lg = 1;
    PlayMatch(2, 0);
    Frames(1); // the progress store's frame step carries out the save request
    EXPECT_EQ(store().GetInt(game::PrefKeys::Won(5, 1)), 1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_game), 6);
}

// A clock added without a Setup takes its tuning from the content service. The values differ from
// those of the scene's own clock, so the source can be told apart: 45 s gives a start of 46, again
// one second more.
TEST_F(ClockTest, TuningComesFromTheContentWhenTheSceneGivesNone)
{
    game::ContentDatabase content;
    content.match.timeManager = clock_test::ClockTuning();
    content.match.timeManager.beginTime = 45.0f;
    content.match.timeManager.matchPeriods = 1;
    // The world holds only a pointer to this local object, so the service must be registered
    // before Open and taken back before the test returns.
    world().SetService<game::ContentDatabase>(&content);
    extraBuild = [](engine::Scene& scene, game::LevelObjects&)
    {
        scene.CreateGameObject("Default").AddComponent<TimeManager>();
    };
    Open();
    const auto* fromContent = world().Find("Default")->GetComponent<TimeManager>();
    EXPECT_EQ(fromContent->beginTime, 45.0f);
    EXPECT_EQ(fromContent->time0, 46.0f);
    EXPECT_EQ(fromContent->periodsOnBegin, 1);
    EXPECT_EQ(fromContent->color2, content.match.timeManager.color2);
    world().SetService<game::ContentDatabase>(nullptr);
}

// This clock gets tuning but no links, so it has to find the player's controller through the hub,
// both to learn that the match has started and to ask for the restart after the break.
TEST_F(ClockTest, WithoutLinksTheClockFollowsTheHumansControllerThroughTheHub)
{
    game::PlayerMovement* player = nullptr;
    game::TimeManager* hubClock = nullptr;
    extraBuild = [&](engine::Scene& scene, game::LevelObjects& level)
    {
        engine::GameObject& head = scene.CreateGameObject("Player");
        player = &head.AddComponent<game::PlayerMovement>();
        // Only its flags are read here; its own frame and physics steps stay off.
        player->SetEnabled(false);
        auto& clock =
            scene.CreateGameObject("HubClock").AddComponent<TimeManager>(TimeManager::Setup{tuning});
        hubClock = &clock;
        // Entering both in the level's objects is what lets the clock reach this player by way of
        // the hub.
        level.player.movement = player;
        level.hud.clock = &clock;
    };
    stub.started = false; // the scene's own clock stays out of the way
    Open();
    Frames(4);
    EXPECT_EQ(hubClock->time0, 91.0f) << "waiting for the start button";
    player->startGame = true;
    Frames(4);
    // Four frames of 0.25 s take exactly one second from 91; the four before the start took
    // nothing.
    EXPECT_EQ(hubClock->time0, 90.0f);

    // Skips most of the period: about one second later the reading falls to 0 and the break
    // begins.
    hubClock->time0 = 2.0f;
    RunUntil([&] { return hubClock->isBetweenTimes; });
    hubClock->CallBackBetweenTimesPanel();
    EXPECT_TRUE(player->restart) << "the restart sequence puts heads and ball back";
}

} // namespace
