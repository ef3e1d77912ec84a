/*
 * Tests the Firebase calls the game relies on: the dependency check, the default application
 * object and analytics. The check answers on a worker thread after a configured delay, unless it
 * cannot start or is shut down first. Events go through name checks, text shortening, the
 * collection switch and a loss rate, and those that pass are found both in memory and in a JSON
 * lines file. FirebaseApp::Configure sets all this up and resets analytics state, so tests call it
 * again to change the conditions midway.
 */
#include "platform/StandInFixture.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"

#include <fstream>
#include <string>

namespace platform::testing
{
namespace
{

using firebase::DependencyStatus;
using firebase::FirebaseAnalytics;
using firebase::FirebaseApp;

class FirebaseStandInTest : public StandInTest
{
protected:
    // Overrides the folder and shortens the check to 5 ms, whatever the given settings say.
    void Configure(firebase::FirebaseSettings settings = {})
    {
        settings.dataFolder = folder.path();
        settings.dependencyCheckDelay = std::chrono::milliseconds(5);
        FirebaseApp::Configure(settings);
    }
    void TearDown() override
    {
        FirebaseApp::Shutdown();
        StandInTest::TearDown();
    }

    // Reads the events back from disk, independently of LoggedEvents; a malformed line throws and
    // fails the test.
    std::vector<nlohmann::json> FileLines() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(FirebaseAnalytics::EventsPath());
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(FirebaseStandInTest, DependencyCheckAnswersTheConfiguredStatusLaterOnAWorkerThread)
{
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UpdateRequired})
    {
        firebase::FirebaseSettings settings;
        settings.dependencyStatus = status;
        Configure(settings);
        // Made anew in each round, as a kept value from the first status would satisfy the second
        // wait.
        Answer<DependencyStatus> answer;
        FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer.Set(s); });

        EXPECT_EQ(answer.Wait(), status);
        EXPECT_NE(answer.Thread(), mainThread);
    }
}

TEST_F(FirebaseStandInTest, CheckThatCannotStartThrowsAndNeverAnswers)
{
    firebase::FirebaseSettings settings;
    settings.failToStartCheck = true;
    Configure(settings);
    Answer<DependencyStatus> answer;
    EXPECT_THROW(FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer.Set(s); }),
                 firebase::FirebaseError);
    // The exception replaces the callback. 30 ms is ample against the 5 ms delay for a stray
    // answer to show up.
    EXPECT_FALSE(answer.Wait(std::chrono::milliseconds(30)).has_value());
}

TEST_F(FirebaseStandInTest, ShutdownCancelsAnAnswerStillDue)
{
    firebase::FirebaseSettings settings;
    settings.dataFolder = folder.path();
    settings.dependencyCheckDelay = std::chrono::milliseconds(10'000);
    // Bypasses the fixture's Configure, which would cut the ten second delay to 5 ms and let the
    // answer arrive before the shutdown.
    FirebaseApp::Configure(settings);
    Answer<DependencyStatus> answer;
    FirebaseApp::CheckAndFixDependenciesAsync([&](DependencyStatus s) { answer.Set(s); });

    const auto start = std::chrono::steady_clock::now();
    FirebaseApp::Shutdown();
    // Finishing within 2 of the 10 seconds proves that the waiting worker is woken and not merely
    // joined when its time is up.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << "does not sit out the delay";
    EXPECT_FALSE(answer.Wait(std::chrono::milliseconds(1)).has_value());
}

TEST_F(FirebaseStandInTest, DefaultApplicationIsOneObjectUnlessItCannotBeMade)
{
    Configure();
    ASSERT_NE(FirebaseApp::DefaultInstance(), nullptr);
    // Compares addresses: repeated calls must return the same object, not equal copies.
    EXPECT_EQ(FirebaseApp::DefaultInstance(), FirebaseApp::DefaultInstance());
    EXPECT_EQ(FirebaseApp::DefaultInstance()->Name(), "[DEFAULT]");

    firebase::FirebaseSettings settings;
    settings.defaultAppUnavailable = true;
    // Reconfiguring must also drop the application object handed out above, or the old pointer
    // would still come back.
    Configure(settings);
    EXPECT_EQ(FirebaseApp::DefaultInstance(), nullptr);
}

TEST_F(FirebaseStandInTest, EventsAreAppendedAsJsonLinesWithTypedParameters)
{
    Configure();
    // Each value is spelled with its exact type, so that the integer, the fraction and the text
    // are stored as such.
    FirebaseAnalytics::LogEvent(
        "level_start", {{"level", std::int64_t{3}}, {"score", 1.5}, {"mode", std::string("career")}});
    FirebaseAnalytics::LogEvent("ad_shown");

    EXPECT_EQ(FirebaseAnalytics::EventsPath(), folder.path() / "analytics" / "firebase-events.jsonl");
    const auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "level_start");
    EXPECT_EQ(lines[0]["parameters"], (nlohmann::json{{"level", 3}, {"score", 1.5}, {"mode", "career"}}));
    // Needed besides the comparison above, because the JSON library treats 3 and 3.0 as equal.
    EXPECT_TRUE(lines[0]["parameters"]["level"].is_number_integer());
    EXPECT_TRUE(lines[0].contains("time"));
    EXPECT_FALSE(lines[1].contains("parameters")) << "an event without parameters has none";
    EXPECT_EQ(FirebaseAnalytics::LoggedEvents().size(), 2u);
}

