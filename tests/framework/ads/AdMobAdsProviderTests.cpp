/*
 * Runs the AdMob provider and its rewarded and interstitial units against the fixture's SDK,
 * covering initialisation, the choice of configuration entries, and the callbacks around a show.
 * The SDK finishes work away from the main thread, so tests use WaitIdle to let it finish and Step
 * or Pump to run the main-thread frames that act on the result. The order of these calls matters:
 * readiness, callbacks and load requests are checked only after the side that produces them has
 * had its turn.
 */
#include "framework/ads/AdMobAdsProvider.h"
#include "framework/ads/AdMobInterstitialAd.h"
#include "framework/ads/AdMobRewardedAd.h"
#include "framework/ads/AdsData.h"
#include "framework/ads/AdsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace framework::testing
{
namespace
{

// The android entries come first, so taking the first entry without looking at the platform would
// be noticed. The second linux reward entry checks that a later match does not replace the earlier
// one.
constexpr const char* k_config = R"(<data>
  <ad source="admob" os="android" type="app_id">app-android</ad>
  <ad source="admob" os="android" type="reward">reward-android</ad>
  <ad source="admob" os="android" type="interstitial">interstitial-android</ad>
  <ad source="admob" os="linux" type="app_id">app-linux</ad>
  <ad source="admob" os="linux" type="reward">reward-linux</ad>
  <ad source="admob" os="linux" type="interstitial">interstitial-linux</ad>
  <ad source="admob" os="linux" type="reward">reward-linux-second</ad>
</data>)";

/// The AdMob provider with its two units on the fixture's SDK, read for the "linux" entries.
class AdMobAdsProviderTest : public AdsTest
{
protected:
    // Make dereferences the fixture's ticker and sdk, so the base set-up has to run before it.
    void SetUp() override
    {
        AdsTest::SetUp();
        Make("linux");
    }

    // Can be called again within a test to start over with fresh units and an uninitialised
    // provider.
    void Make(const std::string& os)
    {
        // The provider is built on references to both units, so it goes before they are replaced.
        provider.reset();
        rewarded = std::make_unique<AdMobRewardedAd>(settings, *ticker, *sdk);
        interstitial = std::make_unique<AdMobInterstitialAd>(settings, *ticker, *sdk);
        provider = std::make_unique<AdMobAdsProvider>(*interstitial, *rewarded, *sdk, os);
    }

    /// Init, the SDK's completion on its worker, then the main-thread frame that sets the units up.
    void Initialise(const std::string& config = k_config)
    {
        provider->Init(false, 100.0f, AdsData::Parse(config, "ads.xml"));
        Pump();
        // Waits for the loads that the set-up started, so the units can be ready when this
        // returns. A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(sdk->WaitIdle());
    }

    // Members are destroyed in reverse order, so the provider, declared last, goes before the
    // units it refers to.
    std::unique_ptr<AdMobRewardedAd> rewarded;
    std::unique_ptr<AdMobInterstitialAd> interstitial;
    std::unique_ptr<AdMobAdsProvider> provider;
};

TEST_F(AdMobAdsProviderTest, BecomesInitialisedOnTheMainThreadAfterTheSdkCompletesAndLoadsRewardedFirst)
{
    provider->Init(false, 100.0f, AdsData::Parse(k_config, "ads.xml"));
    EXPECT_FALSE(provider->Initialized());
    // The SDK is finished after this, but no main-thread frame has run, so the provider must still
    // be uninitialised and no load requested.
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_FALSE(provider->Initialized()) << "the SDK's completion hands the set-up to the main thread";
    EXPECT_TRUE(sdk->LoadRequests().empty());
    EXPECT_TRUE(sdk->AppPauseOnBackground());
    EXPECT_EQ(LogLines("Google AdMob initialization status: HouseAdapter:Ready:Ready").size(), 1u);
    // One adapter that is not ready is only logged; the provider still becomes initialised below.
    EXPECT_EQ(LogLines("Google AdMob initialization status: MediationProbe:Timeout:NotReady").size(), 1u);

    Step();
    EXPECT_TRUE(provider->Initialized());
    EXPECT_EQ(sdk->LoadRequests(), (std::vector<std::string>{"reward-linux", "interstitial-linux"}))
        << "the first matching entry of each type, rewarded first";
    EXPECT_EQ(rewarded->GetUnitId(), "reward-linux");
    EXPECT_TRUE(rewarded->Skippable());
    EXPECT_TRUE(interstitial->Skippable());
    // Step only requested the loads. They complete on the SDK's side, so readiness is checked
    // after a second wait.
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_TRUE(provider->RewardedAdReady());
    EXPECT_TRUE(provider->InterstitialAdReady());
    EXPECT_EQ(provider->ShowRate(), 100.0f);
}

TEST_F(AdMobAdsProviderTest, ConfigurationMatching)
{
    struct Case
    {
        const char* name;
        const char* os;
        std::string config;
        bool initialised;
        const char* rewardedUnit; // or the missing entry's error
    };
    // The last case has valid app_id and reward entries: one missing type is enough to keep the
    // whole provider uninitialised. When every type is missing, the app_id error is the one looked
    // for.
    const Case cases[] = {
        {"another platform's entries", "android", k_config, true, "reward-android"},
        {"case is ignored", "linux",
         R"(<data><ad source="ADMOB" os="Linux" type="app_id">a</ad><ad source="AdMob" os="LINUX" type="reward">r</ad>
            <ad source="admob" os="Linux" type="interstitial">i</ad></data>)",
         true, "r"},
        {"no entry for this platform", "linux",
         R"(<data><ad source="admob" os="android" type="app_id">a</ad><ad source="admob" os="android" type="reward">r</ad>
            <ad source="admob" os="android" type="interstitial">i</ad></data>)",
         false, "no <ad> entry with source \"admob\", os \"linux\" and type \"app_id\""},
        {"no interstitial entry", "linux",
         R"(<data><ad source="admob" os="linux" type="app_id">a</ad><ad source="admob" os="linux" type="reward">r</ad></data>)",
         false, "no <ad> entry with source \"admob\", os \"linux\" and type \"interstitial\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make(c.os);
        // Drops the messages of earlier cases, which could otherwise satisfy the error checks
        // below.
        log.Clear();
        Initialise(c.config);
        EXPECT_EQ(provider->Initialized(), c.initialised);
        if (c.initialised)
        {
            EXPECT_EQ(rewarded->GetUnitId(), c.rewardedUnit);
        }
        else
        {
            EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, c.rewardedUnit));
            EXPECT_TRUE(
                log.Contains(engine::LogSeverity::Error, "admob advertising provider stays uninitialised"));
        }
    }
}

