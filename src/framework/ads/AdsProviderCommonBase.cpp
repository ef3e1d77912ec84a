/*
 * Connects the provider's set-up, load and show calls to its two ad units and mutes the audio
 * around a show. Set-up marks a unit skippable and passes it the configured ids. A show goes ahead
 * only when its unit is ready: it mutes first, then wraps the closed and failed callbacks so that
 * either one brings the sound back.
 */
#include "framework/ads/AdsProviderCommonBase.h"

#include "framework/ads/AdUnitInterfaces.h"

#include <utility>

namespace framework
{

namespace
{

/// Unmutes (if a mute action was set at show time), then runs the caller's callback.
AdAction UnmuteThen(MuteAudioAction muteAudio, AdAction action)
{
    // Holds its own copy of the mute action, so replacing the provider's action during a show does
    // not change which one unmutes. Unmuting comes first, so a throwing callback cannot keep the
    // sound off.
    return [muteAudio = std::move(muteAudio), action = std::move(action)]
    {
        if (muteAudio)
        {
            muteAudio(false);
        }
        if (action)
        {
            action();
        }
    };
}

} // namespace

AdsProviderCommonBase::AdsProviderCommonBase(IInterstitialAdBase& interstitialAd, IRewardedAdBase& rewardedAd,
                                             std::string osName)
    : AdsProviderBase(std::move(osName)), m_InterstitialAd(&interstitialAd), m_RewardedAd(&rewardedAd)
{
}

bool AdsProviderCommonBase::RewardedAdReady() const
{
    return m_RewardedAd != nullptr && m_RewardedAd->Ready();
}

bool AdsProviderCommonBase::InterstitialAdReady() const
{
    return m_InterstitialAd != nullptr && m_InterstitialAd->Ready();
}

void AdsProviderCommonBase::LoadRewardedAd()
{
    m_RewardedAd->LoadAd();
}

void AdsProviderCommonBase::LoadInterstitialAd()
{
    m_InterstitialAd->LoadAd();
}

void AdsProviderCommonBase::InitRewardedAd()
{
    m_RewardedAd->SetSkippable(true);
    // The application id is read first, so that a configuration lacking both names that one.
    std::string appId = AppId();
    m_RewardedAd->Init(std::move(appId), RewardedUnitId());
}

void AdsProviderCommonBase::InitInterstitialAd()
{
    m_InterstitialAd->SetSkippable(true);
    // A separate statement, because C++ leaves the evaluation order of arguments open and the
    // unit's id could otherwise be looked up first.
    std::string appId = AppId();
    m_InterstitialAd->Init(std::move(appId), InterstitialUnitId());
}

void AdsProviderCommonBase::ShowRewardedAdCore(AdAction onShown, AdAction onClicked, AdAction onReward,
                                               AdAction onClosed, AdAction onFailedToShow)
{
    // Leaves before muting: without a show, no closed or failed callback would come to unmute.
    if (!RewardedAdReady())
    {
        return;
    }
    if (MuteAudio())
    {
        MuteAudio()(true);
    }
    m_RewardedAd->ShowAd(std::move(onShown), std::move(onClicked), std::move(onReward),
                         UnmuteThen(MuteAudio(), std::move(onClosed)),
                         UnmuteThen(MuteAudio(), std::move(onFailedToShow)));
}

void AdsProviderCommonBase::ShowInterstitialAdCore(AdAction onShown, AdAction onClicked, AdAction onClosed,
                                                   AdAction onFailedToShow)
{
    if (!InterstitialAdReady())
    {
        return;
    }
    // Muted before ShowAd; a failure reported from inside that call would otherwise unmute first
    // and leave the audio muted.
    if (MuteAudio())
    {
        MuteAudio()(true);
    }
    m_InterstitialAd->ShowAd(std::move(onShown), std::move(onClicked),
                             UnmuteThen(MuteAudio(), std::move(onClosed)),
                             UnmuteThen(MuteAudio(), std::move(onFailedToShow)));
}

} // namespace framework
