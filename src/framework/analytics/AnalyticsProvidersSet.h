/*
 * Gathers the three injected providers behind one list of base-class pointers, so the code that
 * fans events out needs no knowledge of the concrete services. Nothing is created or owned here.
 */
#pragma once

#include "engine/di/Inject.h"
#include "framework/analytics/IAnalyticsProvidersSet.h"

namespace framework
{

/// The three providers, in the order engine service, own server, SDK.
class AnalyticsProvidersSet final : public IAnalyticsProvidersSet
{
public:
    using InjectConstructor =
        engine::di::Ctor<IEngineAnalyticsProvider&, IMyOwnAnalyticsProvider&, IFirebaseAnalyticsProvider&>;

    /// The providers must outlive the set.
    AnalyticsProvidersSet(IEngineAnalyticsProvider& engine, IMyOwnAnalyticsProvider& myOwn,
                          IFirebaseAnalyticsProvider& firebase)
        : m_EngineAnalyticsProvider(engine), m_MyOwnAnalyticsProvider(myOwn),
          m_FirebaseAnalyticsProvider(firebase)
    {
    }

    std::vector<IAnalyticsProvider*> GetProviders() const override
    {
        // The order of this list is the sending order. The pointers come from references, so
        // callers need no null test.
        return {&m_EngineAnalyticsProvider, &m_MyOwnAnalyticsProvider, &m_FirebaseAnalyticsProvider};
    }

private:
    IEngineAnalyticsProvider& m_EngineAnalyticsProvider;
    IMyOwnAnalyticsProvider& m_MyOwnAnalyticsProvider;
    IFirebaseAnalyticsProvider& m_FirebaseAnalyticsProvider;
};

} // namespace framework
