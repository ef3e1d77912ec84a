/*
 * Base for ad units that moves SDK events onto the game's tick. Init stores the unit id, registers
 * with the ticker and starts a load; ShowAd stores the callbacks and calls ShowCore. Events arrive
 * as flags, and UpdateTick turns them into callbacks and follow-up loads, so callbacks run from
 * the tick and not from inside the event.
 */
#include "framework/ads/AdBase.h"

#include "base/Dbg.h"
#include "framework/runtime/TickerKinds.h"
#include "framework/settings/GlobalGameSettings.h"

#include <charconv>
#include <utility>

namespace framework
{

namespace
{

/// A float in its shortest decimal form ("12.5", "3").
std::string FloatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminator, so the string is built from the returned end pointer.
    return std::string(buffer, result.ptr);
}

} // namespace

AdBase::AdBase(const GlobalGameSettings& settings, ICommonTicker& commonTicker)
    : m_GlobalGameSettings(settings), m_CommonTicker(commonTicker)
{
}

AdBase::~AdBase()
{
    // The ticker was given this pointer, so it has to be removed before the object is gone.
    if (m_registered)
    {
        m_CommonTicker.Unregister(this);
    }
}

void AdBase::Init(std::string, std::string unitId)
{
    UnitId = std::move(unitId);
    if (m_registered)
    {
        Dbg::LogWarning(LogPrefix() +
                        ": Init called again; the unit ticks once already, only its unit id changed");
    }
    else
    {
        m_CommonTicker.Register(this);
        m_registered = true;
    }
    // Runs on repeated calls too, after UnitId is set, so the load sees the new id.
    LoadAd();
}

std::string AdBase::LogPrefix() const
{
    return std::string(AdSource()) + ": " + std::string(AdType());
}

// Each flag is taken (cleared) before its callback runs: an event the SDK records meanwhile is then
// handled in the next tick instead of being lost, and a callback that starts a new show keeps the
// callbacks it stored.
void AdBase::UpdateTick()
{
    AdEventFlags& flags = *m_flags;
    if (flags.m_DoInvokeOnShown.exchange(false))
    {
        Dbg::Log("Ad shown action, time:" + FloatText(m_CommonTicker.Time()));
        // Moving the callback out means it runs at most once per show, even if the event is
        // recorded again.
        if (AdAction action = std::exchange(OnShown, {}))
        {
            action();
        }
        else
        {
            Dbg::LogWarning("OnShown action is null");
        }
    }
    if (flags.m_DoInvokeOnClicked.exchange(false))
    {
        Dbg::Log("Ad click action, time:" + FloatText(m_CommonTicker.Time()));
        if (AdAction action = std::exchange(OnClicked, {}))
        {
            action();
        }
    }
    // Handled before the close, so when both flags are set in one tick the reward is granted
    // first.
    if (flags.m_DoInvokeOnReward.exchange(false))
    {
        Dbg::Log("Ad reward action");
        if (AdAction action = std::exchange(OnReward, {}))
        {
            action();
        }
    }
    if (flags.m_DoInvokeOnClosed.exchange(false))
    {
        Dbg::Log("Ad close action, time:" + FloatText(m_CommonTicker.Time()));
        if (AdAction action = std::exchange(OnClosed, {}))
        {
            action();
        }
        // The shown ad is used up, so the next one is loaded after the close callback has run,
        // whether or not there was one.
        LoadAd();
    }
    if (flags.m_DoInvokeOnFailedToShow.exchange(false))
    {
        Dbg::Log("Ad failed to show action, time:" + FloatText(m_CommonTicker.Time()));
        if (AdAction action = std::exchange(OnFailedToShow, {}))
        {
            action();
        }
        else
        {
            Dbg::LogWarning("OnFailedToShowShown action is null");
        }
        LoadAd();
    }
    m_LoadAdDelayTimer += m_CommonTicker.DeltaTime();
    if (flags.m_DoLoadAdWithDelay.load() && m_LoadAdDelayTimer >= m_GlobalGameSettings.adsLoadDelay)
    {
        // Cleared before LoadAd, so a delayed retry requested during that call is kept for a later
        // tick.
        flags.m_DoLoadAdWithDelay.store(false);
        m_LoadAdDelayTimer = 0.0f;
        LoadAd();
    }
}

void RewardedAdBase::ShowAd(AdAction onShown, AdAction onClicked, AdAction onReward, AdAction onClosed,
                            AdAction onFailedToShow)
{
    // All callbacks are replaced before ShowCore, so no event of this show can reach one left from
    // an earlier show.
    OnShown = std::move(onShown);
    OnClicked = std::move(onClicked);
    OnReward = std::move(onReward);
    OnClosed = std::move(onClosed);
    OnFailedToShow = std::move(onFailedToShow);
    ShowCore();
}

void InterstitialAdBase::ShowAd(AdAction onShown, AdAction onClicked, AdAction onClosed,
                                AdAction onFailedToShow)
{
    // Interstitials take no reward callback, so OnReward is left untouched.
    OnShown = std::move(onShown);
    OnClicked = std::move(onClicked);
    OnClosed = std::move(onClosed);
    OnFailedToShow = std::move(onFailedToShow);
    ShowCore();
}

} // namespace framework
