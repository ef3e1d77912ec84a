#pragma once

#include "engine/di/Inject.h"
#include "framework/ads/AdBase.h"
#include "framework/ads/AdMobEvents.h"
#include "framework/ads/AdvertisingNetworks.h"
#include "platform/ads/AdMobSdk.h"

#include <memory>

namespace framework
{

/// The rewarded unit of the "admob" network, on the advertising SDK. Main thread only; the SDK's
/// callbacks are handled as AdBase describes.
class AdMobRewardedAd final : public RewardedAdBase, public virtual IAdMobRewardedAd
{
public:
    using InjectConstructor = engine::di::Ctor<GlobalGameSettings&, ICommonTicker&, platform::AdMobSdk&>;

    /// All three must outlive the unit.
    AdMobRewardedAd(const GlobalGameSettings& settings, ICommonTicker& commonTicker, platform::AdMobSdk& sdk);

    std::string_view AdSource() const override { return AdvertisingNetworks::Admob; }
    std::string_view AdType() const override { return AdTypeRewarded; }
    bool Ready() const override;
    void LoadAd() override;

protected:
    void ShowCore() override;

private:
    platform::AdMobSdk& m_sdk;
    std::shared_ptr<AdMobAdSlot<platform::RewardedAd>> m_RewardedAd =
        std::make_shared<AdMobAdSlot<platform::RewardedAd>>();
};

} // namespace framework
