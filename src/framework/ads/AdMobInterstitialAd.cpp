/*
 * Keeps one interstitial in a slot shared with the load callback and shows it from there.
 */
#include "framework/ads/AdMobInterstitialAd.h"

namespace framework
{

AdMobInterstitialAd::AdMobInterstitialAd(const GlobalGameSettings& settings, ICommonTicker& commonTicker,
                                         platform::AdMobSdk& sdk)
    : InterstitialAdBase(settings, commonTicker), m_sdk(sdk)
{
}

bool AdMobInterstitialAd::Ready() const
{
    // The local pointer keeps the ad alive through the check even if a finished load replaces it
    // in the slot.
    const std::shared_ptr<platform::InterstitialAd> ad = m_InterstitialAd->Get();
    return ad && ad->CanShowAd();
}

void AdMobInterstitialAd::LoadAd()
{
    m_sdk.LoadInterstitialAd(
        UnitId, platform::AdRequest{},
        AdMobEvents::LoadCompletion<platform::InterstitialAd>(Flags(), m_InterstitialAd, LogPrefix(),
                                                              std::string(AdType()), RevenueLabels::Plain));
}

void AdMobInterstitialAd::ShowCore()
{
    const std::shared_ptr<platform::InterstitialAd> ad = m_InterstitialAd->Get();
    // With nothing loaded this call only starts a load; the show is not repeated when that ends.
    if (!ad)
    {
        LoadAd();
        return;
    }
    ad->Show();
}

} // namespace framework
