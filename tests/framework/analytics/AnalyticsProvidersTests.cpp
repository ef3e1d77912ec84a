#include "framework/analytics/AnalyticIds.h"
#include "framework/analytics/AnalyticsFixture.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsProvidersSet.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/analytics/FirebaseAnalyticsProvider.h"
#include "framework/analytics/MyOwnAnalyticsProvider.h"
#include "game-server/Server.h"
#include "platform/engineservices/EngineAnalytics.h"
#include "platform/firebase/FirebaseAnalytics.h"

#include <gtest/gtest.h>

namespace framework::testing
{
namespace
{

using platform::engineservices::EngineAnalytics;
using platform::firebase::FirebaseAnalytics;

// Fixed device values, which the session_start test finds again in the stored row.
engine::AppInfo Device()
{
    engine::AppInfo app;
    app.region = "DE";
    app.languageCode = "de";
    app.version = "1.2.3";
    app.platform = "LinuxPlayer";
    return app;
}

/// The whole fan-out: the three real providers behind the manager, the SDK stand-ins, and the
/// local game server on loopback.
class AnalyticsFanOutTest : public AnalyticsTest
{
protected:
    void SetUp() override
    {
        AnalyticsTest::SetUp();
        // Port 0 lets the system pick a free port, so the address is read from the server after
        // Start.
        server =
            std::make_unique<game_server::Server>(game_server::ServerSettings{"127.0.0.1", 0, ":memory:"});
        server->Start();
        UseServer(server->BaseUrl());
        ownProviderPtr = std::make_unique<MyOwnAnalyticsProvider>(*client, Device());
        set = std::make_unique<AnalyticsProvidersSet>(engineProvider, *ownProviderPtr, sdkProvider);
        manager = std::make_unique<AnalyticsManager>(properties, *set);
    }

    /// Brings the SDK and the engine services up and the manager with its providers.
    void StartAnalytics()
    {
        initializer.Init();
        ASSERT_TRUE(PumpUntil([&] { return initializer.Initialized(); }));
        InitializeEngineServices();
        manager->Init();
        // The manager initialises its providers in the next frame, not inside Init.
        Step();
        // When a test configures collection to start switched off, this wait ends once the SDK
        // provider has switched it on.
        ASSERT_TRUE(PumpUntil([&] { return FirebaseAnalytics::AnalyticsCollectionEnabled(); }));
    }

    /// The user events the server stored, waiting for `count` of them.
    std::vector<game_server::UserEventRow> ServerEvents(std::size_t count)
    {
        // Waits for at least this many rows but returns all that are stored, so callers check the
        // exact size to notice extra ones. After a timeout the test is marked failed and goes on
        // with what is there.
        EXPECT_TRUE(PumpUntil([&] { return server->Data().UserEvents().size() >= count; }));
        return server->Data().UserEvents();
    }

    std::vector<nlohmann::json> SdkEvents() const
    {
        std::vector<nlohmann::json> events;
        for (const nlohmann::json& record : FirebaseAnalytics::LoggedEvents())
        {
            events.push_back(record);
        }
        return events;
    }

    // Members are destroyed in reverse order, so the manager goes before the set, the set before
    // the providers, and the SDK provider before the initialiser it refers to.
    std::unique_ptr<game_server::Server> server;
    StandInFirebaseInitializer initializer;
    FirebaseAnalyticsProvider sdkProvider{initializer};
    EngineAnalyticsProvider engineProvider;
    RemotePropertiesCommon properties;
    std::unique_ptr<MyOwnAnalyticsProvider> ownProviderPtr; // needs the client made in SetUp
    std::unique_ptr<AnalyticsProvidersSet> set;
    std::unique_ptr<AnalyticsManager> manager;
};

TEST_F(AnalyticsFanOutTest, SessionStartReachesOnlyTheOwnServer)
{
    StartAnalytics();
    manager->SendAnalytic(std::string(AnalyticIds::SessionStart), std::nullopt);

    // The row arrives after the identifier and the request have made their round trip, later than
    // the frame of the fan-out. By then the other two providers have had their turn, so their
    // empty logs below mean something.
    const auto events = ServerEvents(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "session_start");
    EXPECT_FALSE(events[0].eventData.has_value());
    EXPECT_EQ(events[0].country, "DE");
    EXPECT_EQ(events[0].language, "de");
    EXPECT_EQ(events[0].appVersion, "1.2.3");
    EXPECT_EQ(events[0].platform, "LinuxPlayer");
    EXPECT_EQ(events[0].idfa, platform::adid::AdvertisingId::StoredIdentifier());
    EXPECT_TRUE(SdkEvents().empty());
    EXPECT_TRUE(EngineAnalytics::RecordedCalls().empty());
}

TEST_F(AnalyticsFanOutTest, LevelStartedReachesTheSdkUnderItsOwnNamesAndTheOthersUnchanged)
{
    StartAnalytics();
    manager->SendAnalytic("level_started", AnalyticsEventData{{"level_index", 3}});

    const auto events = ServerEvents(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].action, "level_started");
    // The column holds JSON as text. A missing value is read as JSON null, which fails the
    // comparison instead of throwing in the parser.
    EXPECT_EQ(nlohmann::json::parse(events[0].eventData.value_or("null")),
              (nlohmann::json{{"level_index", 3}}));

