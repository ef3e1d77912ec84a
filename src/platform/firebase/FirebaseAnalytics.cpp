/*
 * Checks event and user-property names, keeps the collection switch and the user properties, and
 * appends accepted events as JSON records. Both LogEvent overloads validate first and then go
 * through Record, which applies the collection switch and the simulated loss before it writes. The
 * switch, the properties, the random generator and the pointer to the events file live in the
 * process-wide FirebaseState, which FirebaseApp::Configure resets, so they are read and written
 * under its mutex.
 */
#include "platform/firebase/FirebaseAnalytics.h"

#include "engine/log/Logger.h"
#include "platform/firebase/FirebaseState.h"

#include <array>
#include <cctype>

namespace platform::firebase
{

namespace
{
constexpr std::array<std::string_view, 3> k_reservedPrefixes = {"firebase_", "google_", "ga_"};

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, "FIRB", message);
}

nlohmann::json ToJson(const Parameter::Value& value)
{
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

/// Appends the event while collection is on, unless the configured loss rate drops it.
void Record(std::string_view name, std::optional<nlohmann::json> parameters)
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::shared_ptr<JsonLinesFile> events;
    {
        std::lock_guard lock(state.mutex);
        if (!state.collectionEnabled)
        {
            return;
        }
        // A rate of 0 skips the draw, so the generator does not advance. Draws lie in [0, 1): with
        // a rate of 0.25 a draw of 0.1 drops the event and one of 0.25 keeps it.
        if (state.settings.eventLossRate > 0.0 &&
            std::uniform_real_distribution<double>(0.0, 1.0)(state.random) < state.settings.eventLossRate)
        {
            Warn("event \"" + std::string(name) + "\" lost on the way (simulated)");
            return;
        }
        // Holding a shared pointer lets the append run after the mutex is released, and keeps the
        // file object alive if Configure puts a new one in state.events meanwhile.
        events = state.events;
    }
    nlohmann::json record = {{"kind", "event"}, {"name", name}};
    // The overload without parameters leaves the key out, while an empty vector arrives here as an
    // empty object and is written as such.
    if (parameters)
    {
        record["parameters"] = std::move(*parameters);
    }
    events->Append(std::move(record));
}
} // namespace

bool FirebaseAnalytics::IsValidName(std::string_view name)
{
    // The cast matters because isalpha is undefined for negative char values, which bytes above
    // 127 can be.
    if (name.empty() || name.size() > k_maximumNameLength ||
        !std::isalpha(static_cast<unsigned char>(name[0])))
    {
        return false;
    }
    for (char c : name)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
        {
            return false;
        }
    }
    // The comparison is case-sensitive and includes the underscore: "ga_x" is refused, "game_x"
    // and "GA_x" pass.
    for (std::string_view prefix : k_reservedPrefixes)
    {
        if (name.starts_with(prefix))
        {
            return false;
        }
    }
    return true;
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    state.collectionEnabled = enabled;
}

bool FirebaseAnalytics::AnalyticsCollectionEnabled()
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    return state.collectionEnabled;
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::optional<std::string> value)
{
    if (!IsValidName(name))
    {
        Warn("user property name \"" + std::string(name) + "\" refused: use 1 to 40 letters, digits or '_'");
        return;
    }
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    if (value)
    {
        state.userProperties.insert_or_assign(std::string(name), std::move(*value));
    }
    else if (auto found = state.userProperties.find(name); found != state.userProperties.end())
    {
        state.userProperties.erase(found);
    }
}

std::optional<std::string> FirebaseAnalytics::UserProperty(std::string_view name)
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    auto found = state.userProperties.find(name);
    if (found == state.userProperties.end())
    {
        return std::nullopt;
    }
    return found->second;
}

void FirebaseAnalytics::LogEvent(std::string_view name)
{
    if (!IsValidName(name))
    {
        Warn("event name \"" + std::string(name) + "\" refused: use 1 to 40 letters, digits or '_'");
        return;
    }
    Record(name, std::nullopt);
}

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters)
{
    if (!IsValidName(name))
    {
        Warn("event name \"" + std::string(name) + "\" refused: use 1 to 40 letters, digits or '_'");
        return;
    }
    nlohmann::json values = nlohmann::json::object();
    for (const Parameter& parameter : parameters)
    {
        // The size counts distinct accepted names: refused ones take no room and a repeated name
        // overwrites its earlier value. With 25 stored, the next entry ends the loop, whatever its
        // name, with one warning for all that remain.
        if (values.size() == k_maximumParameters)
        {
            Warn("event \"" + std::string(name) + "\": parameters beyond 25 dropped");
            break;
        }
        if (!IsValidName(parameter.name))
        {
            Warn("event \"" + std::string(name) + "\": parameter name \"" + parameter.name + "\" refused");
            continue;
        }
        nlohmann::json value = ToJson(parameter.value);
        // Numbers pass unchanged; a string of 130 bytes keeps its first 100.
        if (value.is_string() && value.get_ref<const std::string&>().size() > k_maximumStringLength)
        {
            value = value.get<std::string>().substr(0, k_maximumStringLength);
        }
        values[parameter.name] = std::move(value);
    }
    Record(name, std::move(values));
}

std::vector<nlohmann::json> FirebaseAnalytics::LoggedEvents()
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::shared_ptr<JsonLinesFile> events;
    {
        std::lock_guard lock(state.mutex);
        events = state.events;
    }
    return events->Records();
}

std::filesystem::path FirebaseAnalytics::EventsPath()
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    return state.events->Path();
}

} // namespace platform::firebase
