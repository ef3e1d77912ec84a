#pragma once

#include "framework/ads/AdEventFlags.h"
#include "framework/ads/AdUnitInterfaces.h"
#include "framework/runtime/TickInterfaces.h"

#include <memory>
#include <string>
#include <string_view>

namespace framework
{

struct GlobalGameSettings;
class ICommonTicker;

/// Common part of the ad units. The SDK raises its events on any thread; its handlers only record
/// them in the shared AdEventFlags. The callbacks of the game run on the main thread in UpdateTick
/// (the unit is registered with the common ticker by Init), in a fixed order whatever order the
/// events came in: shown, clicked, reward, closed, failed to show, then the delayed reload. Closing
/// and failing to show reload at once; a failed load is retried after GlobalGameSettings::adsLoadDelay.
class AdBase : public virtual IAdBase, public IUpdateTick
{
public:
    static constexpr std::string_view AdTypeRewarded = "Rewarded";
    static constexpr std::string_view AdTypeInterstitial = "Interstitial";

    /// Leaves the common ticker.
    ~AdBase() override;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    /// The network's name ("admob") and the unit's kind (AdTypeRewarded or AdTypeInterstitial).
    virtual std::string_view AdSource() const = 0;
    virtual std::string_view AdType() const = 0;

    bool Skippable() const override { return m_Skippable; }
    void SetSkippable(bool skippable) override { m_Skippable = skippable; }
    /// Stores `unitId`, registers with the common ticker (once, however often it is called), then LoadAd().
    void Init(std::string appId, std::string unitId) override;
    /// Handles the recorded events; called by the common ticker every unpaused frame.
    void UpdateTick() override;

    const std::string& GetUnitId() const { return UnitId; }
    /// Seconds counted towards the delayed reload.
    float LoadAdDelayTimer() const { return m_LoadAdDelayTimer; }
    /// The flags the SDK's handlers write; for those handlers and for tests.
    const std::shared_ptr<AdEventFlags>& Flags() const { return m_flags; }

protected:
    AdBase(const GlobalGameSettings& settings, ICommonTicker& commonTicker);

    /// Asks the SDK to show the loaded ad, or starts LoadAd() when none is loaded. The callbacks are
    /// already stored.
    virtual void ShowCore() = 0;
    /// "<AdSource>: <AdType>", the start of the unit's log lines.
    std::string LogPrefix() const;

    AdAction OnShown;
    AdAction OnClosed;
    AdAction OnClicked;
    AdAction OnFailedToShow;
    AdAction OnReward;
    std::string UnitId;

private:
    float m_LoadAdDelayTimer = 0.0f;
    std::shared_ptr<AdEventFlags> m_flags = std::make_shared<AdEventFlags>();
    const GlobalGameSettings& m_GlobalGameSettings;
    ICommonTicker& m_CommonTicker;
    bool m_Skippable = false;
    bool m_registered = false;
};

/// A rewarded unit: ShowAd stores the five callbacks, replacing those of an earlier show.
class RewardedAdBase : public AdBase, public virtual IRewardedAdBase
{
public:
    void ShowAd(AdAction onShown, AdAction onClicked, AdAction onReward, AdAction onClosed,
                AdAction onFailedToShow) override;

protected:
    using AdBase::AdBase;
};

/// An interstitial unit: ShowAd stores the four callbacks, replacing those of an earlier show.
class InterstitialAdBase : public AdBase, public virtual IInterstitialAdBase
{
public:
    void ShowAd(AdAction onShown, AdAction onClicked, AdAction onClosed, AdAction onFailedToShow) override;

protected:
    using AdBase::AdBase;
};

} // namespace framework
