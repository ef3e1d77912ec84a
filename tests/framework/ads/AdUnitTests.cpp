/*
 * Runs the rewarded and interstitial units through load and show cycles and checks what the game
 * sees, and when. SDK events are raised on a worker thread, where the unit records and logs them;
 * the next ticker frame turns them into game callbacks and reload requests on the main thread. The
 * tests therefore alternate two steps: WaitIdle lets the worker finish, then Step or Pump runs
 * frames. Results are read from the recorded callback names and frame numbers, the SDK's list of
 * load requests and the captured log.
 */
#include "framework/ads/AdMobInterstitialAd.h"
#include "framework/ads/AdMobRewardedAd.h"
#include "framework/ads/AdsFixture.h"

#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace framework::testing
{
namespace
{

/// A rewarded and an interstitial unit on the fixture's SDK, and a record of the game's callbacks.
class AdUnitTest : public AdsTest
{
protected:
    // The base goes first because it creates the ticker and the SDK that MakeUnits dereferences.
    void SetUp() override
    {
        AdsTest::SetUp();
        MakeUnits();
    }

    // Separate from SetUp so that a test which replaces the SDK can build new units on it. Init is
    // left to the tests.
    void MakeUnits()
    {
        rewarded = std::make_unique<AdMobRewardedAd>(settings, *ticker, *sdk);
        interstitial = std::make_unique<AdMobInterstitialAd>(settings, *ticker, *sdk);
    }

    /// A callback that records `name` and the frame it ran in, and fails when it is not the main thread.
    AdAction Record(const std::string& name)
    {
        // The name is copied into the callback but the fixture is captured by pointer, so the
        // callback must not run after the test has ended.
        return [this, name]
        {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << name << " ran off the main thread";
            calls.push_back(name);
            callFrames.push_back(Frame());
        };
    }

    /// Initialises the rewarded unit and waits for its first ad.
    void LoadRewarded()
    {
        rewarded->Init("app", "reward-unit");
        // An ASSERT leaves only this helper, not the calling test. No frame is stepped here, so
        // the first Step after a load is frame 1.
        ASSERT_TRUE(sdk->WaitIdle());
        ASSERT_TRUE(rewarded->Ready());
    }

    // Counts requests rather than successes, so a load that fails adds one too. Tests compare it
    // with a value taken earlier.
    std::size_t Loads() const { return sdk->LoadRequests().size(); }

    std::thread::id mainThread = std::this_thread::get_id();
    // Members of this class are destroyed before those of the base, so both units go while the
    // ticker and the SDK they were built on still exist.
    std::unique_ptr<AdMobRewardedAd> rewarded;
    std::unique_ptr<AdMobInterstitialAd> interstitial;
    std::vector<std::string> calls;
    std::vector<std::uint64_t> callFrames;
};

// The whole show, from opening to close, is over on the worker before a single frame is stepped,
// so all four callbacks have to land in frame 1.
TEST_F(AdUnitTest, SdkEventsFromTheWorkerReachTheCallbacksOnlyInTheNextTickOnTheMainThread)
{
    LoadRewarded();
    rewarded->ShowAd(Record("shown"), Record("clicked"), Record("reward"), Record("closed"),
                     Record("failed"));
    ASSERT_TRUE(sdk->ClickShownAd());
    ASSERT_TRUE(sdk->CloseShownAd());
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_TRUE(calls.empty()) << "the worker only records";
    const std::size_t loadsBefore = Loads();

    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "clicked", "reward", "closed"}));
    EXPECT_EQ(callFrames, (std::vector<std::uint64_t>{1, 1, 1, 1}));
    EXPECT_EQ(Loads(), loadsBefore + 1) << "a close reloads at once";

    Pump(3);
    EXPECT_EQ(calls.size(), 4u) << "each callback runs once";
}

