#pragma once

#include "base/IInit.h"
#include "framework/ads/AdUnitInterfaces.h"

#include <string_view>

namespace framework
{

/// The game's one entry point to full-screen advertisements. Main thread only. Callbacks are
/// optional, run on the main thread and at most once each.
class IAdsManager : public virtual IInit
{
public:
    /// True when a registered provider that has initialised has a rewarded ad ready.
    virtual bool RewardedAdReady() const = 0;
    virtual bool InterstitialAdReady() const = 0;
    /// The persisted switch: false once the player turned ads off.
    virtual bool ShowAds() const = 0;
    /// Stores the switch to the save file at once.
    virtual void SetShowAds(bool showAds) = 0;
    /// Shows a rewarded ad of `adsNetwork` (any network when empty). Nothing ready: logs a warning,
    /// asks idle providers to load, and calls none of the callbacks. `forced` has no effect.
    virtual void ShowRewardedAd(AdAction onBeforeShown, AdAction onShown, AdAction onClicked,
                                AdAction onReward, AdAction onClosed, AdAction onFailedToShow,
                                std::string_view adsNetwork = {}, bool forced = false) = 0;
    virtual void ShowInterstitialAd(AdAction onBeforeShown, AdAction onShown, AdAction onClicked,
                                    AdAction onClosed, AdAction onFailedToShow,
                                    std::string_view adsNetwork = {}, bool forced = false) = 0;
};

} // namespace framework
