/*
 * Checks the registry Cor keeps of started routines: when an entry appears, what removes it, and
 * how Run and Stop behave without a runner. The fixture tests start routines, step the world and
 * then read IsRunning and GetRunningCoroutinesCount. The last two tests build a world of their
 * own, because they are about a host that is missing or created twice and the fixture already
 * brings a runner.
 */
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesExtensions.h"
#include "framework/runtime/RuntimeFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace framework::testing
{
namespace
{

using CorRegistryTest = RuntimeTest;

TEST_F(CorRegistryTest, RunOfANullRoutineDoesNothing)
{
    Cor::Run(engine::Routine{});

    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(CorRegistryTest, ActionRunsBeforeRunReturnsAndLeavesNoEntry)
{
    int calls = 0;
    Cor::Run(Cor::Action([&] { ++calls; }));

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

TEST_F(CorRegistryTest, FactoriesRunNothingUntilStarted)
{
    int calls = 0;
    engine::Routine routine = Cor::Action([&] { ++calls; });
    Step(2);
    EXPECT_EQ(calls, 0);

    Cor::Run(routine);
    EXPECT_EQ(calls, 1);
}

TEST_F(CorRegistryTest, RoutineIsRegisteredFromItsFirstStepUntilItEnds)
{
    std::vector<std::size_t> countAtFirstStep;
    std::uint64_t endFrame = 0;
    // A lambda's captures live in the closure object, not in the coroutine, so the closure is a
    // named local that outlives the routine.
    auto body = [&]() -> engine::Routine
    {
        // Seeing a count of 1 from inside the body shows that Run adds the entry before the first
        // step is taken.
        countAtFirstStep.push_back(Cor::GetRunningCoroutinesCount());
        co_yield engine::WaitNextFrame{};
        co_yield engine::WaitNextFrame{};
        endFrame = Frame();
    };
    engine::Routine routine = body();

    Cor::Run(routine);
    EXPECT_EQ(countAtFirstStep, std::vector<std::size_t>{1});
    EXPECT_TRUE(Cor::IsRunning(routine));

    Step();
    EXPECT_TRUE(Cor::IsRunning(routine));
    Step();
    EXPECT_EQ(endFrame, 2u);
    EXPECT_FALSE(Cor::IsRunning(routine));
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

// Stop must both drop the entry and keep the routine from resuming; the four extra frames check
// the second part.
TEST_F(CorRegistryTest, StopRemovesTheRoutineAndItNeverResumes)
{
    int calls = 0;
    engine::Routine routine = Cor::WaitNextFrame([&] { ++calls; });
    Cor::Run(routine);
    ASSERT_TRUE(Cor::IsRunning(routine));

    Cor::Stop(routine);
    EXPECT_FALSE(Cor::IsRunning(routine));
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
    Step(4);
    EXPECT_EQ(calls, 0);
}

TEST_F(CorRegistryTest, StopOfANullRoutineLeavesOthersRunning)
{
    engine::Routine routine = Cor::WaitNextFrame({}, false, 5);
    Cor::Run(routine);

    Cor::Stop(engine::Routine{});
    EXPECT_TRUE(Cor::IsRunning(routine));
}

// Entries count starts, not distinct routines. Ten frames are enough for both to go, since a wait
// with a count of 5 ends in the sixth frame.
TEST_F(CorRegistryTest, RoutineStartedTwiceIsRegisteredTwice)
{
    engine::Routine routine = Cor::WaitNextFrame({}, false, 5);
    Cor::Run(routine);
    Cor::Run(routine);

    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 2u);
    Step(10);
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

TEST_F(CorRegistryTest, RunAndStopAfterTheRunnerWasDestroyedDoNothing)
{
    engine::Routine waiting = Cor::WaitNextFrame({}, false, 5);
    Cor::Run(waiting);
    world.DestroyImmediate(runner->gameObject());
    // Taken after the destruction, so the test leaves open what the destruction itself does to the
    // entries.
    const std::size_t before = Cor::GetRunningCoroutinesCount();

    int calls = 0;
    Cor::Run(Cor::Action([&] { ++calls; }));
    Cor::Stop(waiting);

    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), before);
    // A destroyed runner is passed over without an error from Cor, whereas Run in a world that
    // never had one logs an error, as CorWithoutRunnerTest expects.
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "Cor::"));
}

TEST_F(CorRegistryTest, ResetEmptiesTheRegistry)
{
    Cor::Run(Cor::WaitNextFrame({}, false, 5));
    Cor::Run(Cor::WaitNextFrame({}, false, 5));
    ASSERT_EQ(Cor::GetRunningCoroutinesCount(), 2u);

    Cor::Reset(world);
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

// Reset forgets the entry of `old` but does not stop the routine. When `old` ends in frame 1 it
// must not take away an entry made since, so `fresh`, which waits until frame 6, stays registered.
TEST_F(CorRegistryTest, RoutineEndingAfterResetDoesNotUnregisterOneStartedSince)
{
    engine::Routine old = Cor::WaitNextFrame({}, false, 0);
    Cor::Run(old);
    Cor::Reset(world);
    engine::Routine fresh = Cor::WaitNextFrame({}, false, 5);
    Cor::Run(fresh);

    Step(2); // `old` ends here
    EXPECT_TRUE(Cor::IsRunning(fresh));
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 1u);
}

TEST_F(CorRegistryTest, RoutineThatThrowsLeavesTheRegistryByTheEndOfTheFrame)
{
    auto body = []() -> engine::Routine
    {
        // The wait moves the throw out of Cor::Run and into the next frame.
        co_yield engine::WaitNextFrame{};
        throw std::runtime_error("boom");
    };
    engine::Routine routine = body();
    Cor::Run(routine);

    Step();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "boom"));
    EXPECT_FALSE(Cor::IsRunning(routine));
}

