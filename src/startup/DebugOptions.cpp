/*
 * Offers two console switches that behave like push buttons: setting one to true requests an
 * advertisement, and it still reads false afterwards. CreateCurrent owns the instance through a
 * static pointer, while the console's callbacks refer to it by raw pointer. The ads manager is a
 * separate static that ResetCurrent leaves in place.
 */
#include "startup/DebugOptions.h"

#include "base/Dbg.h"
#include "engine/console/DebugConsole.h"
#include "framework/ads/IAdsManager.h"

namespace framework
{

DebugOptions& DebugOptions::CreateCurrent(engine::DebugConsole& console)
{
    s_current = std::make_unique<DebugOptions>();
    // The callbacks below capture this raw pointer, which is valid only until s_current is reset
    // or replaced.
    DebugOptions* options = s_current.get();
    console.RegisterOptions(
        k_consoleName,
        {
            engine::BoolOption{"Show_Rewarded_Ad", [options] { return options->Show_Rewarded_Ad(); },
                               [options](bool v)
                               {
                                   options->SetShow_Rewarded_Ad(v);
                               }},
            engine::BoolOption{"Show_Interstitial_Ad", [options] { return options->Show_Interstitial_Ad(); },
                               [options](bool v)
                               {
                                   options->SetShow_Interstitial_Ad(v);
                               }},
        });
    return *s_current;
}

void DebugOptions::ResetCurrent(engine::DebugConsole* console)
{
    // Unregistering comes first because the callbacks point into the instance freed below. With a
    // null console only the instance is dropped.
    if (console)
    {
        console->UnregisterOptions(k_consoleName);
    }
    s_current.reset();
}

void DebugOptions::SetShow_Rewarded_Ad(bool value)
{
    // Switching off asks for nothing, since no on state is stored.
    if (!value)
    {
        return;
    }
    // Null until StartSequence hands the manager over; a request before that is dropped with a
    // warning, not queued.
    if (!s_adsManager)
    {
        Dbg::LogWarning("DebugOptions: no ads manager yet; the start-up sequence hands it over");
        return;
    }
    s_adsManager->ShowRewardedAd(
        {}, [] { Dbg::Log("Rewarded ad was shown."); }, {}, {}, [] { Dbg::Log("Rewarded ad was closed."); },
        {}, {}, true);
}

void DebugOptions::SetShow_Interstitial_Ad(bool value)
{
    if (!value)
    {
        return;
    }
    if (!s_adsManager)
    {
        Dbg::LogWarning("DebugOptions: no ads manager yet; the start-up sequence hands it over");
        return;
    }
    s_adsManager->ShowInterstitialAd(
        {}, [] { Dbg::Log("Interstitial ad was shown."); }, {},
        [] { Dbg::Log("Interstitial ad was closed."); }, {}, {}, true);
}

} // namespace framework