    const auto sdk = SdkEvents();
    ASSERT_EQ(sdk.size(), 1u);
    // The event name and the parameter name are both translated for the SDK, while the value 3
    // stays as it was.
    EXPECT_EQ(sdk[0]["name"], FirebaseAnalytics::k_eventLevelStart);
    EXPECT_EQ(sdk[0]["parameters"], (nlohmann::json{{FirebaseAnalytics::k_parameterLevel, 3}}));

    const auto engine = EngineAnalytics::RecordedCalls();
    ASSERT_EQ(engine.size(), 2u) << "the legacy custom event, then the custom data";
    EXPECT_EQ(engine[0]["call"], "CustomEvent");
    EXPECT_EQ(engine[1]["call"], "CustomData");
    for (const nlohmann::json& call : engine)
    {
        EXPECT_EQ(call["name"], "level_started");
        EXPECT_EQ(call["parameters"], (nlohmann::json{{"level_index", 3}}));
    }
}

TEST_F(AnalyticsFanOutTest, BooleanParameterIsDroppedForTheSdkOnly)
{
    StartAnalytics();
    manager->SendAnalytic("ad_shown",
                          AnalyticsEventData{{"ad_source", "admob"}, {"rewarded", true}, {"ms", 1.5}});

    const auto events = ServerEvents(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(events[0].eventData.value_or("null"))["rewarded"], true);
    const auto sdk = SdkEvents();
    ASSERT_EQ(sdk.size(), 1u);
    // Of three parameters two are left: the string and the floating-point number pass, the boolean
    // is removed without losing the event.
    EXPECT_EQ(sdk[0]["parameters"], (nlohmann::json{{"ad_source", "admob"}, {"ms", 1.5}}));
    EXPECT_EQ(EngineAnalytics::RecordedCalls().at(0)["parameters"]["rewarded"], true);
}

TEST_F(AnalyticsFanOutTest, EventsBeforeTheSdkAndServicesAreReadyAreDroppedByThoseProvidersOnly)
{
    // StartAnalytics is left out on purpose: the manager runs while neither the SDK nor the
    // services have been started.
    manager->Init();
    manager->SendAnalytic("ad_closed", std::nullopt);
    Step();

    EXPECT_EQ(ServerEvents(1).size(), 1u);
    EXPECT_TRUE(SdkEvents().empty()) << "no application object yet";
    EXPECT_TRUE(EngineAnalytics::RecordedCalls().empty()) << "services not initialised";
}

TEST_F(AnalyticsFanOutTest, EventWithoutDataReachesTheSdkWithoutParameters)
{
    StartAnalytics();
    manager->SendAnalytic("ad_clicked", std::nullopt);
    Step();
    const auto sdk = SdkEvents();
    ASSERT_EQ(sdk.size(), 1u);
    EXPECT_FALSE(sdk[0].contains("parameters"));
    EXPECT_EQ(EngineAnalytics::RecordedCalls().at(0)["parameters"], nlohmann::json::object())
        << "absent data is an empty dictionary for the engine service";
}

TEST_F(AnalyticsFanOutTest, TwoParametersMappingToOneSdkNameFailThatProvidersSend)
{
    StartAnalytics();
    // The provider is called directly, so its exception reaches the test. level_index is renamed
    // for the SDK to the name that level also ends up with, and the clash stops the whole event
    // rather than letting one value overwrite the other.
    EXPECT_THROW(
        sdkProvider.SendAnalytic("level_finished", AnalyticsEventData{{"level_index", 1}, {"level", 2}}),
        std::invalid_argument);
    EXPECT_TRUE(SdkEvents().empty());
}

TEST_F(AnalyticsFanOutTest, DependencyCheckAnswersOnAWorkerAndTheInitialiserFinishesOnTheMainThread)
{
    bool raisedOnMain = false;
    // Subscribed before Init, so the signal cannot be missed; the callback compares threads at the
    // moment it is raised.
    initializer.Initialize().Subscribe([&] { raisedOnMain = std::this_thread::get_id() == mainThread; });
    initializer.Init();
    ASSERT_TRUE(PumpUntil([&] { return initializer.Initialized(); }));

    EXPECT_NE(initializer.answeredOn.load(), mainThread);
    EXPECT_TRUE(raisedOnMain);
}

TEST_F(AnalyticsFanOutTest, FailedDependencyCheckIsLoggedOnceAndKeepsEventsFromTheSdk)
{
    platform::firebase::FirebaseSettings failing;
    failing.dependencyStatus = platform::firebase::DependencyStatus::Missing;
    failing.collectionEnabledAtStart = false;
    ConfigureFirebase(failing);
    initializer.Init();
    // The initialiser needs at least one more frame to finish, so the provider starts while the
    // outcome is still open and has to wait for it.
    sdkProvider.Init();
    ASSERT_TRUE(PumpUntil([&] { return initializer.Initialized(); }));
    Step(2);

    EXPECT_TRUE(Logged(engine::LogSeverity::Error,
                       "Failed to initialize Firebase Analytics, dependency status: Missing"));
    EXPECT_FALSE(FirebaseAnalytics::AnalyticsCollectionEnabled());
    // Collection is switched on by hand, so the empty log below is due to the failed dependency
    // check and not to collection being off.
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    sdkProvider.SendAnalytic("ad_shown", std::nullopt);
    EXPECT_TRUE(SdkEvents().empty());
}

TEST_F(AnalyticsFanOutTest, SdkProviderSwitchesCollectionOnAndSetsTheSignUpMethod)
{
    platform::firebase::FirebaseSettings off;
    off.collectionEnabledAtStart = false;
    // This replaces the settings made in SetUp and has to come before StartAnalytics, which starts
    // the dependency check.
    ConfigureFirebase(off);
    StartAnalytics();
    EXPECT_TRUE(FirebaseAnalytics::AnalyticsCollectionEnabled());
    EXPECT_EQ(FirebaseAnalytics::UserProperty(FirebaseAnalytics::k_userPropertySignUpMethod), "Google");
}

TEST_F(AnalyticsFanOutTest, FailedCustomDataCallIsLoggedAndTheCustomEventStaysSent)
{
    platform::engineservices::EngineServicesSettings failing;
    failing.initializationDelay = std::chrono::milliseconds(1);
    // A rate of 1.0 makes every custom data call fail.
    failing.customDataFailureRate = 1.0;
    platform::engineservices::EngineServices::Configure(failing);
    InitializeEngineServices();
    engineProvider.SendAnalytic("ad_reward", std::nullopt);

    const auto calls = EngineAnalytics::RecordedCalls();
    // One event normally gives two recorded calls. The failed one is not recorded, and its error
    // does not undo the custom event made before it.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]["call"], "CustomEvent");
    EXPECT_TRUE(Logged(engine::LogSeverity::Error, "CustomData(\"ad_reward\")"));
}

// ---------------------------------------------------------------------------------------------
// The advertising identifier behind the own-server provider.

TEST_F(AnalyticsFanOutTest, RequestAnsweringFirstWithItsFlagClearStillSendsTheIdentifierItReported)
{
    platform::adid::AdvertisingIdSettings limited;
    limited.requestAnswer = platform::adid::AdvertisingIdAnswer::TrackingLimited;
    // With the fetcher silent, the identifier in the row can have come from the request alone.
    limited.fetcherAnswers = false;
    ConfigureIdentifier(limited);
    ownProviderPtr->SendAnalytic("ad_shown",
                                 AnalyticsEventData{{"ad_source", "admob"}, {"ad_type", "Interstitial"}});

    const auto events = ServerEvents(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].idfa, std::string(platform::adid::AdvertisingId::k_limitedIdentifier));
}

