/*
 * Checks analytics calls against the shared services state and appends the accepted ones to its
 * record file. Both entry points take the state mutex briefly to check initialisation and copy the
 * file pointer, then validate and write without that mutex. CustomEvent reports a refusal through
 * its result, CustomData by throwing. The services must therefore have reached Initialized before
 * either call records anything.
 */
#include "platform/engineservices/EngineAnalytics.h"

#include "platform/engineservices/EngineServicesState.h"

#include <string>

namespace platform::engineservices
{

namespace
{
// An empty object passes; an array or object as a member value does not, because is_structured()
// covers both.
bool IsFlatObject(const nlohmann::json& parameters)
{
    if (!parameters.is_object())
    {
        return false;
    }
    for (const auto& item : parameters.items())
    {
        if (item.value().is_structured() || item.value().is_binary())
        {
            return false;
        }
    }
    return true;
}

nlohmann::json CallRecord(std::string_view call, std::string_view name, const nlohmann::json& parameters)
{
    return {{"call", call}, {"name", name}, {"parameters", parameters}};
}
} // namespace

AnalyticsResult EngineAnalytics::CustomEvent(std::string_view name, const nlohmann::json& parameters)
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::shared_ptr<JsonLinesFile> calls;
    {
        std::lock_guard lock(state.mutex);
        // Checked before the arguments, so bad data sent too early yields NotInitialized, not
        // InvalidData.
        if (state.state != ServicesInitializationState::Initialized)
        {
            return AnalyticsResult::NotInitialized;
        }
        // Configure() may replace the file at any time; this copy keeps the old one alive until
        // the append is done.
        calls = state.calls;
    }
    if (name.empty() || !IsFlatObject(parameters))
    {
        return AnalyticsResult::InvalidData;
    }
    calls->Append(CallRecord("CustomEvent", name, parameters));
    return AnalyticsResult::Ok;
}

void EngineAnalytics::CustomData(std::string_view name, const nlohmann::json& parameters)
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::shared_ptr<JsonLinesFile> calls;
    {
        std::lock_guard lock(state.mutex);
        if (state.state != ServicesInitializationState::Initialized)
        {
            throw EngineServicesError("CustomData(\"" + std::string(name) +
                                      "\"): the online services are not initialised; initialise them first");
        }
        // At a rate of 0 the generator is not advanced. Otherwise the draw lies in [0, 1): with
        // 0.25, a draw of 0.1 throws and 0.6 passes. The generator is shared, so it is drawn from
        // under the lock.
        if (state.settings.customDataFailureRate > 0.0 &&
            std::uniform_real_distribution<double>(0.0, 1.0)(state.random) <
                state.settings.customDataFailureRate)
        {
            throw EngineServicesError("CustomData(\"" + std::string(name) +
                                      "\"): the service refused the data "
                                      "(simulated)");
        }
        calls = state.calls;
    }
    // Only the outer type matters here: unlike CustomEvent, nested objects and arrays are
    // accepted.
    if (!parameters.is_object())
    {
        throw EngineServicesError("CustomData(\"" + std::string(name) +
                                  "\"): the parameters must be an object");
    }
    calls->Append(CallRecord("CustomData", name, parameters));
}

std::vector<nlohmann::json> EngineAnalytics::RecordedCalls()
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::shared_ptr<JsonLinesFile> calls;
    {
        std::lock_guard lock(state.mutex);
        calls = state.calls;
    }
    return calls->Records();
}

std::filesystem::path EngineAnalytics::RecordPath()
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::lock_guard lock(state.mutex);
    // The returned path is copied before the lock is released, so a later Configure() cannot
    // invalidate it.
    return state.calls->Path();
}

} // namespace platform::engineservices
