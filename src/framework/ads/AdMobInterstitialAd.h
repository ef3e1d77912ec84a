#pragma once

#include "engine/di/Inject.h"
#include "framework/ads/AdBase.h"
#include "framework/ads/AdMobEvents.h"
#include "framework/ads/AdvertisingNetworks.h"
#include "platform/ads/AdMobSdk.h"

#include <memory>

namespace framework
{

/// The interstitial unit of the "admob" network, on the advertising SDK. Main thread only; the SDK's
/// callbacks are handled as AdBase describes.
class AdMobInterstitialAd final : public InterstitialAdBase, public virtual IAdMobInterstitialAd
{
public:
    using InjectConstructor = engine::di::Ctor<GlobalGameSettings&, ICommonTicker&, platform::AdMobSdk&>;

    /// All three must outlive the unit.
    AdMobInterstitialAd(const GlobalGameSettings& settings, ICommonTicker& commonTicker,
                        platform::AdMobSdk& sdk);

    std::string_view AdSource() const override { return AdvertisingNetworks::Admob; }
    std::string_view AdType() const override { return AdTypeInterstitial; }
    bool Ready() const override;
    void LoadAd() override;

protected:
    void ShowCore() override;

private:
    platform::AdMobSdk& m_sdk;
    std::shared_ptr<AdMobAdSlot<platform::InterstitialAd>> m_InterstitialAd =
        std::make_shared<AdMobAdSlot<platform::InterstitialAd>>();
};

} // namespace framework