TEST_F(FirebaseStandInTest, CollectionSwitchedOffDropsEvents)
{
    firebase::FirebaseSettings settings;
    settings.collectionEnabledAtStart = false;
    Configure(settings);
    // Dropped for good, not queued: after collection is switched on, the count is 1 and not 2.
    FirebaseAnalytics::LogEvent("ad_shown");
    EXPECT_TRUE(FirebaseAnalytics::LoggedEvents().empty());
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    FirebaseAnalytics::LogEvent("ad_shown");
    EXPECT_EQ(FirebaseAnalytics::LoggedEvents().size(), 1u);
}

TEST_F(FirebaseStandInTest, NamesOutsideTheSdkRulesAreRefusedWithAWarning)
{
    Configure();
    // One name per rule: empty, leading digit, a space, the reserved prefix, and a length of 45
    // characters.
    for (const char* bad :
         {"", "1st", "has space", "firebase_reserved", "this_name_is_far_too_long_for_the_sdk_rules_x"})
    {
        FirebaseAnalytics::LogEvent(bad);
    }
    // A bad parameter name costs only that parameter; the event itself and its good parameter are
    // kept.
    FirebaseAnalytics::LogEvent("fine", {{"bad name", std::int64_t{1}}, {"good", std::int64_t{2}}});

    const auto events = FirebaseAnalytics::LoggedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"good", 2}}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "refused"));
}

TEST_F(FirebaseStandInTest, LongTextIsCutAndLossRateDropsEvents)
{
    Configure();
    // Text over the limit is shortened to exactly the maximum length, and the event is not refused
    // for it.
    FirebaseAnalytics::LogEvent("text", {{"t", std::string(300, 'x')}});
    EXPECT_EQ(FirebaseAnalytics::LoggedEvents().at(0)["parameters"]["t"].get<std::string>().size(),
              FirebaseAnalytics::k_maximumStringLength);

    firebase::FirebaseSettings lossy;
    // A rate of 1 loses every event, so the result does not depend on chance.
    lossy.eventLossRate = 1.0;
    Configure(lossy);
    FirebaseAnalytics::LogEvent("lost");
    EXPECT_TRUE(FirebaseAnalytics::LoggedEvents().empty());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "lost"));
}

TEST_F(FirebaseStandInTest, UserPropertiesAreSetAndCleared)
{
    Configure();
    FirebaseAnalytics::SetUserProperty("sign_up_method", "Google");
    EXPECT_EQ(FirebaseAnalytics::UserProperty("sign_up_method"), "Google");
    // Passing no value removes the property, so reading it gives an empty optional and not an
    // empty text.
    FirebaseAnalytics::SetUserProperty("sign_up_method", std::nullopt);
    EXPECT_FALSE(FirebaseAnalytics::UserProperty("sign_up_method").has_value());
    // The data folder is the same as before, so properties must not be carried over through it.
    Configure();
    EXPECT_FALSE(FirebaseAnalytics::UserProperty("sign_up_method").has_value()) << "Configure starts afresh";
}

} // namespace
} // namespace platform::testing
