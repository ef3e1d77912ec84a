#pragma once

#include "base/InitBase.h"
#include "framework/analytics/IAnalyticsProvider.h"

namespace framework
{

/// Common part of the providers: maps the event id and each parameter id to the service's own
/// ids, then hands the event to SendAnalyticCore.
class AnalyticsProviderBase : public InitBase, public virtual IAnalyticsProvider
{
public:
    /// Throws std::invalid_argument when two parameter ids map to the same id of the service.
    void SendAnalytic(const std::string& analyticId,
                      const std::optional<AnalyticsEventData>& eventData) override;

protected:
    /// Sends the mapped event; the provider decides whether it can.
    virtual void SendAnalyticCore(const std::string& analyticId,
                                  const std::optional<AnalyticsEventData>& eventData) = 0;
    /// The service's id for `analyticId`; unchanged by default.
    virtual std::string GetRealAnalyticId(const std::string& analyticId) const { return analyticId; }
    /// The service's id for `parameterId`; unchanged by default.
    virtual std::string GetRealParameterId(const std::string& parameterId) const { return parameterId; }
};

} // namespace framework
