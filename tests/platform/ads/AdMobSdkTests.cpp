/*
 * Drives the ad SDK through its public calls and checks what comes back to the caller. A test
 * adjusts a copy of the quiet settings, builds the SDK with Make, runs Initialise, loads an ad and
 * then shows, clicks or closes it. Callbacks and ad events arrive on the SDK's worker thread, so a
 * test lets WaitIdle drain that thread before it reads results, and shares plain variables under a
 * mutex or as atomics. Work due far in the future is dropped by destroying the SDK instead of
 * waiting.
 */
#include "engine/log/Logger.h"
#include "platform/ads/AdEventLog.h"
#include "platform/ads/AdMobSdk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing
{
namespace
{

/// What one load's completion callback delivered.
struct LoadResult
{
    std::shared_ptr<RewardedAd> ad;
    // Empty unless the callback received an error, so has_value() also serves as the "load failed"
    // flag.
    std::optional<int> errorCode;
    std::string errorMessage;
    bool errorHasResponse = false;
    std::thread::id thread;
};

/// An SDK without delays, failures or countdown; tests change what they look at.
class AdMobSdkTest : public ::testing::Test
{
protected:
    // Zero delays make each step due at once and zero rates rule out random failures, so a test
    // sees only the effects it switches on itself.
    static AdMobSdkSettings QuietSettings()
    {
        AdMobSdkSettings settings;
        settings.initDelaySeconds = 0.0;
        settings.loadDelaySeconds = 0.0;
        settings.loadFailureRate = 0.0f;
        settings.showFailureRate = 0.0f;
        settings.countdownSeconds = 0.0;
        return settings;
    }

    // The default logger is shared by the whole process, so the console is switched back on in
    // TearDown, which gtest runs even after a fatal assertion in the test body.
    void SetUp() override { engine::Logger::Default().SetConsoleOutput(false); }
    void TearDown() override { engine::Logger::Default().SetConsoleOutput(true); }

    // Tests that loop over cases call this again. The new SDK is built first, and only then does
    // the assignment destroy the previous one.
    void Make(AdMobSdkSettings settings) { sdk = std::make_unique<AdMobSdk>(std::move(settings)); }

    // A failed ASSERT here returns from this helper only; the calling test carries on with its
    // next line.
    void Initialise()
    {
        sdk->Initialize({});
        ASSERT_TRUE(sdk->WaitIdle());
        ASSERT_TRUE(sdk->Initialized());
    }

    // Turns the asynchronous load into a blocking call: start it, wait for the worker, return a
    // copy of what the callback stored.
    LoadResult LoadRewarded(const std::string& unitId)
    {
        // The callback holds its own reference to the result, so a load that finishes after
        // WaitIdle has given up still writes to live memory.
        auto result = std::make_shared<LoadResult>();
        sdk->LoadRewardedAd(unitId, {},
                            [result](std::shared_ptr<RewardedAd> ad, const LoadAdError* error)
                            {
                                result->ad = std::move(ad);
                                result->thread = std::this_thread::get_id();
                                if (error != nullptr)
                                {
                                    result->errorCode = error->Code();
                                    result->errorMessage = error->Message();
                                    result->errorHasResponse = error->GetResponseInfo() != nullptr;
                                }
                            });
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(sdk->WaitIdle());
        return *result;
    }

    std::unique_ptr<AdMobSdk> sdk;
    // gtest builds a new fixture for each test, so the log starts empty and tests may compare
    // exact sizes and positions.
    AdEventLog events;
};

TEST_F(AdMobSdkTest, InitialisationReportsTheConfiguredAdaptersOnTheWorkerAfterTheDelay)
{
    AdMobSdkSettings settings = QuietSettings();
    // The 50 ms leave time for the check that Initialized() is still false right after the call
    // returns.
    settings.initDelaySeconds = 0.05;
    settings.adapterStatuses = {{"A", "Ready", AdapterState::Ready, 3},
                                {"B", "Timeout", AdapterState::NotReady, 0}};
    Make(settings);

    // Guards the two variables below, which the worker writes and the test thread reads.
    std::mutex mutex;
    std::vector<AdapterStatus> reported;
    std::thread::id ranOn;
    sdk->Initialize(
        [&](const InitializationStatus& status)
        {
            std::lock_guard lock(mutex);
            reported = status.adapters;
            ranOn = std::this_thread::get_id();
        });
    EXPECT_FALSE(sdk->Initialized()) << "completes later, not inside the call";

    // Wait first, lock second: holding the mutex while waiting would block the callback that the
    // wait is for.
    ASSERT_TRUE(sdk->WaitIdle());
    std::lock_guard lock(mutex);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].name, "A");
    EXPECT_EQ(reported[1].state, AdapterState::NotReady);
    EXPECT_EQ(ranOn, sdk->WorkerThreadId());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(sdk->Initialized());
}

