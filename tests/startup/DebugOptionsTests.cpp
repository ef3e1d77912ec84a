/*
 * Checks that setting a debug console switch to true requests a forced ad and that the switch does
 * not stay on. The fixture installs a counting ads manager and creates the debug options on its
 * own console; the test then sets options by name and reads the counters and the log.
 */
#include "base/InitBase.h"
#include "engine/console/DebugConsole.h"
#include "framework/ads/IAdsManager.h"
#include "startup/DebugOptions.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{
/// Counts show requests and plays the shown and closed callbacks back at once.
struct CountingAds final : InitBase, IAdsManager
{
    int rewarded = 0;
    int interstitial = 0;
    bool forced = false;
    bool RewardedAdReady() const override { return true; }
    bool InterstitialAdReady() const override { return true; }
    bool ShowAds() const override { return true; }
    void SetShowAds(bool) override {}
    void ShowRewardedAd(AdAction, AdAction shown, AdAction, AdAction reward, AdAction closed, AdAction,
                        std::string_view, bool isForced) override
    {
        ++rewarded;
        forced = isForced;
        EXPECT_FALSE(reward) << "the debug switch grants no reward";
        // Both callbacks run inside the request, so their log lines exist by the time SetOption
        // returns.
        shown();
        closed();
    }
    void ShowInterstitialAd(AdAction, AdAction shown, AdAction, AdAction closed, AdAction, std::string_view,
                            bool isForced) override
    {
        ++interstitial;
        forced = isForced;
        shown();
        closed();
    }
};

class DebugOptionsTest : public ::testing::Test
{
protected:
    DebugOptionsTest()
    {
        // The manager and the current options are static state, so the destructor takes both back,
        // in reverse order, before the members they refer to are destroyed.
        DebugOptions::SetAdsManager(&ads);
        DebugOptions::CreateCurrent(console);
    }
    ~DebugOptionsTest() override
    {
        DebugOptions::ResetCurrent(&console);
        DebugOptions::SetAdsManager(nullptr);
    }

    CountingAds ads;
    engine::DebugConsole console{nullptr};
};
} // namespace

TEST_F(DebugOptionsTest, EachSettingToTrueRequestsAForcedAdAndTheSwitchReadsFalse)
{
    engine::ScopedLogCapture capture;
    ASSERT_TRUE(console.SetOption(DebugOptions::k_consoleName, "Show_Rewarded_Ad", true));
    // Set to true again with no false in between: it counts as a second request because the switch
    // has gone back to false by itself.
    ASSERT_TRUE(console.SetOption(DebugOptions::k_consoleName, "Show_Rewarded_Ad", true));
    console.SetOption(DebugOptions::k_consoleName, "Show_Interstitial_Ad", true);
    // Setting false requests nothing, which is why the interstitial count stays at 1.
    console.SetOption(DebugOptions::k_consoleName, "Show_Interstitial_Ad", false);

    EXPECT_EQ(ads.rewarded, 2);
    EXPECT_EQ(ads.interstitial, 1);
    // Holds the flag of the latest request, here the interstitial one.
    EXPECT_TRUE(ads.forced);
    EXPECT_FALSE(DebugOptions::Current()->Show_Rewarded_Ad());
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Log, "Rewarded ad was shown."));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Log, "Interstitial ad was closed."));
}
