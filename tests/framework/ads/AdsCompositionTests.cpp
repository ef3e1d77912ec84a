/*
 * Builds the ads services through the dependency container and runs one rewarded show from start
 * to end. Objects the test has to control or inspect are bound as instances, while the manager,
 * provider, provider set and units are constructed by the container. Resolving the manager pulls
 * in the rest of the chain; Init, a frame and a wait then bring it to a loaded ad.
 */
#include "base/InitBase.h"
#include "engine/di/Container.h"
#include "framework/ads/AdMobAdsProvider.h"
#include "framework/ads/AdMobInterstitialAd.h"
#include "framework/ads/AdMobRewardedAd.h"
#include "framework/ads/AdsFixture.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsProvidersSet.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/runtime/saves/SaveUtils.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace framework::testing
{
namespace
{

// Keeps the event names in order of arrival and ignores the event data.
class CountingAnalytics final : public InitBase, public IAnalyticsManager
{
public:
    void SendAnalytic(const std::string& analyticId, const std::optional<AnalyticsEventData>&) override
    {
        ids.push_back(analyticId);
    }
    std::vector<std::string> ids;
};

using AdsCompositionTest = AdsTest;

// The bindings the composition root makes, with the shipped configuration: every class is made by
// the container from its declared constructor.
TEST_F(AdsCompositionTest, ContainerBuildsTheAdsServicesFromTheirDeclaredDependencies)
{
    testing_support::TempDir dir;
    SaveUtils saves(SaveUtilsSettings{dir.path(), true, {}});
    saves.ResetState();
    CountingAnalytics analytics;
    AdsManagerSettings adsSettings = AdsManagerSettings::ForAssets(std::filesystem::path(NOGGIN_ASSETS_DIR));

    // Declared after the local objects bound into it, so it is destroyed before them.
    engine::di::Container container;
    container.Bind<GlobalGameSettings>().FromInstance(settings).AsSingle();
    container.Bind<ICommonTicker>().FromInstance(*ticker).AsSingle();
    container.Bind<platform::AdMobSdk>().FromInstance(*sdk).AsSingle();
    container.Bind<SaveUtils>().FromInstance(saves).AsSingle();
    // No instance is given, so the container creates the keys itself, using the SaveUtils bound
    // above.
    container.Bind<SaveKeysTarvel>().AsSingle();
    container.Bind<engine::Random>().FromInstance(world.random()).AsSingle();
    container.Bind<AdsManagerSettings>().FromInstance(adsSettings).AsSingle();
    container.Bind<IAnalyticsManager>().FromInstance(analytics).AsSingle();
    container.Bind<IAdsManager>().To<AdsManager>().AsSingle();
    container.Bind<IAdMobAdsProvider>().To<AdMobAdsProvider>().AsSingle();
    container.Bind<IAdMobInterstitialAd>().To<AdMobInterstitialAd>().AsSingle();
    container.Bind<IAdMobRewardedAd>().To<AdMobRewardedAd>().AsSingle();
    container.Bind<IAdsProvidersSet>().To<AdsProvidersSet>().AsSingle();

    IAdsManager& manager = container.Resolve<IAdsManager>();
    // AsSingle must give the same object for each Resolve.
    EXPECT_EQ(&manager, &container.Resolve<IAdsManager>());
    manager.Init();
    // The frame lets the units request their ads, and the wait below lets those loads finish.
    Pump();
    ASSERT_TRUE(sdk->WaitIdle());
    EXPECT_EQ(sdk->LoadRequests(), (std::vector<std::string>{"house-unit-noggin-linux/rewarded-0001",
                                                             "house-unit-noggin-linux/interstitial-0001"}));
    ASSERT_TRUE(manager.RewardedAdReady());

    manager.ShowRewardedAd({}, {}, {}, {}, {}, {});
    ASSERT_TRUE(sdk->CloseShownAd());
    Pump();
    // No frame runs between show and close, so all three events are sent in one frame, even though
    // the caller passed no callbacks.
    EXPECT_EQ(analytics.ids, (std::vector<std::string>{"ad_shown", "ad_reward", "ad_closed"}));
}

} // namespace
} // namespace framework::testing
