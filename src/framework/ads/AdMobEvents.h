#pragma once

#include "base/Dbg.h"
#include "framework/ads/AdEventFlags.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/FullScreenAd.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace framework
{

/// How a unit labels the lines of its revenue report: the rewarded unit's labels end in ":" and so
/// carry a doubled colon once joined to their values.
enum class RevenueLabels
{
    Plain,
    DoubledColon,
};

/// The loaded SDK ad of an AdMob unit, shared with the load callback that fills it on the SDK's thread.
template <class Ad> class AdMobAdSlot
{
public:
    std::shared_ptr<Ad> Get() const
    {
        std::lock_guard lock(m_mutex);
        return m_ad;
    }
    void Set(std::shared_ptr<Ad> ad)
    {
        std::lock_guard lock(m_mutex);
        m_ad = std::move(ad);
    }

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<Ad> m_ad;
};

/// The SDK side of the AdMob units: what their load callbacks and event handlers do on the SDK's
/// thread. They touch only the slot, the flags and the log, never the unit itself.
class AdMobEvents
{
public:
    AdMobEvents() = delete;

    /// Lines "Code: ..", "Message: ..", "Domain: .." and, for the load-error kind, "Response: .." (or
    /// "Response: null" when the SDK has no response information).
    static std::string ErrorReport(const platform::AdError& error);
    /// Lines of the precision type, the value and the currency code.
    static std::string RevenueReport(const platform::AdValue& value, RevenueLabels labels);

    /// Handlers that log each event and record it in `flags`. `prefix` is "<source>: <type>".
    static platform::FullScreenAdEvents Handlers(std::shared_ptr<AdEventFlags> flags, std::string prefix,
                                                 std::string adType, RevenueLabels labels);

    /// The completion of a load: a returned ad goes into `slot` with the handlers attached and is
    /// logged as loaded; an error (not logged) asks for the delayed reload.
    template <class Ad>
    static std::function<void(std::shared_ptr<Ad>, const platform::LoadAdError*)>
    LoadCompletion(std::shared_ptr<AdEventFlags> flags, std::shared_ptr<AdMobAdSlot<Ad>> slot,
                   std::string prefix, std::string adType, RevenueLabels labels)
    {
        return
            [flags = std::move(flags), slot = std::move(slot), prefix = std::move(prefix),
             adType = std::move(adType), labels](std::shared_ptr<Ad> ad, const platform::LoadAdError* error)
        {
            if (ad && error == nullptr)
            {
                ad->SetEvents(Handlers(flags, prefix, adType, labels));
                slot->Set(std::move(ad));
                Dbg::Log(prefix + " loaded");
            }
            else
            {
                flags->m_DoLoadAdWithDelay.store(true);
            }
        };
    }
};

} // namespace framework
