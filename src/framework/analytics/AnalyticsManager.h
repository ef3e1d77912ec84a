#pragma once

#include "base/InitBase.h"
#include "engine/di/Inject.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/analytics/IAnalyticsProvidersSet.h"
#include "framework/analytics/RemotePropertiesCommon.h"

namespace framework
{

/// Fans every analytics event out to the providers of its set, on the main thread in a later frame
/// (Cor::RunSync), in the order the events were sent; so events may be raised from any thread.
/// RemoteProperties' DebugEnabled switches everything off.
class AnalyticsManager final : public InitBase, public IAnalyticsManager
{
public:
    using InjectConstructor = engine::di::Ctor<IRemotePropertiesCommon&, IAnalyticsProvidersSet&>;

    /// Both must outlive the manager and the frames that follow its calls.
    AnalyticsManager(IRemotePropertiesCommon& remoteProperties, IAnalyticsProvidersSet& providersSet)
        : m_RemoteProperties(remoteProperties), m_ProvidersSet(providersSet)
    {
    }

    /// Queues the providers' Init() for the main thread, then counts as initialised at once.
    void Init() override;
    /// Queues the event for every provider; an empty id is dropped. Any thread.
    void SendAnalytic(const std::string& analyticId,
                      const std::optional<AnalyticsEventData>& eventData) override;

private:
    IRemotePropertiesCommon& m_RemoteProperties;
    IAnalyticsProvidersSet& m_ProvidersSet;
};

/// The manager bound inside the development editor: only the own-server provider, called at once.
class AnalyticsManagerFake final : public InitBase, public IAnalyticsManager
{
public:
    using InjectConstructor = engine::di::Ctor<IMyOwnAnalyticsProvider&>;

    explicit AnalyticsManagerFake(IMyOwnAnalyticsProvider& myOwn) : m_MyOwnAnalyticsProvider(myOwn) {}

    /// Initialises the own-server provider, then itself.
    void Init() override;
    /// Forwards the id alone (no parameters) to the own-server provider, on the calling thread.
    void SendAnalytic(const std::string& analyticId,
                      const std::optional<AnalyticsEventData>& eventData) override;

private:
    IMyOwnAnalyticsProvider& m_MyOwnAnalyticsProvider;
};

} // namespace framework