TEST_F(AdUnitTest, EventsArrivingTogetherRunInTheTicksOrderThenReload)
{
    LoadRewarded();
    const std::shared_ptr<platform::FullScreenAd> ad = sdk->LoadedAds().front();
    // Hold the SDK's worker inside a callback, so that the show's own events wait behind it and only
    // the events raised below reach the unit before the next frame.
    std::promise<void> release;
    std::promise<void> holding;
    // Waiting on the holding future below proves that the worker is inside this callback before
    // the show starts. The release future is shared because the callback has to be copyable.
    sdk->Initialize(
        [&, releaseFuture = release.get_future().share()](const platform::InitializationStatus&)
        {
            holding.set_value();
            releaseFuture.wait();
        });
    holding.get_future().wait();
    rewarded->ShowAd(Record("shown"), Record("clicked"), Record("reward"), Record("closed"),
                     Record("failed"));
    const std::size_t loadsBefore = Loads();

    // Raised as closed, paid, opened, yet expected as shown, reward, closed: the order comes from
    // the tick and not from arrival. The join ensures that all three are recorded before the
    // frame.
    std::thread sdkThread(
        [&]
        {
            ad->RaiseClosed();
            ad->RaisePaid({platform::PrecisionType::Estimated, 10, "USD"});
            ad->RaiseOpened();
        });
    sdkThread.join();
    // Step and not Pump: the worker is still held, so Pump's wait for it to go idle could not
    // succeed.
    Step();
    release.set_value();

    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "reward", "closed"}));
    EXPECT_EQ(Loads(), loadsBefore + 1) << "the close reloads after the callbacks";
    // Lets the worker leave the callback before the locals that it refers to go out of scope.
    ASSERT_TRUE(sdk->WaitIdle());
}

TEST_F(AdUnitTest, FailedLoadIsRetriedAtOnceAfterAQuietSpellThenAfterTheDelay)
{
    LoadRewarded();
    Pump(240); // a minute at 0.25 s per frame
    sdk->SetLoadFailureRate(1.0f);
    // The timer has run for 240 x 0.25 = 60 s and this call does not clear it, so the failure is
    // retried in the very next frame. That retry sets the timer back to 0.
    rewarded->LoadAd();
    ASSERT_TRUE(sdk->WaitIdle());
    std::size_t loads = Loads();

    Step();
    EXPECT_EQ(Loads(), loads + 1) << "the timer already holds more than the delay";
    EXPECT_EQ(rewarded->LoadAdDelayTimer(), 0.0f);
    ASSERT_TRUE(sdk->WaitIdle()); // that retry fails too
    loads = Loads();

    // Nineteen frames bring the timer from 0 to 19 x 0.25 = 4.75 s, short of the delay. The
    // twentieth makes it exactly 5 s, and reaching the delay is enough.
    for (int frame = 1; frame < 20; ++frame)
    {
        Pump();
        ASSERT_EQ(Loads(), loads) << "retried early, after frame " << frame;
    }
    Pump();
    EXPECT_EQ(Loads(), loads + 1) << "retried once 5 s have passed";
}

TEST_F(AdUnitTest, PausedTickerHoldsEventsAndTheRetryTimer)
{
    LoadRewarded();
    rewarded->ShowAd(Record("shown"), {}, {}, Record("closed"), {});
    ASSERT_TRUE(sdk->CloseShownAd());
    ASSERT_TRUE(sdk->WaitIdle());
    const float timer = rewarded->LoadAdDelayTimer();

    ticker->SetPause(true);
    // Frames 1 to 4 pass with the ticker paused. The recorded events are kept, not dropped, so
    // both callbacks run in frame 5.
    Step(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(rewarded->LoadAdDelayTimer(), timer);

    ticker->SetPause(false);
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"shown", "closed"}));
    EXPECT_EQ(callFrames, (std::vector<std::uint64_t>{5, 5}));
}