TEST_F(AdMobAdsProviderTest, SwitchedOffShowsNothingEvenWhenForced)
{
    Initialise();
    int callbacks = 0;
    auto count = [&]
    {
        ++callbacks;
    };
    // The last two arguments are the switch and the force flag. Off wins over forced, so none of
    // the callbacks may run, not even the failure one.
    provider->ShowRewardedAd(count, count, count, count, count, false, true);
    provider->ShowInterstitialAd(count, count, count, count, false, true);
    Pump(3);

    EXPECT_FALSE(sdk->Overlay().Visible());
    EXPECT_EQ(callbacks, 0);
    // The loaded ad must not be used up by a show that was refused.
    EXPECT_TRUE(provider->RewardedAdReady());
}

TEST_F(AdMobAdsProviderTest, MuteAudioIsSetAroundEachShowExactlyOnce)
{
    struct Case
    {
        const char* name;
        bool rewardedKind;
        float showFailureRate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rewarded, closed", true, 0.0f, {"mute", "shown", "unmute", "closed"}},
        {"interstitial, closed", false, 0.0f, {"mute", "shown", "unmute", "closed"}},
        {"rewarded, failed", true, 1.0f, {"mute", "unmute", "failed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Make("linux");
        Initialise();
        sdk->SetShowFailureRate(c.showFailureRate);
        std::vector<std::string> calls;
        // Mute changes go into the same list as the ad callbacks, so a single comparison checks
        // both their number and their order.
        provider->SetMuteAudio([&](bool mute) { calls.push_back(mute ? "mute" : "unmute"); });
        auto record = [&](const char* name)
        {
            // The name is captured by value because the parameter is gone once record returns; the
            // list is captured by reference so that all callbacks share it.
            return [&calls, name]
            {
                calls.push_back(name);
            };
        };
        if (c.rewardedKind)
        {
            provider->ShowRewardedAd(record("shown"), {}, {}, record("closed"), record("failed"), true,
                                     false);
        }
        else
        {
            provider->ShowInterstitialAd(record("shown"), {}, record("closed"), record("failed"), true,
                                         false);
        }
        // Checked before any wait or frame: muting happens inside the show call itself, while
        // "shown" arrives later.
        EXPECT_EQ(calls, std::vector<std::string>{"mute"}) << "muted before the show";
        ASSERT_TRUE(sdk->WaitIdle());
        // Closing comes after the wait, once the ad is on screen. In the failing case there is no
        // ad to close, and "closed" must not appear.
        sdk->CloseShownAd();
        Pump(3);
        // Sound is back before the closed or failed callback runs, so game code called from there
        // is already unmuted.
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(AdMobAdsProviderTest, ShowWhileTheUnitIsNotReadyDoesNothing)
{
    int mutes = 0;
    provider->SetMuteAudio([&](bool) { ++mutes; });
    provider->ShowRewardedAd({}, {}, {}, {}, {}, true, false); // never initialised
    Initialise();
    // Set after Initialise, so the first load has succeeded and only the reload after the show
    // fails.
    sdk->SetLoadFailureRate(1.0f);
    provider->ShowRewardedAd({}, {}, {}, {}, {}, true, false);
    sdk->CloseShownAd();
    Pump();
    ASSERT_FALSE(provider->RewardedAdReady()) << "the shown ad is used and its reload fails";
    provider->ShowRewardedAd({}, {}, {}, {}, {}, true, false);
    Pump();

    // The counter ignores the flag's value, so one complete show adds 2: a mute and an unmute. The
    // shows before initialisation and after the failed reload must add nothing.
    EXPECT_EQ(mutes, 2) << "only the show of the ready ad muted and unmuted";
    EXPECT_FALSE(sdk->Overlay().Visible());
}

} // namespace
} // namespace framework::testing
