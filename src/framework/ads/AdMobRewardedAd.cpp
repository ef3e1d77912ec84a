/*
 * Loads a rewarded ad into a slot shared with the SDK's load callback and shows it from there.
 */
#include "framework/ads/AdMobRewardedAd.h"

namespace framework
{

AdMobRewardedAd::AdMobRewardedAd(const GlobalGameSettings& settings, ICommonTicker& commonTicker,
                                 platform::AdMobSdk& sdk)
    : RewardedAdBase(settings, commonTicker), m_sdk(sdk)
{
}

bool AdMobRewardedAd::Ready() const
{
    const std::shared_ptr<platform::RewardedAd> ad = m_RewardedAd->Get();
    return ad && ad->CanShowAd();
}

void AdMobRewardedAd::LoadAd()
{
    // Init must have stored UnitId by now. The completion gets the flags and the slot but not the
    // unit, so it can finish after the unit is destroyed.
    m_sdk.LoadRewardedAd(UnitId, platform::AdRequest{},
                         AdMobEvents::LoadCompletion<platform::RewardedAd>(Flags(), m_RewardedAd, LogPrefix(),
                                                                           std::string(AdType()),
                                                                           RevenueLabels::DoubledColon));
}

void AdMobRewardedAd::ShowCore()
{
    const std::shared_ptr<platform::RewardedAd> ad = m_RewardedAd->Get();
    if (!ad)
    {
        // No show is requested on this path, so no shown or closed event follows from it.
        LoadAd();
        return;
    }
    // The reward is reported through the paid event; the SDK's own reward callback is not needed.
    ad->Show([](const platform::Reward&) {});
}

} // namespace framework
