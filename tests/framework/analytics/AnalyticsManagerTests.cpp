/*
 * Drives the analytics manager with three recording providers in place of real ones, so the tests
 * see what is fanned out, in which order and on which thread. The providers write to one shared
 * journal, which makes the order between them visible as well. Sending through the manager queues
 * an event, and the providers see it when Step runs the next frame. The fake manager at the end
 * skips that queue and calls its provider directly.
 */
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsProvidersSet.h"
#include "framework/network/NetworkFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace framework::testing
{
namespace
{

/// What a provider was asked, in order, across all recording providers.
struct Journal
{
    std::vector<std::string> calls;
    std::vector<std::thread::id> threads;
};

// Marker makes each instance a distinct provider type, so one recorder can fill the three
// differently typed places of the set.
template <class Marker> class RecordingProvider final : public InitBase, public Marker
{
public:
    RecordingProvider(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    void Init() override
    {
        m_journal.calls.push_back(m_name + ".Init");
        InitBase::Init();
    }
    void SendAnalytic(const std::string& analyticId,
                      const std::optional<AnalyticsEventData>& eventData) override
    {
        // The data follows the id as compact JSON, giving engine:ad_shown{"ad_type":"Rewarded"};
        // without data the entry ends at the id, as in engine:session_start.
        m_journal.calls.push_back(m_name + ":" + analyticId +
                                  (eventData ? nlohmann::json(*eventData).dump() : ""));
        m_journal.threads.push_back(std::this_thread::get_id());
    }

private:
    std::string m_name;
    Journal& m_journal;
};

class AnalyticsManagerTest : public NetworkTest
{
protected:
    // Declared before the providers because they keep a reference to it.
    Journal journal;
    RecordingProvider<IEngineAnalyticsProvider> engineProvider{"engine", journal};
    RecordingProvider<IMyOwnAnalyticsProvider> ownProvider{"own", journal};
    RecordingProvider<IFirebaseAnalyticsProvider> sdkProvider{"sdk", journal};
    AnalyticsProvidersSet set{engineProvider, ownProvider, sdkProvider};
    RemotePropertiesCommon properties;
    AnalyticsManager manager{properties, set};
};

TEST_F(AnalyticsManagerTest, InitIsDoneAtOnceAndInitialisesTheProvidersInSetOrderInTheNextFrame)
{
    int raised = 0;
    manager.Initialize().Subscribe([&] { ++raised; });
    manager.Init();
    // The second call must neither raise the signal again nor queue another round of provider Init
    // calls.
    manager.Init();

    EXPECT_TRUE(manager.Initialized());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(journal.calls.empty());
    Step();
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"engine.Init", "own.Init", "sdk.Init"}));
}

TEST_F(AnalyticsManagerTest, EventsFromAnyThreadReachEveryProviderOnTheMainThreadInSendingOrder)
{
    std::thread worker(
        [&] {
            manager.SendAnalytic("ad_shown", AnalyticsEventData{{"ad_type", "Rewarded"}});
        });
    // Joining before the second send fixes the order: ad_shown is queued ahead of session_start.
    worker.join();
    manager.SendAnalytic("session_start", std::nullopt);
    EXPECT_TRUE(journal.calls.empty()) << "nothing is sent before the next frame";

    Step();
    EXPECT_EQ(journal.calls,
              (std::vector<std::string>{R"(engine:ad_shown{"ad_type":"Rewarded"})",
                                        R"(own:ad_shown{"ad_type":"Rewarded"})",
                                        R"(sdk:ad_shown{"ad_type":"Rewarded"})", "engine:session_start",
                                        "own:session_start", "sdk:session_start"}));
    for (std::thread::id thread : journal.threads)
    {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

TEST_F(AnalyticsManagerTest, EmptyIdSendsNothing)
{
    // Data is given on purpose, so the empty id is the one reason to drop the event.
    manager.SendAnalytic("", AnalyticsEventData{{"a", 1}});
    Step(2);
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(AnalyticsManagerTest, DebugEnabledSwitchesTheWholeFanOutOff)
{
    properties.SetDebugEnabled(true);
    manager.Init();
    manager.SendAnalytic("session_start", std::nullopt);
    Step(2);
    EXPECT_TRUE(manager.Initialized());
    EXPECT_TRUE(journal.calls.empty());
}

TEST_F(AnalyticsManagerTest, FakeManagerForwardsTheIdAloneToTheOwnServerAtOnce)
{
    AnalyticsManagerFake fake(ownProvider);
    fake.Init();
    fake.SendAnalytic("ad_clicked", AnalyticsEventData{{"ad_source", "admob"}});

    EXPECT_TRUE(fake.Initialized());
    // No Step ran, so both calls were made synchronously, and the missing JSON after the id shows
    // that the data was left out.
    EXPECT_EQ(journal.calls, (std::vector<std::string>{"own.Init", "own:ad_clicked"}));
}

} // namespace
} // namespace framework::testing