TEST_F(CorRegistryTest, ContinueWithRunsTheActionWhenTheRoutineHasEnded)
{
    std::vector<std::string> order;
    std::uint64_t actionFrame = 0;
    // The inner routine is not passed to Run; the chained one drives it. With a count of 1 it ends
    // in frame 2, and the action follows in that same frame.
    engine::Routine chained =
        CoroutinesExtensions::ContinueWith(Cor::WaitNextFrame([&] { order.push_back("inner"); }, false, 1),
                                           [&]
                                           {
                                               order.push_back("then");
                                               actionFrame = Frame();
                                           });
    Cor::Run(chained);
    Step(1);
    EXPECT_TRUE(order.empty());

    Step(3);
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "then"}));
    EXPECT_EQ(actionFrame, 2u);
}

// An empty action is allowed: the inner routine still runs to its end inside Run, and no entry is
// left.
TEST_F(CorRegistryTest, ContinueWithoutAnActionRunsTheRoutineToItsEnd)
{
    int calls = 0;
    Cor::Run(CoroutinesExtensions::ContinueWith(Cor::Action([&] { ++calls; }), {}));

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Cor::GetRunningCoroutinesCount(), 0u);
}

TEST(CorWithoutRunnerTest, RunSaysHowToProvideTheRunner)
{
    // This setting belongs to the shared default logger, so it is turned back on at the end. A
    // failing ASSERT in between would return early and leave it off for later tests; EXPECT goes
    // on.
    engine::Logger::Default().SetConsoleOutput(false);
    engine::ScopedLogCapture log;
    {
        // The inner block destroys the world while the log capture is alive and console output is
        // still off.
        engine::World world;
        world.scenes().Register(0, "Empty", {});
        world.scenes().LoadScene(0);
        world.ApplyPendingLoad();
        Cor::Reset(world);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "CreateHost"));

        int calls = 0;
        Cor::Run(Cor::Action([&] { ++calls; }));
        EXPECT_EQ(calls, 0);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "CoroutinesRunner::CreateHost"));
    }
    engine::Logger::Default().SetConsoleOutput(true);
}

TEST(CoroutinesRunnerHostTest, SecondHostIsRefusedAndTheFirstSurvivesLoads)
{
    engine::Logger::Default().SetConsoleOutput(false);
    engine::ScopedLogCapture log;
    {
        engine::World world;
        CoroutinesRunner* first = nullptr;
        // The host is made while scene 0 loads, so loading scene 1 shows whether it outlives the
        // scene it was created in.
        world.scenes().Register(0, "_preload",
                                [&](engine::Scene&) { first = &CoroutinesRunner::CreateHost(world); });
        world.scenes().Register(1, "Next", {});
        world.scenes().LoadScene(0);
        world.ApplyPendingLoad();

        // A second call warns and hands back the existing host, so its result is usable either
        // way.
        EXPECT_EQ(&CoroutinesRunner::CreateHost(world), first);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "exists already"));

        world.scenes().LoadScene(1);
        world.RunFrame(0.25);
        EXPECT_EQ(world.FindObjectOfType<CoroutinesRunner>(true), first);
        EXPECT_EQ(first->gameObject().Name(), CoroutinesRunner::k_hostName);
        EXPECT_FALSE(first->IsDestroyed());
    }
    engine::Logger::Default().SetConsoleOutput(true);
}

} // namespace
} // namespace framework::testing
