/*
 * Exercises the two ways of getting an advertising identifier, a request with a success flag and
 * error text and a plain fetch, which both answer through callbacks on worker threads. The
 * identifier behind them is a UUID kept in a file under the data folder, so it survives a new
 * Configure on that folder and differs in another. AdvertisingId is used through static calls, so
 * each test configures it first and the fixture shuts it down afterwards. Answers are collected in
 * Answer objects that the test thread waits on.
 */
#include "platform/StandInFixture.h"
#include "platform/adid/AdvertisingId.h"

#include <fstream>
#include <tuple>

namespace platform::testing
{
namespace
{

using adid::AdvertisingId;
using adid::AdvertisingIdAnswer;

class AdvertisingIdStandInTest : public StandInTest
{
protected:
    // Takes the settings by value and overwrites the folder and both delays, so a test sets just
    // the behaviour it cares about. A test that needs another folder has to call
    // AdvertisingId::Configure directly.
    void Configure(adid::AdvertisingIdSettings settings = {})
    {
        settings.dataFolder = folder.path();
        settings.requestDelay = std::chrono::milliseconds(2);
        settings.fetcherDelay = std::chrono::milliseconds(2);
        AdvertisingId::Configure(settings);
    }
    void TearDown() override
    {
        // Shut down here, while the temporary folder still exists; the fixture's members are
        // destroyed only after TearDown.
        AdvertisingId::Shutdown();
        StandInTest::TearDown();
    }
    using RequestAnswer = std::tuple<std::string, bool, std::string>;
    // The caller supplies the Answer so it can also ask which thread replied. The result is empty
    // if nothing arrives within two seconds.
    std::optional<RequestAnswer> Request(Answer<RequestAnswer>& answer)
    {
        const bool started = AdvertisingId::RequestAdvertisingIdentifierAsync(
            [&](const std::string& id, bool success, const std::string& error) {
                answer.Set({id, success, error});
            });
        EXPECT_TRUE(started);
        return answer.Wait(std::chrono::milliseconds(2000));
    }
};

TEST_F(AdvertisingIdStandInTest, BothSourcesAnswerOnWorkerThreadsWithTheOneKeptUuid)
{
    Configure();
    Answer<RequestAnswer> request;
    const auto requested = Request(request);
    Answer<std::string> fetched;
    AdvertisingId::FetchAdvertisingId([&](const std::string& id) { fetched.Set(id); });

    ASSERT_TRUE(requested.has_value());
    EXPECT_TRUE(AdvertisingId::IsUuid(std::get<0>(*requested)));
    EXPECT_TRUE(std::get<1>(*requested));
    // Both routes must hand out the same identifier, not one each.
    EXPECT_EQ(fetched.Wait(), std::get<0>(*requested));
    EXPECT_NE(request.Thread(), mainThread);
    EXPECT_NE(fetched.Thread(), mainThread);
}

TEST_F(AdvertisingIdStandInTest, IdentifierIsKeptInTheDataFolderAcrossInstances)
{
    Configure();
    const std::string first = AdvertisingId::StoredIdentifier();
    Configure(); // a new run on the same folder
    EXPECT_EQ(AdvertisingId::StoredIdentifier(), first);

    testing_support::TempDir other;
    adid::AdvertisingIdSettings elsewhere;
    elsewhere.dataFolder = other.path();
    AdvertisingId::Configure(elsewhere);
    EXPECT_NE(AdvertisingId::StoredIdentifier(), first) << "another installation has its own";
}

TEST_F(AdvertisingIdStandInTest, KeptTextThatIsNoUuidIsReplaced)
{
    // An output stream does not create directories, so the folder must be there first. The unnamed
    // stream closes at the end of its statement, which puts the text on disk before Configure.
    std::filesystem::create_directories(folder.path() / "adid");
    std::ofstream(folder.path() / "adid" / "advertising-id") << "garbage\n";
    Configure();
    const std::string made = AdvertisingId::StoredIdentifier();
    EXPECT_TRUE(AdvertisingId::IsUuid(made));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "not a UUID"));
    // Configuring again shows that the replacement was written back, not made anew for each run.
    Configure();
    EXPECT_EQ(AdvertisingId::StoredIdentifier(), made);
}

TEST_F(AdvertisingIdStandInTest, RequestAnswersAsConfigured)
{
    adid::AdvertisingIdSettings limited;
    // Limited tracking still delivers an identifier, the fixed k_limitedIdentifier, but with
    // success false; an error delivers an empty one.
    limited.requestAnswer = AdvertisingIdAnswer::TrackingLimited;
    limited.errorText = "limited";
    Configure(limited);
    Answer<RequestAnswer> first;
    EXPECT_EQ(Request(first),
              (RequestAnswer{std::string(AdvertisingId::k_limitedIdentifier), false, "limited"}));

    adid::AdvertisingIdSettings failing;
    failing.requestAnswer = AdvertisingIdAnswer::Error;
    failing.errorText = "no service";
    Configure(failing);
    // A fresh Answer is needed, since a used one keeps its value and Wait would return the earlier
    // reply at once.
    Answer<RequestAnswer> second;
    EXPECT_EQ(Request(second), (RequestAnswer{"", false, "no service"}));
}

TEST_F(AdvertisingIdStandInTest, UnsupportedOrSilentSourcesNeverAnswer)
{
    adid::AdvertisingIdSettings unsupported;
    unsupported.requestSupported = false;
    unsupported.fetcherAnswers = false;
    Configure(unsupported);
    bool called = false;
    // An unsupported request says so by returning false, whereas the silent one below returns true
    // and then stays quiet.
    EXPECT_FALSE(AdvertisingId::RequestAdvertisingIdentifierAsync([&](auto&&...) { called = true; }));
    AdvertisingId::FetchAdvertisingId([&](const std::string&) { called = true; });

    adid::AdvertisingIdSettings silent;
    silent.requestAnswer = AdvertisingIdAnswer::NoAnswer;
    Configure(silent);
    EXPECT_TRUE(AdvertisingId::RequestAdvertisingIdentifierAsync([&](auto&&...) { called = true; }));
    // Well beyond the 2 ms delays the fixture sets, so a reply that was on its way would have come
    // by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(called);
}

TEST(UuidTest, RecognisesTheUuidForm)
{
    // The refused texts each differ from this one in a single place: one digit short, a plus sign
    // for a hyphen, and a final g, which is no hexadecimal digit.
    EXPECT_TRUE(AdvertisingId::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(AdvertisingId::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950"));
    EXPECT_FALSE(AdvertisingId::IsUuid("0f8fad5b+d9cb-469f-a165-70867728950e"));
    EXPECT_FALSE(AdvertisingId::IsUuid("0f8fad5b-d9cb-469f-a165-70867728950g"));
}

} // namespace
} // namespace platform::testing