TEST_F(AnalyticsFanOutTest, FailedRequestWithoutIdentifierSendsIdfaNull)
{
    platform::adid::AdvertisingIdSettings failing;
    failing.requestAnswer = platform::adid::AdvertisingIdAnswer::Error;
    // Neither source delivers an identifier now, yet the event must still be sent, with the field
    // empty.
    failing.fetcherAnswers = false;
    ConfigureIdentifier(failing);
    ownProviderPtr->SendAnalytic("ad_failed_to_show", std::nullopt);

    const auto events = ServerEvents(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FALSE(events[0].idfa.has_value());
}

/// Records where and what the provider hands to the client.
class RecordingClient final : public InitBase, public IGameClient
{
public:
    // Adds one entry to each of the three lists, so the same index describes the same call.
    // Holding the packet lets a test read its body and address afterwards.
    void Send(std::shared_ptr<IPacket> packet, bool async) override
    {
        packets.push_back(packet);
        asyncFlags.push_back(async);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::shared_ptr<IPacket>> packets;
    std::vector<bool> asyncFlags;
    std::vector<std::thread::id> threads;
};

TEST_F(AnalyticsFanOutTest, IdentifierAnsweredOnAWorkerThreadReachesTheClientOnTheMainThread)
{
    RecordingClient recording;
    MyOwnAnalyticsProvider provider(recording, Device());
    provider.SendAnalytic("ad_shown", AnalyticsEventData{{"ad_source", "admob"}, {"ad_type", "Rewarded"}});
    EXPECT_TRUE(recording.packets.empty()) << "the identifier has not answered yet";
    // Pumping supplies the frames in which the worker's answer is handed over to the main thread.
    ASSERT_TRUE(PumpUntil([&] { return !recording.packets.empty(); }));

    EXPECT_EQ(recording.threads[0], mainThread);
    EXPECT_TRUE(recording.asyncFlags[0]);
    const nlohmann::json& body = recording.packets[0]->Request();
    EXPECT_EQ(body["Action"], "ad_shown");
    EXPECT_EQ(body["EventData"], (nlohmann::json{{"ad_source", "admob"}, {"ad_type", "Rewarded"}}));
    // The recording client knows no address, so the packet itself must carry the one set through
    // UseServer.
    EXPECT_EQ(recording.packets[0]->Url(), server->BaseUrl() + "/api/bot/send_message");
}

TEST_F(AnalyticsFanOutTest, EachEventAsksForTheIdentifierAgainAndGetsTheKeptOne)
{
    RecordingClient recording;
    MyOwnAnalyticsProvider provider(recording, Device());
    provider.SendAnalytic("a", std::nullopt);
    // Sent before any frame has run, so both requests are under way together.
    provider.SendAnalytic("b", std::nullopt);
    ASSERT_TRUE(PumpUntil([&] { return recording.packets.size() == 2; }));
    EXPECT_EQ(recording.packets[0]->Request()["Idfa"], recording.packets[1]->Request()["Idfa"]);
    // Two missing identifiers would also compare equal. Reading the value as a string throws on
    // null, and the check then requires the form of a UUID.
    EXPECT_TRUE(
        platform::adid::AdvertisingId::IsUuid(recording.packets[0]->Request()["Idfa"].get<std::string>()));
}

TEST_F(AnalyticsFanOutTest, SilentRequestLeavesTheIdentifierToTheFetcherAfterTwoSeconds)
{
    platform::adid::AdvertisingIdSettings silent;
    silent.requestAnswer = platform::adid::AdvertisingIdAnswer::NoAnswer;
    ConfigureIdentifier(silent);
    RecordingClient recording;
    MyOwnAnalyticsProvider provider(recording, Device());
    provider.SendAnalytic("ad_reward", std::nullopt);

    Step(7); // 1.75 s of engine time: the fetcher has not been asked yet
    // The fetcher answers 2 ms of real time after it is asked. Had it been asked too early, 20 ms
    // would be enough for the answer, and the next Step would deliver it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Step();
    EXPECT_TRUE(recording.packets.empty());
    // A frame is a quarter of a second, so these bring the total to ten frames or 2.5 s, past the
    // two-second wait.
    Step(2);
    ASSERT_TRUE(PumpUntil([&] { return !recording.packets.empty(); }));
    EXPECT_EQ(recording.packets[0]->Request()["Idfa"], platform::adid::AdvertisingId::StoredIdentifier());
}

TEST_F(AnalyticsFanOutTest, OwnServerProviderSendsNothingInsideTheEditor)
{
    // SetUp switches the editor flag off, so it is raised here; TearDown clears it again for the
    // next test.
    platform::Environment::SetEditorForTests(true);
    RecordingClient recording;
    MyOwnAnalyticsProvider provider(recording, Device());
    provider.SendAnalytic("ad_shown", std::nullopt);
    // Twelve frames are 3 s of engine time, beyond the two seconds after which the fetcher would
    // be asked. The sleep and the last frames would let a late answer through, so an empty list
    // means that nothing was sent.
    Step(12);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Step(2);
    EXPECT_TRUE(recording.packets.empty());
}

TEST(AnalyticIdsTest, MilestoneHelperNamesOnlyMilestones)
{
    EXPECT_EQ(AnalyticIds::LevelFinishedMilestone(10), "level_10_finished");
    EXPECT_EQ(AnalyticIds::LevelFinishedMilestone(500), "level_500_finished");
    // A number that is no milestone gives an empty optional, so 11 and 0 yield no event name at
    // all.
    EXPECT_FALSE(AnalyticIds::LevelFinishedMilestone(11).has_value());
    EXPECT_FALSE(AnalyticIds::LevelFinishedMilestone(0).has_value());
    EXPECT_EQ(AnalyticIds::LangChangedTo("German"), "lang_changed_to_German");
}

} // namespace
} // namespace framework::testing