TEST_F(AdMobSdkTest, LoadOutcomes)
{
    struct Case
    {
        const char* name;
        bool initialise;
        std::string unitId;
        float failureRate;
        std::optional<int> errorCode; // none: an ad comes back
        bool responseInfo;
    };
    // The two rejected requests use a failure rate of 0, so their errors cannot come from a random
    // failure. A rate of 1 makes "no fill" certain, and it is the one error here that carries
    // response info.
    const Case cases[] = {
        {"before initialisation", false, "unit", 0.0f, ad_error_codes::k_internalError, false},
        {"empty unit id", true, "", 0.0f, ad_error_codes::k_invalidRequest, false},
        {"no fill", true, "unit", 1.0f, ad_error_codes::k_noFill, true},
        {"filled", true, "unit", 0.0f, std::nullopt, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdMobSdkSettings settings = QuietSettings();
        settings.loadFailureRate = c.failureRate;
        Make(settings);
        if (c.initialise)
        {
            Initialise();
        }
        const LoadResult result = LoadRewarded(c.unitId);
        EXPECT_EQ(result.errorCode, c.errorCode) << result.errorMessage;
        // Holds for rejected requests too: even an error known at once is delivered through the
        // worker, not inside the call.
        EXPECT_EQ(result.thread, sdk->WorkerThreadId());
        if (c.errorCode)
        {
            EXPECT_EQ(result.ad, nullptr);
            EXPECT_FALSE(result.errorMessage.empty());
            EXPECT_EQ(result.errorHasResponse, c.responseInfo);
        }
        else
        {
            ASSERT_NE(result.ad, nullptr);
            EXPECT_TRUE(result.ad->CanShowAd());
            EXPECT_EQ(result.ad->AdUnitId(), c.unitId);
        }
    }
}

TEST_F(AdMobSdkTest, LoadFailuresFollowTheRateAndRepeatWithTheSeed)
{
    constexpr int k_loads = 400;
    // Each call builds a new SDK, so the random sequence starts again from the given seed.
    auto outcomes = [&](std::uint32_t seed)
    {
        AdMobSdkSettings settings = QuietSettings();
        settings.seed = seed;
        settings.loadFailureRate = 0.3f;
        Make(settings);
        Initialise();
        std::vector<bool> failed;
        for (int i = 0; i < k_loads; ++i)
        {
            failed.push_back(LoadRewarded("unit").errorCode.has_value());
        }
        return failed;
    };

    const std::vector<bool> first = outcomes(7);
    EXPECT_EQ(outcomes(7), first) << "same seed, same outcomes";
    // With a 0.3 failure rate two independent runs agree on one load with chance 0.3 * 0.3 + 0.7 *
    // 0.7 = 0.58, so agreement on all 400 is practically impossible.
    EXPECT_NE(outcomes(8), first);
    // The expected count is 0.3 * 400 = 120, so anything from 83 to 157 failures passes.
    const auto failures = std::count(first.begin(), first.end(), true);
    // Binomial(400, 0.3): standard deviation about 9.2; 4 of them either way.
    EXPECT_NEAR(static_cast<double>(failures), 0.3 * k_loads, 37.0);
}

TEST_F(AdMobSdkTest, EscapeClosesTheShownAdAsItsCloseButtonDoes)
{
    Make(QuietSettings());
    Initialise();
    const LoadResult loaded = LoadRewarded("unit");
    ASSERT_NE(loaded.ad, nullptr);
    // Handlers go in before Show, or the opening events would be missed.
    loaded.ad->SetEvents(events.Handlers());
    loaded.ad->Show({});
    ASSERT_TRUE(sdk->Overlay().Visible());

    // A true result means the press was taken by the ad. The close event follows on the worker,
    // hence the wait before the log is read.
    EXPECT_TRUE(sdk->Overlay().HandlePress(engine::InputBinding::Of(engine::Key::Escape)));
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_FALSE(sdk->Overlay().Visible());
    EXPECT_EQ(events.Entries().back(), "closed");
    EXPECT_FALSE(sdk->Overlay().HandlePress(engine::InputBinding::Of(engine::Key::Escape)))
        << "with the ad gone the press is the game's again";
}

TEST_F(AdMobSdkTest, ShownAdRaisesItsEventsOnTheWorkerAndCanBeShownOnlyOnce)
{
    AdMobSdkSettings settings = QuietSettings();
    // These values come back in the log as "paid 3 2500 EUR", where the 3 is the precision type as
    // a number.
    settings.paidValue = {PrecisionType::Precise, 2500, "EUR"};
    Make(settings);
    Initialise();
    const LoadResult loaded = LoadRewarded("unit");
    ASSERT_NE(loaded.ad, nullptr);
    loaded.ad->SetEvents(events.Handlers());

    loaded.ad->Show({});
    // Show puts the overlay up before it returns, so no wait is needed here.
    EXPECT_TRUE(sdk->Overlay().Visible());
    EXPECT_FALSE(loaded.ad->CanShowAd()) << "on screen";
    ASSERT_TRUE(sdk->ClickShownAd());
    ASSERT_TRUE(sdk->CloseShownAd());
    ASSERT_TRUE(sdk->WaitIdle());

    // Comparing the whole list checks the order and also that no event is missing or raised twice.
    EXPECT_EQ(events.Entries(),
              (std::vector<std::string>{"opened", "impression", "paid 3 2500 EUR", "clicked", "closed"}));
    for (std::thread::id thread : events.Threads())
    {
        EXPECT_EQ(thread, sdk->WorkerThreadId());
    }
    EXPECT_FALSE(sdk->Overlay().Visible());
    EXPECT_FALSE(loaded.ad->CanShowAd());
    EXPECT_FALSE(sdk->CloseShownAd()) << "nothing left on screen";

    // The second Show neither opens the ad nor stays silent: it raises a failure whose log entry
    // joins code, message and domain with spaces.
    loaded.ad->Show({});
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(events.Entries().back(), "failed " + std::to_string(ad_error_codes::k_adReused) +
                                           " The ad has already been shown; load a new one " +
                                           k_adErrorDomain);
    EXPECT_FALSE(sdk->Overlay().Visible());
}

TEST_F(AdMobSdkTest, SecondAdShownWhileOneIsOnScreenFailsAndStaysLoaded)
{
    Make(QuietSettings());
    Initialise();
    const LoadResult first = LoadRewarded("unit");
    const LoadResult second = LoadRewarded("unit");
    ASSERT_NE(first.ad, nullptr);
    ASSERT_NE(second.ad, nullptr);
    // Only the second ad gets handlers, so the single entry expected below cannot come from the
    // first one.
    second.ad->SetEvents(events.Handlers());

    first.ad->Show({});
    second.ad->Show({});
    ASSERT_TRUE(sdk->WaitIdle());

    ASSERT_EQ(events.Entries().size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
    // message text open.
    EXPECT_EQ(events.Entries()[0].rfind("failed " + std::to_string(ad_error_codes::k_notReady), 0), 0u);
    // Being refused because another ad is up does not use the ad up, unlike a show that fails by
    // itself.
    EXPECT_TRUE(second.ad->CanShowAd());
}

TEST_F(AdMobSdkTest, RewardIsGrantedOnTheWorkerOnlyWhenTheCountdownEndsOnScreen)
{
    struct Case
    {
        const char* name;
        double countdown;
        bool closeAtOnce;
        bool rewarded;
    };
    const Case cases[] = {
        {"watched to the end", 0.0, false, true},
        {"closed during the countdown", 60.0, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AdMobSdkSettings settings = QuietSettings();
        settings.countdownSeconds = c.countdown;
        settings.reward = {"gems", 3.0};
        Make(settings);
        Initialise();
        const LoadResult loaded = LoadRewarded("unit");
        ASSERT_NE(loaded.ad, nullptr);

        // Atomics, because the reward callback writes them on the worker while the test thread
        // reads them.
        std::atomic<int> grants{0};
        std::atomic<bool> onWorker{false};
        loaded.ad->Show(
            [&](const Reward& reward)
            {
                onWorker = std::this_thread::get_id() == sdk->WorkerThreadId();
                // A wrong reward adds 100 instead of 1, so a total of 1 proves exactly one grant
                // with the right content.
                grants += reward.type == "gems" && reward.amount == 3.0 ? 1 : 100;
            });
        if (c.closeAtOnce)
        {
            // Closing by this call works while the countdown still runs, although the overlay's
            // own close button is locked then.
            ASSERT_TRUE(sdk->CloseShownAd());
            sdk.reset(); // the reward task due in a minute is dropped with the worker
        }
        else
        {
            ASSERT_TRUE(sdk->WaitIdle());
        }
        EXPECT_EQ(grants.load(), c.rewarded ? 1 : 0);
        EXPECT_EQ(onWorker.load(), c.rewarded);
    }
}

TEST_F(AdMobSdkTest, HeadlessAdClosesItselfAfterTheConfiguredTime)
{
    AdMobSdkSettings settings = QuietSettings();
    settings.countdownSeconds = 60.0; // the close button would still be locked
    settings.autoCloseSeconds = 0.05;
    Make(settings);
    Initialise();
    const LoadResult loaded = LoadRewarded("unit");
    ASSERT_NE(loaded.ad, nullptr);
    loaded.ad->SetEvents(events.Handlers());

    // Taken before Show, so the measured time covers the whole auto-close delay and can be
    // compared with 50 ms.
    const auto start = std::chrono::steady_clock::now();
    loaded.ad->Show({});
    EXPECT_TRUE(sdk->Overlay().Visible());
    // The rewarded countdown task is due in a minute; wait for the close event itself.
    while (events.Entries().size() < 4 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    {
        // Polls every 5 ms and gives up after 5 s, so a missing close event fails the test instead
        // of hanging it.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const auto waited = std::chrono::steady_clock::now() - start;

    // The events of a normal show without the click: four in all, ending with the close.
    ASSERT_EQ(events.Entries().size(), 4u);
    EXPECT_EQ(events.Entries().back(), "closed");
    EXPECT_GE(waited, std::chrono::milliseconds(50));
    EXPECT_FALSE(sdk->Overlay().Visible());
}

TEST_F(AdMobSdkTest, FailedShowRaisesTheErrorOfTheConfiguredKind)
{
    for (const bool asLoadError : {false, true})
    {
        SCOPED_TRACE(asLoadError ? "load-error kind" : "plain error");
        AdMobSdkSettings settings = QuietSettings();
        settings.showFailureRate = 1.0f;
        settings.showErrorIsLoadError = asLoadError;
        Make(settings);
        Initialise();
        const LoadResult loaded = LoadRewarded("unit");
        ASSERT_NE(loaded.ad, nullptr);

        std::mutex mutex;
        std::optional<int> code;
        std::string domain;
        bool loadKind = false;
        bool response = false;
        // Built by hand because the test needs the error object itself, to look at its dynamic
        // type.
        FullScreenAdEvents handlers;
        handlers.onAdFullScreenContentOpened = [&]
        {
            events.Add("opened");
        };
        handlers.onAdFullScreenContentFailed = [&](const AdError& error)
        {
            std::lock_guard lock(mutex);
            code = error.Code();
            domain = error.Domain();
            // The pointer form of dynamic_cast gives null for a plain AdError, which is how the
            // two kinds are told apart.
            const auto* asLoad = dynamic_cast<const LoadAdError*>(&error);
            loadKind = asLoad != nullptr;
            response = asLoad != nullptr && asLoad->GetResponseInfo() != nullptr;
        };
        loaded.ad->SetEvents(handlers);
        loaded.ad->Show({});
        ASSERT_TRUE(sdk->WaitIdle());

        std::lock_guard lock(mutex);
        // An empty optional never equals a code, so this also fails when the failure event was not
        // raised.
        EXPECT_EQ(code, ad_error_codes::k_showFailed);
        EXPECT_EQ(domain, k_adErrorDomain);
        EXPECT_EQ(loadKind, asLoadError);
        EXPECT_EQ(response, asLoadError);
        EXPECT_TRUE(events.Entries().empty()) << "never opened";
        EXPECT_FALSE(sdk->Overlay().Visible());
        EXPECT_FALSE(loaded.ad->CanShowAd()) << "a failed show uses the ad up";
    }
}

TEST_F(AdMobSdkTest, AdThatOutlivesItsSdkCannotBeShown)
{
    Make(QuietSettings());
    Initialise();
    const LoadResult loaded = LoadRewarded("unit");
    ASSERT_NE(loaded.ad, nullptr);
    loaded.ad->SetEvents(events.Handlers());
    // The test still holds the ad through its shared pointer, so the ad object lives on without
    // its SDK.
    sdk.reset();

    EXPECT_FALSE(loaded.ad->CanShowAd());
    loaded.ad->Show({});
    // Not even a failure event is raised.
    EXPECT_TRUE(events.Entries().empty());
}

TEST_F(AdMobSdkTest, CallbacksStillPendingWhenTheSdkGoesAreDropped)
{
    AdMobSdkSettings settings = QuietSettings();
    // Long enough that the load is certainly still pending when the SDK is destroyed.
    settings.loadDelaySeconds = 30.0;
    Make(settings);
    Initialise();
    std::atomic<int> calls{0};
    sdk->LoadRewardedAd("unit", {}, [&](std::shared_ptr<RewardedAd>, const LoadAdError*) { ++calls; });
    EXPECT_FALSE(sdk->WaitIdle(0.05)) << "the load is due later";

    const auto start = std::chrono::steady_clock::now();
    sdk.reset();
    // The 5 s limit lies far below the 30 s delay, so a destructor that waited for the load would
    // fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "does not wait for it";
    EXPECT_EQ(calls.load(), 0);
}

TEST_F(AdMobSdkTest, LoadRequestsAreRecordedInOrder)
{
    Make(QuietSettings());
    Initialise();
    // The empty last argument means no completion callback; the load must run without one.
    sdk->LoadRewardedAd("reward-unit", {}, {});
    sdk->LoadInterstitialAd("interstitial-unit", {}, {});
    ASSERT_TRUE(sdk->WaitIdle());
    // Rewarded and interstitial requests share one list, in the order of the calls.
    EXPECT_EQ(sdk->LoadRequests(), (std::vector<std::string>{"reward-unit", "interstitial-unit"}));
}

} // namespace
} // namespace platform::testing
