#pragma once

#include "framework/ads/AdsProviderBase.h"

namespace framework
{

class IInterstitialAdBase;
class IRewardedAdBase;

/// A provider with one rewarded and one interstitial unit: readiness and loads go to the units, and
/// the audio is muted around every show. Main thread only.
class AdsProviderCommonBase : public AdsProviderBase
{
public:
    /// The unit's Ready; false without a unit.
    bool RewardedAdReady() const override;
    bool InterstitialAdReady() const override;
    void LoadRewardedAd() override;
    void LoadInterstitialAd() override;

protected:
    /// The units must outlive the provider.
    AdsProviderCommonBase(IInterstitialAdBase& interstitialAd, IRewardedAdBase& rewardedAd,
                          std::string osName);

    /// Skippable, then Init with the application id and the unit's id from the configuration.
    void InitRewardedAd() override;
    void InitInterstitialAd() override;
    /// Nothing unless the unit is ready; then MuteAudio(true) and the unit's ShowAd, whose closed and
    /// failed callbacks first call MuteAudio(false).
    void ShowRewardedAdCore(AdAction onShown, AdAction onClicked, AdAction onReward, AdAction onClosed,
                            AdAction onFailedToShow) override;
    void ShowInterstitialAdCore(AdAction onShown, AdAction onClicked, AdAction onClosed,
                                AdAction onFailedToShow) override;

private:
    IInterstitialAdBase* m_InterstitialAd;
    IRewardedAdBase* m_RewardedAd;
};

} // namespace framework
