#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::firebase
{

/// One typed event parameter: an integer, a floating-point number or a string.
struct Parameter
{
    using Value = std::variant<std::int64_t, double, std::string>;

    Parameter(std::string name, std::int64_t value) : name(std::move(name)), value(value) {}
    Parameter(std::string name, double value) : name(std::move(name)), value(value) {}
    Parameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}

    std::string name;
    Value value;
};

/// The SDK's analytics: the collection switch, user properties and events. Events are recorded as
/// JSON lines (kind "event", "name", "parameters") in <data>/analytics/firebase-events.jsonl while
/// collection is on. Names follow the SDK's rules (1 to 40 letters, digits and underscores,
/// starting with a letter, no reserved prefix); a bad name is refused with a warning, as the SDK
/// does. Thread-safe.
class FirebaseAnalytics
{
public:
    FirebaseAnalytics() = delete;

    static constexpr std::string_view k_eventLevelStart = "level_start";
    static constexpr std::string_view k_eventLevelEnd = "level_end";
    static constexpr std::string_view k_parameterLevel = "level";
    static constexpr std::string_view k_parameterIndex = "index";
    static constexpr std::string_view k_userPropertySignUpMethod = "sign_up_method";
    static constexpr std::size_t k_maximumNameLength = 40;
    static constexpr std::size_t k_maximumParameters = 25;
    static constexpr std::size_t k_maximumStringLength = 100;

    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
    /// Absent `value` clears the property.
    static void SetUserProperty(std::string_view name, std::optional<std::string> value);
    static std::optional<std::string> UserProperty(std::string_view name);

    /// Records an event without parameters.
    static void LogEvent(std::string_view name);
    /// Records an event with its parameters (possibly none); string values longer than
    /// k_maximumStringLength are cut, parameters beyond k_maximumParameters dropped.
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);

    /// Events recorded since the last FirebaseApp::Configure(), oldest first (for tests).
    static std::vector<nlohmann::json> LoggedEvents();
    /// The events file; empty when no data folder was configured.
    static std::filesystem::path EventsPath();

    /// True for a name the SDK accepts.
    static bool IsValidName(std::string_view name);
};

} // namespace platform::firebase
