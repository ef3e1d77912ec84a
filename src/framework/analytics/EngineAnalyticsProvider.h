#pragma once

#include "framework/analytics/AnalyticsProviderBase.h"

namespace framework
{

/// Sends analytics events to the engine vendor's analytics service, once its online services are
/// initialised: through the legacy custom-event call, then the custom-data call (whose error is
/// logged). "session_start" is not sent; ids are unchanged. Main thread only.
class EngineAnalyticsProvider final : public AnalyticsProviderBase, public IEngineAnalyticsProvider
{
protected:
    void SendAnalyticCore(const std::string& analyticId,
                          const std::optional<AnalyticsEventData>& eventData) override;
};

} // namespace framework
