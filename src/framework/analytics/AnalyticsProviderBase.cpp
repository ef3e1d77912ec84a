/*
 * Rebuilds each event with mapped ids before the provider sees it: the two virtual lookups
 * translate the event id and the parameter ids, and SendAnalyticCore gets the result. Absent
 * parameters stay absent.
 */
#include "framework/analytics/AnalyticsProviderBase.h"

#include <stdexcept>

namespace framework
{

void AnalyticsProviderBase::SendAnalytic(const std::string& analyticId,
                                         const std::optional<AnalyticsEventData>& eventData)
{
    const std::string id = GetRealAnalyticId(analyticId);
    std::optional<AnalyticsEventData> data;
    if (eventData)
    {
        data.emplace();
        for (const auto& [key, value] : *eventData)
        {
            const std::string realKey = GetRealParameterId(key);
            // emplace keeps the first entry and reports false for a repeated key, so a clash
            // throws before anything is sent.
            if (!data->emplace(realKey, value).second)
            {
                throw std::invalid_argument("analytics event \"" + analyticId +
                                            "\": two parameters map to \"" + realKey +
                                            "\"; send only one of them");
            }
        }
    }
    SendAnalyticCore(id, data);
}

} // namespace framework
