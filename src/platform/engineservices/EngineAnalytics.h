#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace platform::engineservices
{

/// Answer of the legacy custom-event call.
enum class AnalyticsResult
{
    Ok,
    NotInitialized,
    InvalidData,
};

/// Stand-in of the engine vendor's analytics service. Both calls are recorded as JSON lines
/// ("call", "name", "parameters") in <data>/analytics/engine-events.jsonl. Thread-safe.
class EngineAnalytics
{
public:
    EngineAnalytics() = delete;

    /// The legacy custom-event call. `parameters` must be an object of simple values (numbers,
    /// strings, booleans, null); otherwise InvalidData and nothing is recorded. Before the services
    /// are initialised: NotInitialized.
    static AnalyticsResult CustomEvent(std::string_view name, const nlohmann::json& parameters);
    /// The custom-data call. Throws EngineServicesError when the services are not initialised,
    /// when `parameters` is not an object, or for the configured share of failed calls.
    static void CustomData(std::string_view name, const nlohmann::json& parameters);

    /// Calls recorded since the last EngineServices::Configure(), oldest first (for tests).
    static std::vector<nlohmann::json> RecordedCalls();
    static std::filesystem::path RecordPath();
};

} // namespace platform::engineservices
