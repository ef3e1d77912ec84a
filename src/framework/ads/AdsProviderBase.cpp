/*
 * Stores a provider's configuration and takes it from there to a working state. Init hands a
 * completion to the derived class's InitConfigs, and that completion sets up the rewarded unit,
 * then the interstitial one. The id getters look in the stored data, so Init must come before
 * them. Shows pass the advertisement switch here before they reach the derived Core methods.
 */
#include "framework/ads/AdsProviderBase.h"

#include "base/Dbg.h"

#include <exception>
#include <utility>

namespace framework
{

// Android compilers define __linux__ too, so Android is tested first; in the other order an
// Android build would look up the "linux" ids.
std::string AdsProviderBase::PlatformOsName()
{
#if defined(__ANDROID__)
    return "android";
#elif defined(__linux__)
    return "linux";
#elif defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "unknown";
#endif
}

AdsProviderBase::AdsProviderBase(std::string osName) : m_osName(std::move(osName)) {}

void AdsProviderBase::Init(bool testMode, float showRate, const AdsData& adsData)
{
    // Stored before InitConfigs, because the completion reads the ids from these values.
    m_TestMode = testMode;
    m_AdsData = adsData;
    m_ShowRate = showRate;
    InitConfigs(
        [this, alive = std::weak_ptr<bool>(m_alive)]
        {
            // Checked before any member is touched, since `this` may already be gone.
            if (alive.expired())
            {
                return;
            }
            try
            {
                InitRewardedAd();
                InitInterstitialAd();
                // Set last, so a throw from either unit's set-up leaves it false.
                m_Initialized.store(true);
            }
            catch (const std::exception& error)
            {
                Dbg::LogError(Source() + " advertising provider stays uninitialised: " + error.what());
            }
        });
}

std::string AdsProviderBase::AppId() const
{
    return m_AdsData.RequireId(Source(), m_osName, AdsData::k_typeAppId);
}

std::string AdsProviderBase::InterstitialUnitId() const
{
    return m_AdsData.RequireId(Source(), m_osName, AdsData::k_typeInterstitial);
}

std::string AdsProviderBase::RewardedUnitId() const
{
    return m_AdsData.RequireId(Source(), m_osName, AdsData::k_typeReward);
}

void AdsProviderBase::ShowRewardedAd(AdAction onShown, AdAction onClicked, AdAction onReward,
                                     AdAction onClosed, AdAction onFailedToShow, bool showAds, bool)
{
    if (!showAds)
    {
        return;
    }
    ShowRewardedAdCore(std::move(onShown), std::move(onClicked), std::move(onReward), std::move(onClosed),
                       std::move(onFailedToShow));
}

void AdsProviderBase::ShowInterstitialAd(AdAction onShown, AdAction onClicked, AdAction onClosed,
                                         AdAction onFailedToShow, bool showAds, bool)
{
    if (!showAds)
    {
        return;
    }
    ShowInterstitialAdCore(std::move(onShown), std::move(onClicked), std::move(onClosed),
                           std::move(onFailedToShow));
}

} // namespace framework