TEST_F(AdUnitTest, MissingCallbacks)
{
    struct Case
    {
        const char* name;
        bool failShow;
        const char* warning;
    };
    const Case cases[] = {
        {"no shown callback", false, "OnShown action is null"},
        {"no failed-to-show callback", true, "OnFailedToShowShown action is null"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rewarded.reset();
        sdk->SetShowFailureRate(c.failShow ? 1.0f : 0.0f);
        rewarded = std::make_unique<AdMobRewardedAd>(settings, *ticker, *sdk);
        LoadRewarded();
        log.Clear();

        rewarded->ShowAd({}, {}, {}, {}, {});
        Pump();
        // The result is not asserted because the failing case has no ad on screen to close.
        sdk->CloseShownAd();
        bool warned = false;
        for (const engine::LogEntry& entry : log.Entries())
        {
            warned |= entry.severity == engine::LogSeverity::Warning && entry.message == c.warning;
        }
        EXPECT_TRUE(warned);
    }
}

TEST_F(AdUnitTest, PaidEventIsLoggedPerUnitKindAndCallsOnlyTheRewardedCallback)
{
    LoadRewarded();
    interstitial->Init("app", "interstitial-unit");
    ASSERT_TRUE(sdk->WaitIdle());
    ASSERT_TRUE(interstitial->Ready());
    log.Clear();

    struct Case
    {
        const char* name;
        std::function<void()> show;
        const char* revenue;
        std::vector<std::string> calls;
    };
    // The doubled colon belongs to the rewarded text alone, so each pattern matches only its own
    // kind: "Value: 1500" does not occur inside "Value:: 1500".
    const Case cases[] = {
        {"rewarded",
         [&] { rewarded->ShowAd({}, {}, Record("reward"), {}, {}); },
         "Precision:: Estimated\nValue:: 1500\nCurrencyCode:: USD",
         {"reward"}},
        {"interstitial",
         [&] { interstitial->ShowAd({}, {}, {}, {}); },
         "Precision: Estimated\nValue: 1500\nCurrencyCode: USD",
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        calls.clear();
        log.Clear();
        c.show();
        ASSERT_TRUE(sdk->WaitIdle());
        // Both lines are logged on the worker before a frame runs; only the callback waits for the
        // tick.
        EXPECT_EQ(LogLines("reward got").size(), 1u);
        EXPECT_EQ(LogLines(c.revenue).size(), 1u);
        EXPECT_TRUE(calls.empty());

        Step();
        // The tick logs the reward action for both kinds, although an interstitial show takes no
        // reward callback.
        EXPECT_EQ(LogLines("Ad reward action").size(), 1u);
        EXPECT_EQ(calls, c.calls);
        // Takes the ad off the screen and lets the unit handle the close before the next kind is
        // shown.
        ASSERT_TRUE(sdk->CloseShownAd());
        Pump();
    }
}

TEST_F(AdUnitTest, SdkLogLinesNameTheNetworkAndTheUnitKind)
{
    LoadRewarded();
    // Checked before the show, since the reload after the close can log the same line again.
    EXPECT_EQ(LogLines("admob: Rewarded loaded").size(), 1u);
    rewarded->ShowAd(Record("shown"), {}, {}, {}, {});
    ASSERT_TRUE(sdk->ClickShownAd());
    ASSERT_TRUE(sdk->CloseShownAd());
    Pump();

    for (const char* line : {"admob: Rewarded shown", "admob: Rewarded clicked", "admob: Rewarded closed",
                             "AdMob: Rewarded record impression"})
    {
        EXPECT_EQ(LogLines(line).size(), 1u) << line;
    }
    const std::vector<std::string> shownLines = LogLines("Ad shown action, time:");
    ASSERT_EQ(shownLines.size(), 1u);
    EXPECT_EQ(shownLines[0], "Ad shown action, time:0.25") << "the common ticker's time after one frame";
}

TEST_F(AdUnitTest, FailedShowReportsTheErrorRunsTheCallbackAndReloads)
{
    for (const bool asLoadError : {false, true})
    {
        SCOPED_TRACE(asLoadError ? "load-error kind" : "plain error");
        rewarded.reset();
        platform::AdMobSdkSettings sdkSettings = QuietSdk();
        sdkSettings.showFailureRate = 1.0f;
        sdkSettings.showErrorIsLoadError = asLoadError;
        MakeSdk(sdkSettings);
        rewarded = std::make_unique<AdMobRewardedAd>(settings, *ticker, *sdk);
        LoadRewarded();
        calls.clear();
        log.Clear();

        rewarded->ShowAd(Record("shown"), {}, {}, {}, Record("failed"));
        ASSERT_TRUE(sdk->WaitIdle());
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "admob: Rewarded show failed"));
        const std::string report =
            std::string("Code: ") + std::to_string(platform::ad_error_codes::k_showFailed) +
            "\nMessage: The ad could not be presented\nDomain: " + platform::k_adErrorDomain;
        const std::vector<std::string> reports = LogLines(report);
        ASSERT_EQ(reports.size(), 1u);
        // The search text covers only the common beginning of the report. The response part has to
        // be there for the load-error kind and absent for the plain one.
        EXPECT_EQ(reports[0].find("\nResponse: {") != std::string::npos, asLoadError);
        EXPECT_FALSE(rewarded->Ready());
        const std::size_t loads = Loads();

        Step();
        EXPECT_EQ(calls, std::vector<std::string>{"failed"});
        EXPECT_EQ(Loads(), loads + 1) << "reloads at once";
        ASSERT_TRUE(sdk->WaitIdle());
        EXPECT_TRUE(rewarded->Ready());
        // ...and once more when the retry timer of the new unit reaches the delay.
        Pump(18);
        // The reload after the failed show does not reset the timer: 1 + 18 frames make 4.75 s,
        // and the next frame reaches 5 s.
        EXPECT_EQ(Loads(), loads + 1);
        Pump();
        EXPECT_EQ(Loads(), loads + 2);
    }
}

