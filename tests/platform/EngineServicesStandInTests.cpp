/*
 * Tests the start-up of the engine services and the two analytics calls that depend on it.
 * Initialisation moves the state from uninitialised through initialising to initialised, or back
 * to uninitialised on failure, and reports an optional error text to a callback. CustomEvent
 * reports problems by its return value and CustomData by throwing, and accepted calls of both
 * kinds are appended to one JSON lines file. The services are used through static calls, so every
 * test configures them before use and the fixture shuts them down.
 */
#include "platform/StandInFixture.h"
#include "platform/engineservices/EngineAnalytics.h"
#include "platform/engineservices/EngineServices.h"

#include <fstream>

namespace platform::testing
{
namespace
{

using engineservices::AnalyticsResult;
using engineservices::EngineAnalytics;
using engineservices::EngineServices;
using engineservices::ServicesInitializationState;

class EngineServicesStandInTest : public StandInTest
{
protected:
    // The folder and the delay are replaced in whatever settings are passed. The 5 ms delay leaves
    // time to see the state while initialisation is running.
    void Configure(engineservices::EngineServicesSettings settings = {})
    {
        settings.dataFolder = folder.path();
        settings.initializationDelay = std::chrono::milliseconds(5);
        EngineServices::Configure(settings);
    }
    void TearDown() override
    {
        EngineServices::Shutdown();
        StandInTest::TearDown();
    }
    // Folds two optionals into one: empty means success, a text is the reported error, and "no
    // answer" means that the callback did not come in time.
    std::optional<std::string> Initialize()
    {
        Answer<std::optional<std::string>> answer;
        EngineServices::InitializeAsync([&](std::optional<std::string> error) { answer.Set(error); });
        return answer.Wait().value_or("no answer");
    }
};

TEST_F(EngineServicesStandInTest, InitialisationAnswersOnAWorkerThreadAndLeavesTheServicesInitialised)
{
    Configure();
    Answer<std::optional<std::string>> answer;
    EngineServices::InitializeAsync([&](std::optional<std::string> error) { answer.Set(error); });
    // Checked straight after the call, before the delayed answer can move the state on.
    EXPECT_EQ(EngineServices::State(), ServicesInitializationState::Initializing);

    const auto error = answer.Wait();
    // The outer optional tells whether an answer came at all, the inner one whether it carried an
    // error.
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->has_value());
    EXPECT_NE(answer.Thread(), mainThread);
    EXPECT_EQ(EngineServices::State(), ServicesInitializationState::Initialized);

    // A plain bool will do, because this answer has to be given before InitializeAsync returns.
    bool atOnce = false;
    EngineServices::InitializeAsync([&](std::optional<std::string>) { atOnce = true; });
    EXPECT_TRUE(atOnce) << "initialised already: answered on the spot";
}

TEST_F(EngineServicesStandInTest, FailedInitialisationAnswersItsErrorAndStaysUninitialised)
{
    engineservices::EngineServicesSettings settings;
    settings.initializationFails = true;
    settings.initializationError = "offline";
    Configure(settings);
    EXPECT_EQ(Initialize(), "offline");
    EXPECT_EQ(EngineServices::State(), ServicesInitializationState::Uninitialized);
}

TEST_F(EngineServicesStandInTest, CallsBeforeInitialisationAreRefused)
{
    Configure();
    // The same refusal takes two forms, a result code here and an exception below, and neither
    // call may leave a record.
    EXPECT_EQ(EngineAnalytics::CustomEvent("ad_shown", nlohmann::json::object()),
              AnalyticsResult::NotInitialized);
    EXPECT_THROW(EngineAnalytics::CustomData("ad_shown", nlohmann::json::object()),
                 engineservices::EngineServicesError);
    EXPECT_TRUE(EngineAnalytics::RecordedCalls().empty());
}

TEST_F(EngineServicesStandInTest, BothCallsAreRecordedAsJsonLines)
{
    Configure();
    ASSERT_EQ(Initialize(), std::nullopt);
    EXPECT_EQ(EngineAnalytics::CustomEvent("ad_shown", {{"ad_type", "Rewarded"}}), AnalyticsResult::Ok);
    EngineAnalytics::CustomData("ad_shown", {{"ad_type", "Rewarded"}});
    // A parameter that is itself an object is invalid. The call is refused and not written, which
    // is why two lines are expected below and not three.
    EXPECT_EQ(EngineAnalytics::CustomEvent("nested", {{"a", {{"b", 1}}}}), AnalyticsResult::InvalidData);

    EXPECT_EQ(EngineAnalytics::RecordPath(), folder.path() / "analytics" / "engine-events.jsonl");
    std::ifstream in(EngineAnalytics::RecordPath());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);)
    {
        // Parsing throws on malformed text, so a line that is not complete JSON fails the test by
        // itself.
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["call"], "CustomEvent");
    EXPECT_EQ(lines[1]["call"], "CustomData");
    EXPECT_EQ(lines[1]["parameters"], (nlohmann::json{{"ad_type", "Rewarded"}}));
}

TEST_F(EngineServicesStandInTest, CustomDataFailsAtTheConfiguredRate)
{
    engineservices::EngineServicesSettings settings;
    // A rate of 1 makes every CustomData call fail, which keeps the test free of chance.
    settings.customDataFailureRate = 1.0;
    Configure(settings);
    ASSERT_EQ(Initialize(), std::nullopt);
    EXPECT_THROW(EngineAnalytics::CustomData("ad_shown", nlohmann::json::object()),
                 engineservices::EngineServicesError);
    EXPECT_EQ(EngineAnalytics::CustomEvent("ad_shown", nlohmann::json::object()), AnalyticsResult::Ok)
        << "the legacy call is not affected";
}

} // namespace
} // namespace platform::testing
