#pragma once

#include "framework/ads/AdUnitInterfaces.h"

#include <functional>
#include <string>

namespace framework
{

class AdsData;

/// What the ads manager reads of a provider to choose one. Main thread only.
class IAdsProviderBase
{
public:
    virtual ~IAdsProviderBase() = default;

    /// The network's name, the provider's key ("admob").
    virtual std::string Source() const = 0;
    virtual bool RewardedAdReady() const = 0;
    virtual bool InterstitialAdReady() const = 0;
    /// Weight of the provider in the manager's draw among ready providers.
    virtual float ShowRate() const = 0;
};

/// Called with true before an advertisement is shown and with false after it closed or failed.
using MuteAudioAction = std::function<void(bool)>;

/// One advertising network: initialises its SDK, owns a rewarded and an interstitial unit, loads and
/// shows them. Main thread only.
class IAdsProvider : public virtual IAdsProviderBase
{
public:
    virtual const MuteAudioAction& MuteAudio() const = 0;
    virtual void SetMuteAudio(MuteAudioAction muteAudio) = 0;
    /// True once the SDK has initialised and both units have been set up.
    virtual bool Initialized() const = 0;
    /// Stores the values (`adsData` is copied) and starts the SDK's initialisation; the provider
    /// becomes Initialized later.
    virtual void Init(bool testMode, float showRate, const AdsData& adsData) = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void LoadInterstitialAd() = 0;
    /// With `showAds` false nothing happens and no callback is ever called; `forced` is not used.
    virtual void ShowRewardedAd(AdAction onShown, AdAction onClicked, AdAction onReward, AdAction onClosed,
                                AdAction onFailedToShow, bool showAds, bool forced) = 0;
    virtual void ShowInterstitialAd(AdAction onShown, AdAction onClicked, AdAction onClosed,
                                    AdAction onFailedToShow, bool showAds, bool forced) = 0;
};

/// Binding key of the AdMob provider.
class IAdMobAdsProvider : public virtual IAdsProvider
{
};

} // namespace framework
