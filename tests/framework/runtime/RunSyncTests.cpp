/*
 * Checks that actions handed to Cor::RunSync wait for a later frame and then run on the main
 * thread, whichever thread queued them. The tests queue lambdas, advance the world with Step and
 * compare what the lambdas recorded. Those lambdas capture the test's locals by reference, so the
 * frames that run them must pass before the locals go out of scope.
 */
#include "framework/runtime/Cor.h"
#include "framework/runtime/RuntimeFixture.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace framework::testing
{
namespace
{

using RunSyncTest = RuntimeTest;

TEST_F(RunSyncTest, ActionFromAWorkerThreadRunsOnTheMainThreadInTheNextFrame)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::vector<Stamp> runs;
    std::thread worker(
        [&]
        {
            Cor::RunSync(
                [&]
                {
                    ranOn = std::this_thread::get_id();
                    runs.push_back(Now());
                });
        });
    // RunSync only queues: if it waited for the action, this join would hang, because the frame
    // that runs the action comes later on this same thread.
    worker.join();
    EXPECT_TRUE(runs.empty()) << "nothing runs before the runner's frame";

    Step();
    EXPECT_EQ(runs, (std::vector<Stamp>{{1, Phase::Update}}));
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(RunSyncTest, ThrowingActionIsLoggedAndDropsTheRestOfItsBatch)
{
    std::vector<std::string> ran;
    Cor::RunSync([&] { ran.push_back("a"); });
    // An empty action does not end the batch: the text of the exception queued after it still
    // reaches the log.
    Cor::RunSync({});
    Cor::RunSync([] { throw std::runtime_error("queued action failed"); });
    Cor::RunSync([&] { ran.push_back("c"); });

    Step();
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
    bool tagged = false;
    for (const engine::LogEntry& entry : log.Entries())
    {
        tagged |= entry.severity == engine::LogSeverity::Error && entry.tag == "ZTKE" &&
                  entry.message.find("queued action failed") != std::string::npos;
    }
    EXPECT_TRUE(tagged) << "logged through Dbg at error level";

    Cor::RunSync([&] { ran.push_back("d"); });
    Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "d"})) << "the dropped action stays dropped";
}

TEST_F(RunSyncTest, ActionQueuedByAnActionRunsInTheFollowingFrame)
{
    std::vector<std::uint64_t> frames;
    Cor::RunSync(
        [&]
        {
            frames.push_back(Frame());
            // Queued while frame 1 is working through its batch, so it waits for frame 2; the
            // third frame shows that neither action repeats.
            Cor::RunSync([&] { frames.push_back(Frame()); });
        });

    Step(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(RunSyncTest, ActionsQueuedFromManyThreadsWhileFramesRunEachRunOnceInTheirThreadsOrder)
{
    constexpr int k_threads = 4;
    constexpr int k_perThread = 500;
    std::vector<std::vector<int>> seen(k_threads);
    std::atomic<int> finishedThreads{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < k_threads; ++t)
    {
        workers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < k_perThread; ++i)
                {
                    // No lock guards seen, because the actions touch it only on the main thread,
                    // inside Step. t and i are copied, since the loop has moved on by the time an
                    // action runs.
                    Cor::RunSync([&seen, t, i] { seen[t].push_back(i); });
                }
                ++finishedThreads;
            });
    }
    while (finishedThreads.load() < k_threads)
    {
        Step();
    }
    for (std::thread& worker : workers)
    {
        worker.join();
    }
    // The last worker may queue its final actions after the loop's last frame took its batch, so
    // one more frame drains them.
    Step();

    std::vector<int> expected(k_perThread);
    for (int i = 0; i < k_perThread; ++i)
    {
        expected[i] = i;
    }
    for (int t = 0; t < k_threads; ++t)
    {
        EXPECT_EQ(seen[t], expected) << "thread " << t;
    }
}

TEST_F(RunSyncTest, ActionsAreDroppedSilentlyOnceTheRunnerIsDestroyed)
{
    int calls = 0;
    world.DestroyImmediate(runner->gameObject());
    log.Clear();

    std::thread worker([&] { Cor::RunSync([&] { ++calls; }); });
    worker.join();
    Step(2);

    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace framework::testing
