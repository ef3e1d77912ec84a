/*
 * Passes analytics calls on to the providers, either queued for the main thread or, in the fake
 * manager, directly to a single provider. The debug switch is read when a call is made, not when
 * its queued work runs.
 */
#include "framework/analytics/AnalyticsManager.h"

#include "framework/runtime/Cor.h"

namespace framework
{

void AnalyticsManager::Init()
{
    // A repeated call would queue every provider's Init again.
    if (Initialized())
    {
        return;
    }
    if (!m_RemoteProperties.DebugEnabled())
    {
        Cor::RunSync(
            [this]
            {
                for (IAnalyticsProvider* provider : m_ProvidersSet.GetProviders())
                {
                    provider->Init();
                }
            });
    }
    InitBase::Init();
}

void AnalyticsManager::SendAnalytic(const std::string& analyticId,
                                    const std::optional<AnalyticsEventData>& eventData)
{
    if (analyticId.empty() || m_RemoteProperties.DebugEnabled())
    {
        return;
    }
    // Id and data are captured by value, because the caller's references may be gone when this
    // runs.
    Cor::RunSync(
        [this, analyticId, eventData]
        {
            for (IAnalyticsProvider* provider : m_ProvidersSet.GetProviders())
            {
                provider->SendAnalytic(analyticId, eventData);
            }
        });
}

void AnalyticsManagerFake::Init()
{
    m_MyOwnAnalyticsProvider.Init();
    InitBase::Init();
}

void AnalyticsManagerFake::SendAnalytic(const std::string& analyticId,
                                        const std::optional<AnalyticsEventData>&)
{
    // The event data is dropped here.
    m_MyOwnAnalyticsProvider.SendAnalytic(analyticId, std::nullopt);
}

} // namespace framework
