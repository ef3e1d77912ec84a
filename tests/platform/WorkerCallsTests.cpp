/*
 * Tests the scheduler that delivers delayed callbacks, and the switch between editor and device
 * behaviour. WorkerCalls has two modes: by default a call runs on another thread once its
 * real-time delay is over, and after AnswerAfterFrames it runs inside PumpFrame on the pumping
 * thread, counted in frames. Shutdown drops whatever is still waiting in either mode.
 */
#include "platform/StandInFixture.h"
#include "platform/engineservices/Environment.h"
#include "platform/engineservices/WorkerCalls.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing
{
namespace
{

TEST(WorkerCallsTest, CallsRunOnOtherThreadsAfterTheirDelay)
{
    WorkerCalls calls;
    Answer<int> answer;
    const auto start = std::chrono::steady_clock::now();
    calls.After(std::chrono::milliseconds(20), [&] { answer.Set(1); });
    EXPECT_EQ(answer.Wait(), 1);
    // Only a lower bound is checked, since a busy machine may run the call later but never
    // earlier.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_NE(answer.Thread(), std::this_thread::get_id());
}

TEST(WorkerCallsTest, ShutdownCancelsWaitingCallsAndTheObjectWorksAgainAfterwards)
{
    WorkerCalls calls;
    std::atomic<int> ran{0};
    for (int i = 0; i < 5; ++i)
    {
        // A minute is long enough that all five are still waiting when they are counted and
        // cancelled.
        calls.After(std::chrono::milliseconds(60'000), [&] { ++ran; });
    }
    EXPECT_EQ(calls.Pending(), 5u);
    calls.Shutdown();
    EXPECT_EQ(ran.load(), 0);
    EXPECT_EQ(calls.Pending(), 0u);

    Answer<int> answer;
    calls.After(std::chrono::milliseconds(0), [&] { answer.Set(2); });
    EXPECT_EQ(answer.Wait(), 2);
}

TEST(WorkerCallsTest, FrameCountedCallsRunInThePumpThatMakesThemDueOnThePumpingThreadInOrder)
{
    WorkerCalls calls;
    calls.AnswerAfterFrames(2);
    // No lock is needed, because in frame mode the calls run on this thread.
    std::vector<std::string> ran;
    std::thread::id thread;
    // Whatever the delay: frames count, not real time.
    calls.After(std::chrono::milliseconds(60'000), [&] { ran.push_back("first"); });
    calls.After(std::chrono::milliseconds(0),
                [&]
                {
                    ran.push_back("second");
                    thread = std::this_thread::get_id();
                    // A call that asks again waits its own frames.
                    calls.After(std::chrono::milliseconds(0), [&] { ran.push_back("third"); });
                });
    EXPECT_EQ(calls.Pending(), 2u);
    calls.PumpFrame();
    EXPECT_TRUE(ran.empty());
    calls.PumpFrame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(thread, std::this_thread::get_id());
    // "third" was requested during the second pump and needs two frames of its own: this third
    // pump leaves it waiting and the fourth runs it.
    calls.PumpFrame();
    EXPECT_EQ(ran.size(), 2u);
    calls.PumpFrame();
    EXPECT_EQ(ran.back(), "third");
    EXPECT_EQ(calls.Pending(), 0u);

    calls.After(std::chrono::milliseconds(0), [&] { ran.push_back("cancelled"); });
    calls.Shutdown();
    calls.PumpFrame();
    calls.PumpFrame();
    EXPECT_EQ(ran.back(), "third") << "a shut-down call never runs";
}

TEST(EnvironmentTest, RunsAsADeviceUnlessATestSwitchesTheEditorOn)
{
    EXPECT_FALSE(Environment::IsEditor());
    Environment::SetEditorForTests(true);
    EXPECT_TRUE(Environment::IsEditor());
    // The switch outlives this test, so it is put back for those that follow.
    Environment::SetEditorForTests(false);
    EXPECT_FALSE(Environment::IsEditor());
}

} // namespace
} // namespace platform::testing
