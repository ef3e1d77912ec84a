#pragma once

#include "engine/core/Routine.h"
#include "engine/di/Inject.h"
#include "framework/analytics/AnalyticsProviderBase.h"
#include "framework/analytics/IFirebaseInitializer.h"

namespace framework
{

/// Sends analytics events to the crash-and-analytics SDK, once its initialiser reports every
/// dependency available and an application object. "session_start" is not sent. Parameters
/// become typed SDK parameters (integers, floating-point numbers, text); others are dropped.
/// "level_started"/"level_finished" and "level_index"/"test_analytic_parameter_1" map to the
/// SDK's predefined names. Main thread only.
class FirebaseAnalyticsProvider final : public AnalyticsProviderBase, public IFirebaseAnalyticsProvider
{
public:
    static constexpr std::string_view k_signUpMethod = "Google";

    using InjectConstructor = engine::di::Ctor<IFirebaseInitializer&>;

    /// `initializer` must outlive the provider.
    explicit FirebaseAnalyticsProvider(IFirebaseInitializer& initializer) : m_FirebaseInitializer(initializer)
    {
    }

    /// Starts waiting for the SDK's initialiser, then counts as initialised at once. Once the
    /// initialiser is done: switches collection on and sets the sign-up-method property, or logs
    /// the dependency status that stopped it.
    void Init() override;

protected:
    void SendAnalyticCore(const std::string& analyticId,
                          const std::optional<AnalyticsEventData>& eventData) override;
    std::string GetRealAnalyticId(const std::string& analyticId) const override;
    std::string GetRealParameterId(const std::string& parameterId) const override;

private:
    engine::Routine InitializationRoutine();

    IFirebaseInitializer& m_FirebaseInitializer;
};

} // namespace framework
