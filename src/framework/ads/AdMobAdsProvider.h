#pragma once

#include "engine/di/Inject.h"
#include "framework/ads/AdsProviderCommonBase.h"
#include "platform/ads/AdMobSdk.h"

namespace framework
{

class IAdMobInterstitialAd;
class IAdMobRewardedAd;

/// The provider of the "admob" network, on the advertising SDK. Its SDK reports the end of its
/// initialisation on the SDK's thread; the provider logs the adapters there and hands the set-up of
/// its units to the main thread (Cor::RunSync), so it becomes Initialized in the runner's next frame.
class AdMobAdsProvider final : public AdsProviderCommonBase, public virtual IAdMobAdsProvider
{
public:
    using InjectConstructor = engine::di::Ctor<IAdMobInterstitialAd&, IAdMobRewardedAd&, platform::AdMobSdk&>;

    /// The units and the SDK must outlive the provider. `osName` picks the configuration's entries.
    AdMobAdsProvider(IAdMobInterstitialAd& interstitialAd, IAdMobRewardedAd& rewardedAd,
                     platform::AdMobSdk& sdk, std::string osName = PlatformOsName());

    std::string Source() const override;

protected:
    /// Pause-while-shown on (an iOS-only option), a request configuration with no options, then the
    /// SDK's initialisation, whose completion logs one line per adapter and then runs `onSuccess` on
    /// the main thread.
    void InitConfigs(std::function<void()> onSuccess) override;

private:
    platform::AdMobSdk& m_sdk;
};

} // namespace framework
