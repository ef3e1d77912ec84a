/*
 * Sets the AdMob SDK's options, starts it, and passes the set-up of the units on once the SDK
 * reports the end of its initialisation.
 */
#include "framework/ads/AdMobAdsProvider.h"

#include "base/Dbg.h"
#include "base/EnumName.h"
#include "framework/ads/AdUnitInterfaces.h"
#include "framework/ads/AdvertisingNetworks.h"
#include "framework/runtime/Cor.h"

#include <utility>

namespace framework
{

AdMobAdsProvider::AdMobAdsProvider(IAdMobInterstitialAd& interstitialAd, IAdMobRewardedAd& rewardedAd,
                                   platform::AdMobSdk& sdk, std::string osName)
    : AdsProviderCommonBase(interstitialAd, rewardedAd, std::move(osName)), m_sdk(sdk)
{
}

// AdsManager keys its providers by this text, so no other provider may return the same one.
std::string AdMobAdsProvider::Source() const
{
    return std::string(AdvertisingNetworks::Admob);
}

void AdMobAdsProvider::InitConfigs(std::function<void()> onSuccess)
{
    m_sdk.SetAppPauseOnBackground(true);
    m_sdk.SetRequestConfiguration(platform::RequestConfiguration{});
    // The completion holds its own onSuccess and nothing of the provider, since it may run after
    // InitConfigs has returned.
    m_sdk.Initialize(
        [onSuccess = std::move(onSuccess)](const platform::InitializationStatus& status)
        {
            for (const platform::AdapterStatus& adapter : status.adapters)
            {
                Dbg::Log("Google AdMob initialization status: " + adapter.name + ":" + adapter.description +
                         ":" + std::string(EnumName(adapter.state)));
            }
            // The units register with the ticker and start loading: main-thread work.
            Cor::RunSync(onSuccess);
        });
}

} // namespace framework
