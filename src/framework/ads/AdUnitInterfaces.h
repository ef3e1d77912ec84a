#pragma once

#include <functional>
#include <string>

namespace framework
{

/// A caller's callback of an advertisement outcome; empty means absent. Runs at most once.
using AdAction = std::function<void()>;

/// One loadable, showable full-screen advertisement unit of one network. Main thread only.
class IAdBase
{
public:
    virtual ~IAdBase() = default;

    /// Stored; nothing reads it.
    virtual bool Skippable() const = 0;
    virtual void SetSkippable(bool skippable) = 0;
    /// True when an advertisement is loaded and the SDK says it can be shown.
    virtual bool Ready() const = 0;
    /// Stores the unit id (the application id is not used), starts ticking and starts the first load.
    virtual void Init(std::string appId, std::string unitId) = 0;
    /// Asks the SDK for an advertisement; the result arrives later.
    virtual void LoadAd() = 0;
};

/// A rewarded unit. Callbacks run on the main thread in the unit's tick after the SDK's event.
class IRewardedAdBase : public virtual IAdBase
{
public:
    virtual void ShowAd(AdAction onShown, AdAction onClicked, AdAction onReward, AdAction onClosed,
                        AdAction onFailedToShow) = 0;
};

/// An interstitial unit. Callbacks run on the main thread in the unit's tick after the SDK's event.
class IInterstitialAdBase : public virtual IAdBase
{
public:
    virtual void ShowAd(AdAction onShown, AdAction onClicked, AdAction onClosed, AdAction onFailedToShow) = 0;
};

/// Binding key of the AdMob rewarded unit.
class IAdMobRewardedAd : public virtual IRewardedAdBase
{
};

/// Binding key of the AdMob interstitial unit.
class IAdMobInterstitialAd : public virtual IInterstitialAdBase
{
};

} // namespace framework
