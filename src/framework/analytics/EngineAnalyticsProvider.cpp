/*
 * Forwards one event to the engine vendor's service through two calls that share the same JSON
 * object. The service state is read for each event and nothing is queued, so an event that arrives
 * before initialisation is dropped.
 */
#include "framework/analytics/EngineAnalyticsProvider.h"

#include "base/Dbg.h"
#include "framework/analytics/AnalyticIds.h"
#include "platform/engineservices/EngineAnalytics.h"
#include "platform/engineservices/EngineServices.h"

#include <exception>

namespace framework
{

using platform::engineservices::EngineAnalytics;
using platform::engineservices::EngineServices;
using platform::engineservices::ServicesInitializationState;

void EngineAnalyticsProvider::SendAnalyticCore(const std::string& analyticId,
                                               const std::optional<AnalyticsEventData>& eventData)
{
    if (analyticId == AnalyticIds::SessionStart ||
        EngineServices::State() != ServicesInitializationState::Initialized)
    {
        return;
    }
    // Starts as an object so that an event without parameters sends {} and not null.
    nlohmann::json parameters = nlohmann::json::object();
    if (eventData)
    {
        for (const auto& [key, value] : *eventData)
        {
            parameters[key] = value;
        }
    }
    EngineAnalytics::CustomEvent(analyticId, parameters);
    // The custom event has already been handed over here, so a failure of the second call is only
    // logged.
    try
    {
        EngineAnalytics::CustomData(analyticId, parameters);
    }
    catch (const std::exception& error)
    {
        Dbg::LogError(error.what());
    }
}

} // namespace framework