TEST_F(AdUnitTest, ReadinessAfterACloseWaitsForTheNewAdToLoad)
{
    rewarded.reset();
    interstitial.reset();
    platform::AdMobSdkSettings sdkSettings = QuietSdk();
    // Without a delay the worker could finish the reload before Ready is checked, and the unready
    // state in between would be missed.
    sdkSettings.loadDelaySeconds = 0.1;
    MakeSdk(sdkSettings);
    MakeUnits();
    LoadRewarded();
    rewarded->ShowAd({}, {}, {}, {}, {});
    ASSERT_TRUE(sdk->CloseShownAd());
    ASSERT_TRUE(sdk->WaitIdle());
    const std::size_t loads = Loads();

    Step();
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_FALSE(rewarded->Ready()) << "the shown ad is used up and the new one is still loading";
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_TRUE(rewarded->Ready());
}

TEST_F(AdUnitTest, SdkCallbackArrivingAfterTheUnitIsGoneIsHarmless)
{
    rewarded.reset();
    interstitial.reset();
    platform::AdMobSdkSettings sdkSettings = QuietSdk();
    sdkSettings.loadDelaySeconds = 0.05;
    MakeSdk(sdkSettings);
    MakeUnits();
    rewarded->Init("app", "reward-unit");
    // The requested ad still needs 0.05 s, so the unit is destroyed while its load is pending.
    rewarded.reset();

    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(LogLines("admob: Rewarded loaded").size(), 1u) << "the completion still ran, into shared state";
    // If the unit were still subscribed to the ticker, these frames would call into a destroyed
    // object.
    Step(2);
}

TEST_F(AdUnitTest, InitTwiceTicksOnce)
{
    LoadRewarded();
    rewarded->Init("app", "reward-unit-2");
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(rewarded->GetUnitId(), "reward-unit-2");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Init called again"));

    Step();
    // Two subscriptions would have added 0.25 s twice and left 0.5 s on the timer.
    EXPECT_EQ(rewarded->LoadAdDelayTimer(), static_cast<float>(k_frame)) << "one tick per frame";
}

} // namespace
} // namespace framework::testing
