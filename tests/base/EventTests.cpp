/*
 * Exercises subscription order, removal by token, a failing handler, changes made during a raise,
 * and concurrent use. Subscribe hands out a token, Unsubscribe takes it back, and Raise runs the
 * handlers synchronously, so their effects can be checked as soon as it returns. Most handlers
 * append a letter to a local string, which records both order and count.
 */
#include "base/DbgFixture.h"
#include "base/Event.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace framework::testing
{
namespace
{

TEST(EventTest, RaisesHandlersInSubscriptionOrderWithTheArguments)
{
    Event<int, const std::string&> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
    event.Subscribe([&](int n, const std::string& s) { calls.push_back("c" + std::to_string(n) + s); });

    event.Raise(7, "x");

    EXPECT_EQ(calls, (std::vector<std::string>{"a7x", "b7x", "c7x"}));
}

TEST(EventTest, UnsubscribeRemovesOnlyThatHandlerAndOnlyOnce)
{
    Event<> event;
    std::string calls;
    event.Subscribe([&] { calls += 'a'; });
    const auto b = event.Subscribe([&] { calls += 'b'; });
    event.Subscribe([&] { calls += 'c'; });

    EXPECT_TRUE(event.Unsubscribe(b));
    // A spent token, the no-token value and a number that was not handed out are all answered with
    // false, and the two remaining handlers stay in place.
    EXPECT_FALSE(event.Unsubscribe(b));
    EXPECT_FALSE(event.Unsubscribe(Event<>::k_noToken));
    EXPECT_FALSE(event.Unsubscribe(b + 100));
    event.Raise();

    EXPECT_EQ(calls, "ac");
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, ThrowingHandlerStopsTheLaterOnes)
{
    Event<> event;
    std::string calls;
    event.Subscribe([&] { calls += 'a'; });
    event.Subscribe([] { throw std::runtime_error("handler failed"); });
    event.Subscribe([&] { calls += 'c'; });

    // The exception passes through Raise to the caller: the first handler has run by then and the
    // third is skipped.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(calls, "a");
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise)
{
    Event<> event;
    std::string calls;
    // Declared ahead of the first handler, which captures it by reference and needs the token
    // assigned further down.
    Event<>::Token second = Event<>::k_noToken;
    bool changed = false;
    event.Subscribe(
        [&]
        {
            calls += '1';
            // Without this guard each raise would subscribe one more handler.
            if (!changed)
            {
                changed = true;
                event.Unsubscribe(second);
                event.Subscribe([&] { calls += '3'; });
            }
        });
    second = event.Subscribe([&] { calls += '2'; });

    event.Raise();
    calls += '|';
    event.Raise();

    // The first raise still calls the handler removed during it and leaves out the one added,
    // giving 12; the second gives 13.
    EXPECT_EQ(calls, "12|13");
}

using EventLogTest = DbgFixture;

TEST_F(EventLogTest, EmptyHandlerIsRefusedWithAWarning)
{
    // The refusal is logged as a warning, so the level has to let warnings through to the capture.
    Dbg::SetLogLevel(ELogLevel::Warning);
    Event<> event;

    EXPECT_EQ(event.Subscribe({}), Event<>::k_noToken);
    EXPECT_EQ(event.HandlerCount(), 0u);
    EXPECT_TRUE(m_capture.Contains(engine::LogSeverity::Warning, "handler is empty"));
    // Had the empty handler been stored, this raise would try to call it.
    event.Raise();
}

TEST(EventTest, ConcurrentSubscribeAndUnsubscribeLoseNoHandler)
{
    constexpr int k_threads = 8;
    constexpr int k_perThread = 250;
    Event<> event;
    // Slot i counts the calls of handler i; odd handlers stay, even ones are unsubscribed.
    auto calls = std::make_unique<std::atomic<int>[]>(k_threads * k_perThread);
    // Sized before the threads start, and each thread touches just its own inner list, so no lock
    // is needed.
    std::vector<std::vector<Event<>::Token>> tokens(k_threads);
    // Holds the threads until all have arrived, so that their subscriptions overlap.
    std::latch start(k_threads);
    std::vector<std::thread> threads;
    for (int t = 0; t < k_threads; ++t)
    {
        threads.emplace_back(
            [&, t]
            {
                start.arrive_and_wait();
                for (int i = 0; i < k_perThread; ++i)
                {
                    // Thread 2 at i = 5 gets slot 505. As k_perThread is even, a slot is odd
                    // exactly when i is.
                    const int slot = t * k_perThread + i;
                    tokens[t].push_back(event.Subscribe([&calls, slot] { ++calls[slot]; }));
                    if (i % 2 == 1)
                    {
                        // An odd i removes the handler added just before it, so i = 1 drops the
                        // token at index 0.
                        EXPECT_TRUE(event.Unsubscribe(tokens[t][i - 1]));
                    }
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }

    // Half of the 8 * 250 handlers remain, which is 1000.
    EXPECT_EQ(event.HandlerCount(), static_cast<std::size_t>(k_threads * k_perThread / 2));
    event.Raise();
    int wrong = 0;
    for (int slot = 0; slot < k_threads * k_perThread; ++slot)
    {
        wrong += calls[slot].load() != (slot % 2 == 1 ? 1 : 0);
    }
    EXPECT_EQ(wrong, 0);
    std::set<Event<>::Token> unique;
    for (const auto& list : tokens)
    {
        unique.insert(list.begin(), list.end());
    }
    // Removed handlers count too: 2000 different tokens mean that none was reused after an
    // unsubscribe.
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(k_threads * k_perThread));
}

} // namespace
} // namespace framework::testing
