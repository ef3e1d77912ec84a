/*
 * Checks in which frame and phase Cor's waiting, delaying, looping and interpolating helpers call
 * back, how often, and what ends them. A test starts a routine, steps the fixture's world and
 * compares what the callbacks recorded with an exact list, so a call that comes early, late or
 * twice fails. Apart from one test at 120 frames a second, a frame lasts 0.25 s, which makes 1 s
 * four frames. CorFactoryTest adds a ticker that can be paused, and pausing it tells ticker time
 * from engine time.
 */
#include "framework/runtime/Cor.h"
#include "framework/runtime/RuntimeFixture.h"
#include "framework/runtime/Tickers.h"

#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace framework::testing
{
namespace
{

// A frame number no test reaches, so the predicate `frame < k_never` stays true throughout.
constexpr std::uint64_t k_never = std::numeric_limits<std::uint64_t>::max();

/// Adds the services' ticker; its dispatcher is made after the load, so its first frame is frame 1.
class CorFactoryTest : public RuntimeTest
{
protected:
    // The base fixture goes first because the ticker is built on its world.
    void SetUp() override
    {
        RuntimeTest::SetUp();
        ticker = std::make_unique<CommonTicker>(world);
    }

    /// Pauses the ticker for the next `frames` frames, then unpauses it.
    void StepPaused(int frames)
    {
        // The ticker ends up unpaused whatever its state was before, so a test that needs a
        // lasting pause calls SetPause itself.
        ticker->SetPause(true);
        Step(frames);
        ticker->SetPause(false);
    }

    // Takes a frame number, not a count of frames, and does nothing if that frame has been
    // reached. It can therefore follow StepPaused without subtracting the frames already spent.
    void StepUntil(std::uint64_t frame)
    {
        while (Frame() < frame)
        {
            Step();
        }
    }

    std::unique_ptr<CommonTicker> ticker;
};

// --- WaitNextFrame ---------------------------------------------------------------------------

struct WaitNextFrameCase
{
    // Selects the phase of the callback: Phase::Late when true, Phase::Update when false.
    bool endOfFrame;
    unsigned framesNum;
    // One more than framesNum in each case below: 0 means the next frame, 3 the fourth one.
    std::uint64_t framesLater;
    Phase phase;
};

class CorWaitNextFrameTest : public CorFactoryTest, public ::testing::WithParamInterface<WaitNextFrameCase>
{
};

TEST_P(CorWaitNextFrameTest, RunsTheActionThatManyFramesAfterTheStartingFrame)
{
    const WaitNextFrameCase& c = GetParam();
    constexpr std::uint64_t k_start = 3;
    std::vector<Stamp> runs;
    // Starting inside frame 3 fixes the frame the count begins from. With framesNum 1 the action
    // is due in frame 5.
    RunInFrame(k_start, [&]
               { Cor::Run(Cor::WaitNextFrame([&] { runs.push_back(Now()); }, c.endOfFrame, c.framesNum)); });

    // Runs three frames beyond the due one so that a second call would show up in the list.
    StepUntil(k_start + c.framesLater + 3);
    EXPECT_EQ(runs, (std::vector<Stamp>{{k_start + c.framesLater, c.phase}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, CorWaitNextFrameTest,
                         ::testing::Values(WaitNextFrameCase{false, 1, 2, Phase::Update},
                                           WaitNextFrameCase{true, 1, 2, Phase::Late},
                                           WaitNextFrameCase{false, 0, 1, Phase::Update},
                                           WaitNextFrameCase{true, 0, 1, Phase::Late},
                                           WaitNextFrameCase{false, 3, 4, Phase::Update}));

// --- Delay -----------------------------------------------------------------------------------

struct DelayPauseCase
{
    // Becomes part of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char* name;
    int pausedFrames; ///< right after the start
    // Falls on a test, in frame 5, 9 or 13, and so can be later than the moment the ticker reaches
    // the delay. With six paused frames the ticker has gained its 1 s by frame 11, but frame 13
    // holds the first test that sees it.
    std::uint64_t fireFrame;
};

class CorDelayPauseTest : public CorFactoryTest, public ::testing::WithParamInterface<DelayPauseCase>
{
};

TEST_P(CorDelayPauseTest, FiresOnceTheTickerHasAdvancedByTheDelay)
{
    const DelayPauseCase& c = GetParam();
    Step(); // the ticker reads 0.25
    ticker->SetPause(c.pausedFrames > 0);
    std::vector<std::uint64_t> fired;
    int starts = 0;
    Cor::Run(Cor::Delay(
        1.0f, ticker.get(), [&] { fired.push_back(Frame()); }, {}, [&] { ++starts; }));
    EXPECT_EQ(starts, 1);

    // With four paused frames the ticker still reads 0.25 in frame 5, so that test fails. Frames 6
    // to 9 then add 1 s and the test in frame 9 passes.
    Step(c.pausedFrames);
    ticker->SetPause(false);
    StepUntil(16);

    EXPECT_EQ(fired, std::vector<std::uint64_t>{c.fireFrame});
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

// Tests come every second of scaled time (4 frames); paused frames do not count on the ticker.
INSTANTIATE_TEST_SUITE_P(Cases, CorDelayPauseTest,
                         ::testing::Values(DelayPauseCase{"NeverPaused", 0, 5},
                                           DelayPauseCase{"PausedUntilTheFirstTest", 4, 9},
                                           DelayPauseCase{"PausedPastTheFirstTest", 6, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

// The break predicate is true from the start, yet the action runs, because the elapsed time is
// tested before the predicate is asked. No frame is stepped, so both callbacks must run inside
// Cor::Run.
TEST_F(CorFactoryTest, DelayOfZeroRunsStartThenDelayInTheFirstStep)
{
    std::vector<std::string> order;
    Cor::Run(Cor::Delay(
        0.0f, ticker.get(), [&] { order.push_back("delay"); }, [] { return true; },
        [&] { order.push_back("start"); }));

    EXPECT_EQ(order, (std::vector<std::string>{"start", "delay"}));
}

// A null ticker selects engine time: started in frame 1, the delay of 1 s ends in frame 5 although
// the ticker stands still.
TEST_F(CorFactoryTest, DelayWithoutTickerUsesTheEngineClock)
{
    Step();
    ticker->SetPause(true); // not consulted
    std::vector<std::uint64_t> fired;
    Cor::Run(Cor::Delay(1.0f, nullptr, [&] { fired.push_back(Frame()); }));

    StepUntil(8);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{5});
}

TEST_F(CorFactoryTest, DelayOnTheEngineClockAtAHundredAndTwentyFramesASecondNeverWaitsTwice)
{
    // The float clocks round: a test after exactly the delay must not see it as not yet passed.
    constexpr double frame = 1.0 / 120.0;
    // Five seconds are 600 frames here. The limit of 601 below leaves one frame for rounding,
    // while a second full wait would take about 1200.
    constexpr float delay = 5.0f;
    for (int offset = 0; offset < 24; ++offset)
    {
        SCOPED_TRACE(offset);
        // The world keeps running from round to round, so each delay starts at a different clock
        // reading and rounds differently. Round 0 runs 1 frame first, round 1 runs 6 and round 23
        // runs 116.
        for (int i = 0; i < 1 + 5 * offset; ++i)
        {
            world.RunFrame(frame);
        }
        int frames = 0;
        bool fired = false;
        Cor::Run(Cor::Delay(delay, nullptr, [&] { fired = true; }));
        // The cap ends the loop if the delay never fires. It lies above 1200, so a second wait is
        // reported as a frame count and not as a missing call.
        while (!fired && frames < 2000)
        {
            world.RunFrame(frame);
            ++frames;
        }
        EXPECT_TRUE(fired);
        EXPECT_LE(frames, 601) << "fired after " << frames * frame << " s";
    }
}

// The predicate is asked each time a test finds that the delay has not passed. It answers false in
// frame 1 and true in frame 5, which ends the routine without the action.
TEST_F(CorFactoryTest, DelayBrokenAtATestNeverFires)
{
    Step();
    ticker->SetPause(true); // the delay never passes
    int fired = 0;
    std::vector<std::uint64_t> asked;
    Cor::Run(Cor::Delay(
        1.0f, ticker.get(), [&] { ++fired; },
        [&]
        {
            asked.push_back(Frame());
            return asked.size() == 2;
        }));

    StepUntil(12);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(asked, (std::vector<std::uint64_t>{1, 5})) << "asked at the start and after the first wait";
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

// The predicate would break at its second question, but that is never put: in frame 5 the time
// test passes first, so `asked` stays at 1.
TEST_F(CorFactoryTest, DelayIsNotBrokenOnceItsTimeHasPassed)
{
    Step();
    std::vector<std::uint64_t> fired;
    int asked = 0;
    Cor::Run(Cor::Delay(
        1.0f, ticker.get(), [&] { fired.push_back(Frame()); }, [&] { return ++asked > 1; }));

    StepUntil(8);
    EXPECT_EQ(fired, std::vector<std::uint64_t>{5});
    EXPECT_EQ(asked, 1);
}

TEST_F(CorFactoryTest, HelpersWithoutTickerOrEngineClockSaySo)
{
    world.DestroyImmediate(runner->gameObject());
    Step(); // the runner's memory, and with it the clock Cor was given, goes here
    int calls = 0;
    // The probe starts these routines because Cor::Run needs the runner that was just destroyed.
    // Even a delay of zero must not call its action without a clock.
    probe->StartCoroutine(Cor::Delay(0.0f, nullptr, [&] { ++calls; }));
    probe->StartCoroutine(Cor::Lerp(nullptr, 1.0f, 0.0f, 1.0f, [&](float) { ++calls; }));

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Cor::Delay: no engine clock"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Cor::Lerp: no engine clock"));
}

// --- WaitWhile -------------------------------------------------------------------------------

struct WaitWhileCase
{
    const char* name;
    std::uint64_t trueBeforeFrame; ///< the predicate is `frame < trueBeforeFrame`
    // Time limit on the engine clock, as the test passes no ticker; empty means no limit.
    std::optional<float> seconds;
    // Installs a break predicate that is always true, so the routine ends the first time it is
    // asked.
    bool breakAfterWait;
    // When the action is expected to run; empty if it must not run.
    std::optional<Stamp> action;
};

class CorWaitWhileTest : public CorFactoryTest, public ::testing::WithParamInterface<WaitWhileCase>
{
};

// The condition is tested at once and then at the end of each later frame, so an immediate result
// is stamped Phase::Between and a later one Phase::Late. Reaching the time limit runs the action
// too: from 0.25 s, a limit of 1 s is up at 1.25 s, in frame 5.
TEST_P(CorWaitWhileTest, RunsTheActionWhenTheConditionFails)
{
    const WaitWhileCase& c = GetParam();
    Step(); // started at 0.25 s, between frames 1 and 2
    std::vector<Stamp> runs;
    std::function<bool()> onBreak;
    if (c.breakAfterWait)
    {
        onBreak = []
        {
            return true;
        };
    }
    Cor::Run(Cor::WaitWhile([&] { return Frame() < c.trueBeforeFrame; }, [&] { runs.push_back(Now()); },
                            onBreak, c.seconds));

    StepUntil(12);
    std::vector<Stamp> expected;
    if (c.action)
    {
        expected.push_back(*c.action);
    }
    EXPECT_EQ(runs, expected);
    // The conditional takes the whole `||` expression as its test. The case with neither an action
    // nor a break, NoTimeOutWithoutSeconds, is the one still waiting after frame 12.
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), c.action || c.breakAfterWait ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorWaitWhileTest,
    ::testing::Values(WaitWhileCase{"FalseAtOnce", 0, std::nullopt, false, Stamp{1, Phase::Between}},
                      WaitWhileCase{"BreakIsNotAskedBeforeTheFirstTest", 0, std::nullopt, true,
                                    Stamp{1, Phase::Between}},
                      WaitWhileCase{"TurnsFalse", 3, std::nullopt, false, Stamp{3, Phase::Late}},
                      WaitWhileCase{"TimesOut", k_never, 1.0f, false, Stamp{5, Phase::Late}},
                      WaitWhileCase{"FalseBeforeTheTimeOut", 3, 1.0f, false, Stamp{3, Phase::Late}},
                      WaitWhileCase{"NoTimeOutWithoutSeconds", k_never, std::nullopt, false, std::nullopt},
                      WaitWhileCase{"BrokenAfterTheFirstWait", k_never, 1.0f, true, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The condition never fails, so the time limit alone ends the wait. Frames 2 to 5 are paused and
// the ticker gains its 1 s in frames 6 to 9; on engine time the action would run in frame 5.
TEST_F(CorFactoryTest, WaitWhileTimesOutOnTheTickerClock)
{
    Step();
    std::vector<Stamp> runs;
    Cor::Run(Cor::WaitWhile([] { return true; }, [&] { runs.push_back(Now()); }, {}, 1.0f, ticker.get()));

    StepPaused(4);
    StepUntil(12);
    EXPECT_EQ(runs, (std::vector<Stamp>{{9, Phase::Late}}));
}

// A missing predicate does not count as a false one: the routine ends without running the action.
TEST_F(CorFactoryTest, WaitWhileWithoutPredicateRunsNothing)
{
    int calls = 0;
    Cor::Run(Cor::WaitWhile({}, [&] { ++calls; }));
    Step(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

// --- DoWhile ---------------------------------------------------------------------------------

TEST_F(CorFactoryTest, DoWhileWithoutWaitingRunsEveryPassInOneStep)
{
    // No frame is stepped in this test, so all three passes and the finish have to happen inside
    // Cor::Run.
    int passes = 0;
    int finishes = 0;
    Cor::Run(Cor::DoWhile([&] { return passes < 3; }, [&] { ++passes; }, [&] { ++finishes; }, ticker.get()));

    EXPECT_EQ(passes, 3);
    EXPECT_EQ(finishes, 1);
}

// The last argument asks for a wait after each pass. The predicate fails when it is tested again
// in frame 4, so the finish comes one frame after the third pass.
TEST_F(CorFactoryTest, DoWhileWaitingRunsOnePassPerFrameOfTheTicker)
{
    Step();
    std::vector<std::uint64_t> passes;
    std::vector<std::uint64_t> finishes;
    Cor::Run(Cor::DoWhile([&] { return passes.size() < 3; }, [&] { passes.push_back(Frame()); },
                          [&] { finishes.push_back(Frame()); }, ticker.get(), {}, true));

    StepUntil(8);
    EXPECT_EQ(passes, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_EQ(finishes, std::vector<std::uint64_t>{4});
}

// The pause predicate is asked after the loop's own condition and before a pass; while it is true,
// a frame goes by instead of the pass. In frame 3 it turns false and both passes run there, as no
// wait between passes is requested. The condition then fails before a fifth question.
TEST_F(CorFactoryTest, DoWhilePausedSkipsPassesAndWaitsAFrameBetweenTests)
{
    Step();
    std::vector<std::uint64_t> passes;
    int pauseAsked = 0;
    Cor::Run(Cor::DoWhile([&] { return passes.size() < 2; }, [&] { passes.push_back(Frame()); }, {},
                          ticker.get(),
                          [&]
                          {
                              ++pauseAsked;
                              return Frame() < 3;
                          }));

    StepUntil(6);
    EXPECT_EQ(passes, (std::vector<std::uint64_t>{3, 3}));
    EXPECT_EQ(pauseAsked, 4) << "once in frames 1 and 2, then before each pass of frame 3";
}

// Says which arguments DoWhile is given; each case lacks one that it needs.
struct DoWhileAbsentCase
{
    const char* name;
    bool predicate;
    bool action;
    bool ticker;
    bool waitEndOfFrame;
    bool logsError;
};

class CorDoWhileAbsentTest : public CorFactoryTest, public ::testing::WithParamInterface<DoWhileAbsentCase>
{
};

// The predicate stays true, so a loop without a wait would never end. NoAction therefore depends
// on the routine leaving before it starts to loop.
TEST_P(CorDoWhileAbsentTest, RunsNeitherThePassesNorTheFinish)
{
    const DoWhileAbsentCase& c = GetParam();
    int calls = 0;
    std::function<bool()> predicate;
    std::function<void()> action;
    if (c.predicate)
    {
        predicate = []
        {
            return true;
        };
    }
    if (c.action)
    {
        action = [&]
        {
            ++calls;
        };
    }
    Cor::Run(Cor::DoWhile(
        predicate, action, [&] { ++calls; }, c.ticker ? ticker.get() : nullptr, {}, c.waitEndOfFrame));
    Step(2);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Contains(engine::LogSeverity::Error, "needs a ticker"), c.logsError);
}

INSTANTIATE_TEST_SUITE_P(Cases, CorDoWhileAbsentTest,
                         ::testing::Values(DoWhileAbsentCase{"NoPredicate", false, true, true, false, false},
                                           DoWhileAbsentCase{"NoAction", true, false, true, false, false},
                                           DoWhileAbsentCase{"WaitingWithoutTicker", true, true, false, true,
                                                             true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Repeat ----------------------------------------------------------------------------------

struct RepeatCase
{
    const char* name;
    float repeatDelta;
    float repeatTime;
    int stopAfterActions; ///< -1: no _DoStop
    std::vector<std::uint64_t> actions;
    // Frame of the finish callback, which also runs when the repetition is stopped early.
    std::uint64_t finish;
};

class CorRepeatTest : public CorFactoryTest, public ::testing::WithParamInterface<RepeatCase>
{
};

// The stop predicate and the time limit are checked before an action, and the wait follows it. In
// ForTheRepeatTime the actions fall in frames 1 and 3, and in frame 5 the 1 s is up, so the finish
// takes the place of a third action. In StoppedAfterTwo the stop is true right after the action of
// frame 2 but is noticed one wait later, in frame 3.
TEST_P(CorRepeatTest, RunsTheActionUntilTheTimeIsUpOrItIsStopped)
{
    const RepeatCase& c = GetParam();
    Step(); // the ticker reads 0.25
    std::vector<std::uint64_t> actions;
    std::vector<std::uint64_t> finishes;
    std::function<bool()> doStop;
    if (c.stopAfterActions >= 0)
    {
        doStop = [&]
        {
            // Already asked before the first action, so a limit of 0 gives no action and a finish
            // in frame 1.
            return static_cast<int>(actions.size()) >= c.stopAfterActions;
        };
    }
    Cor::Run(Cor::Repeat([&] { actions.push_back(Frame()); }, c.repeatDelta, c.repeatTime, ticker.get(),
                         doStop, [&] { finishes.push_back(Frame()); }));

    StepUntil(12);
    EXPECT_EQ(actions, c.actions);
    EXPECT_EQ(finishes, std::vector<std::uint64_t>{c.finish});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorRepeatTest,
    ::testing::Values(RepeatCase{"ForTheRepeatTime", 0.5f, 1.0f, -1, {1, 3}, 5},
                      RepeatCase{"StopTrueAtTheStart", 0.5f, 1.0f, 0, {}, 1},
                      RepeatCase{"StoppedAfterTwo", 0.25f, 1.0f, 2, {1, 2}, 3},
                      RepeatCase{"LargestTimeRunsUntilStopped", 0.5f, FLT_MAX, 3, {1, 3, 5}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// The total time follows the ticker, but the waits between actions go on during the pause. The
// ticker reads 0.25 in frame 5 and 0.75 in frame 7, so both still get an action. In frame 9 it
// reads 1.25, the 1 s is up and no fifth action follows.
TEST_F(CorFactoryTest, RepeatTimeIsMeasuredOnTheTicker)
{
    Step();
    std::vector<std::uint64_t> actions;
    Cor::Run(Cor::Repeat([&] { actions.push_back(Frame()); }, 0.5f, 1.0f, ticker.get()));

    StepPaused(4); // frames 2 to 5 do not count
    StepUntil(14);
    EXPECT_EQ(actions, (std::vector<std::uint64_t>{1, 3, 5, 7}));
}

TEST_F(CorFactoryTest, RepeatWithoutActionRunsNotEvenTheFinish)
{
    int finishes = 0;
    Cor::Run(Cor::Repeat({}, 0.5f, 1.0f, ticker.get(), {}, [&] { ++finishes; }));
    Step(6);
    EXPECT_EQ(finishes, 0);
}

// Unlike Delay and Lerp, which use the engine clock when given no ticker, Repeat refuses a null
// one and runs neither callback.
TEST_F(CorFactoryTest, RepeatWithoutTickerSaysItIsRequired)
{
    int calls = 0;
    Cor::Run(Cor::Repeat([&] { ++calls; }, 0.5f, 1.0f, nullptr, {}, [&] { ++calls; }));
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Cor::Repeat: a ticker is required"));
}

// --- Lerp ------------------------------------------------------------------------------------

struct LerpCase
{
    const char* name;
    bool squared;                      ///< _ProgressFormula x -> x * x
    std::optional<float> breakAtLeast; ///< break once a reported value reaches this
    // Compared exactly, which works because quarters of 10 and their squares have exact float
    // values.
    std::vector<float> values;
    bool broken;
    float finishValue;
};

class CorLerpTest : public CorFactoryTest, public ::testing::WithParamInterface<LerpCase>
{
};

TEST_P(CorLerpTest, ReportsEachEndOfFrameAndFinishes)
{
    const LerpCase& c = GetParam();
    Step(); // started at 0.25 s; ends at 1.25 s, frame 5
    std::vector<float> values;
    std::vector<std::pair<bool, float>> finishes;
    int plainFinishes = 0;
    std::function<bool()> breakPredicate;
    if (c.breakAtLeast)
    {
        breakPredicate = [&]
        {
            // Calling back() on an empty vector is undefined, so emptiness is checked first.
            return !values.empty() && values.back() >= *c.breakAtLeast;
        };
    }
    std::function<float(float)> formula;
    if (c.squared)
    {
        formula = [](float x)
        {
            return x * x;
        };
    }
    Cor::Run(Cor::Lerp(
        nullptr, 1.0f, 0.0f, 10.0f, [&](float v) { values.push_back(v); }, [&] { ++plainFinishes; },
        breakPredicate, formula, false,
        [&](bool broken, float value) { finishes.emplace_back(broken, value); }));

    StepUntil(10);
    EXPECT_EQ(values, c.values);
    // The plain finish callback runs once, whether the run was broken or not.
    EXPECT_EQ(plainFinishes, 1);
    EXPECT_EQ(finishes, (std::vector<std::pair<bool, float>>{{c.broken, c.finishValue}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CorLerpTest,
    ::testing::Values(
        LerpCase{"Plain", false, std::nullopt, {0.0f, 2.5f, 5.0f, 7.5f, 10.0f}, false, 10.0f},
        LerpCase{"FormulaMapsTheValueNotTheFinish",
                 true,
                 std::nullopt,
                 {0.0f, 6.25f, 25.0f, 56.25f, 100.0f},
                 false,
                 10.0f},
        LerpCase{"BrokenMidway", false, 5.0f, {0.0f, 2.5f, 5.0f}, true, 5.0f},
        LerpCase{"BrokenMidwayHandsOverTheMappedValue", true, 25.0f, {0.0f, 6.25f, 25.0f}, true, 25.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight frames are twice the duration, so a finish callback that was merely late would be counted
// too.
TEST_F(CorFactoryTest, LerpWithoutProgressCallsNothing)
{
    int calls = 0;
    Cor::Run(Cor::Lerp(
        nullptr, 1.0f, 0.0f, 10.0f, {}, [&] { ++calls; }, {}, {}, false, [&](bool, float) { ++calls; }));
    Step(8);
    EXPECT_EQ(calls, 0);
}

// A paused frame gives no report at all, not a repeated value: frame 2 reports 2.5, frames 3 and 4
// nothing, and frame 5 goes on with 5.
TEST_F(CorFactoryTest, LerpHoldsWhileTheTickerIsPaused)
{
    Step();
    std::vector<float> values;
    std::vector<std::uint64_t> frames;
    Cor::Run(Cor::Lerp(ticker.get(), 1.0f, 0.0f, 10.0f,
                       [&](float v)
                       {
                           values.push_back(v);
                           frames.push_back(Frame());
                       }));
    Step();
    StepPaused(2);
    StepUntil(10);

    EXPECT_EQ(values, (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 5, 6, 7}));
}

TEST_F(CorFactoryTest, LerpOnPhysicsStepsReportsEveryStep)
{
    // Four steps of 0.125 s make up the 0.5 s, so each adds 0.25 to the value. The first report
    // still comes at the start, between frames and before a physics step.
    world.time().SetFixedDeltaTime(0.125f); // two steps per frame
    Step();
    std::vector<std::pair<float, Stamp>> reports;
    Cor::Run(Cor::Lerp(
        nullptr, 0.5f, 0.0f, 1.0f, [&](float v) { reports.emplace_back(v, Now()); }, {}, {}, {}, true));

    StepUntil(5);
    const std::vector<std::pair<float, Stamp>> expected{{0.0f, {1, Phase::Between}},
                                                        {0.25f, {2, Phase::Fixed}},
                                                        {0.5f, {2, Phase::Fixed}},
                                                        {0.75f, {3, Phase::Fixed}},
                                                        {1.0f, {3, Phase::Fixed}}};
    EXPECT_EQ(reports, expected);
}

} // namespace
} // namespace framework::testing
