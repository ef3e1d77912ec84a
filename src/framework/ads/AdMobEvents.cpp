/*
 * Turns the SDK's ad events into log lines and flags, without calling into the game from the SDK's
 * thread.
 */
#include "framework/ads/AdMobEvents.h"

#include "base/EnumName.h"

namespace framework
{

std::string AdMobEvents::ErrorReport(const platform::AdError& error)
{
    std::string report = "Code: " + std::to_string(error.Code()) + "\nMessage: " + error.Message() +
                         "\nDomain: " + error.Domain();
    // Only a load error carries response information, so the dynamic type decides whether the
    // fourth line is added; a show error keeps three.
    if (const auto* loadError = dynamic_cast<const platform::LoadAdError*>(&error))
    {
        const platform::ResponseInfo* response = loadError->GetResponseInfo();
        report += "\nResponse: " + (response != nullptr ? response->ToString() : std::string("null"));
    }
    return report;
}

std::string AdMobEvents::RevenueReport(const platform::AdValue& value, RevenueLabels labels)
{
    // With DoubledColon the first line starts "Precision:: ", with Plain "Precision: ".
    const std::string colon = labels == RevenueLabels::DoubledColon ? ":" : "";
    return "Precision" + colon + ": " + std::string(EnumName(value.precision)) + "\nValue" + colon + ": " +
           std::to_string(value.value) + "\nCurrencyCode" + colon + ": " + value.currencyCode;
}

// Each handler captures what it needs by value, the flags as a shared pointer, so it stays usable
// after this call and after the unit is gone.
platform::FullScreenAdEvents AdMobEvents::Handlers(std::shared_ptr<AdEventFlags> flags, std::string prefix,
                                                   std::string adType, RevenueLabels labels)
{
    platform::FullScreenAdEvents events;
    events.onAdFullScreenContentOpened = [flags, prefix]
    {
        Dbg::Log(prefix + " shown");
        flags->m_DoInvokeOnShown.store(true);
    };
    events.onAdFullScreenContentClosed = [flags, prefix]
    {
        Dbg::Log(prefix + " closed");
        flags->m_DoInvokeOnClosed.store(true);
    };
    events.onAdFullScreenContentFailed = [flags, prefix](const platform::AdError& error)
    {
        Dbg::LogWarning(prefix + " show failed");
        Dbg::LogWarning(ErrorReport(error));
        // The reload request is stored before the failure, so a tick that sees the failure flag
        // finds the request recorded as well.
        flags->m_DoLoadAdWithDelay.store(true);
        flags->m_DoInvokeOnFailedToShow.store(true);
    };
    events.onAdClicked = [flags, prefix]
    {
        Dbg::Log(prefix + " clicked");
        flags->m_DoInvokeOnClicked.store(true);
    };
    events.onAdPaid = [flags, prefix, labels](const platform::AdValue& value)
    {
        Dbg::Log(prefix + " reward got");
        Dbg::Log(RevenueReport(value, labels));
        flags->m_DoInvokeOnReward.store(true);
    };
    // An impression is only logged: it has no flag, so the game gets no callback for it.
    events.onAdImpressionRecorded = [adType]
    {
        Dbg::Log("AdMob: " + adType + " record impression");
    };
    return events;
}

} // namespace framework
