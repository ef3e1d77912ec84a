/*
 * Connects the analytics SDK in two independent steps. Init starts a routine that waits for the
 * initialiser and then switches collection on, while SendAnalyticCore checks the initialiser again
 * for each event and drops what comes too early. Event and parameter ids are mapped by the base
 * class through the two overrides here, before SendAnalyticCore runs.
 */
#include "framework/analytics/FirebaseAnalyticsProvider.h"

#include "base/Dbg.h"
#include "framework/analytics/AnalyticIds.h"
#include "framework/runtime/Cor.h"
#include "platform/firebase/FirebaseAnalytics.h"

#include <limits>

namespace framework
{

using platform::firebase::DependencyStatus;
using platform::firebase::FirebaseAnalytics;

void FirebaseAnalyticsProvider::Init()
{
    Cor::Run(InitializationRoutine());
    InitBase::Init();
}

engine::Routine FirebaseAnalyticsProvider::InitializationRoutine()
{
    // The wait has to come before the status is read, because the status reads Available until the
    // dependency check has answered.
    while (!m_FirebaseInitializer.Initialized())
    {
        co_yield engine::WaitNextFrame{};
    }
    const DependencyStatus status = m_FirebaseInitializer.DependencyStatus();
    if (status != DependencyStatus::Available)
    {
        Dbg::LogError(std::string("Failed to initialize Firebase Analytics,") +
                      " dependency status: " + std::string(platform::firebase::DependencyStatusName(status)));
        co_return;
    }
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(true);
    FirebaseAnalytics::SetUserProperty(FirebaseAnalytics::k_userPropertySignUpMethod,
                                       std::string(k_signUpMethod));
}

std::string FirebaseAnalyticsProvider::GetRealAnalyticId(const std::string& analyticId) const
{
    if (analyticId == AnalyticIds::LevelStarted)
    {
        return std::string(FirebaseAnalytics::k_eventLevelStart);
    }
    if (analyticId == AnalyticIds::LevelFinished)
    {
        return std::string(FirebaseAnalytics::k_eventLevelEnd);
    }
    return analyticId;
}

// If an event carries both the level index and a parameter already named k_parameterLevel, both
// end up with the same id and the base class throws.
std::string FirebaseAnalyticsProvider::GetRealParameterId(const std::string& parameterId) const
{
    if (parameterId == AnalyticIds::ParameterLevelIndex)
    {
        return std::string(FirebaseAnalytics::k_parameterLevel);
    }
    if (parameterId == AnalyticIds::Parameter1ForTestAnalytic)
    {
        return std::string(FirebaseAnalytics::k_parameterIndex);
    }
    return parameterId;
}

void FirebaseAnalyticsProvider::SendAnalyticCore(const std::string& analyticId,
                                                 const std::optional<AnalyticsEventData>& eventData)
{
    // Testing the status alone would let early events through, since it starts as Available; the
    // application object is null until the check has succeeded, and that holds them back.
    if (analyticId == AnalyticIds::SessionStart ||
        m_FirebaseInitializer.DependencyStatus() != DependencyStatus::Available ||
        !m_FirebaseInitializer.FirebaseApp())
    {
        return;
    }
    if (!eventData)
    {
        FirebaseAnalytics::LogEvent(analyticId);
        return;
    }
    std::vector<platform::firebase::Parameter> parameters;
    for (const auto& [key, value] : *eventData)
    {
        // is_number_integer() is also true for unsigned values, so this test must come first.
        if (value.is_number_unsigned())
        {
            const auto number = value.get<unsigned long long>();
            // SDK integers are signed 64-bit: 9223372036854775807 is passed on,
            // 9223372036854775808 is dropped.
            if (number <= static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()))
            {
                parameters.emplace_back(key, static_cast<std::int64_t>(number));
            }
        }
        else if (value.is_number_integer())
        {
            parameters.emplace_back(key, value.get<std::int64_t>());
        }
        else if (value.is_number_float())
        {
            parameters.emplace_back(key, value.get<double>());
        }
        else if (value.is_string())
        {
            parameters.emplace_back(key, value.get<std::string>());
        }
        // Booleans, null, arrays and objects have no SDK parameter type: dropped.
    }
    // The event is logged even when every parameter was dropped.
    FirebaseAnalytics::LogEvent(analyticId, parameters);
}

} // namespace framework
