/*
 * Reads the global settings from JSON and refuses anything it does not recognise, so that a
 * misspelt field is reported instead of silently ignored. Load turns a file into text and hands it
 * to Parse, which checks the syntax, the top level and the key names before it fetches each value
 * through Field. The file's path travels along as the origin that begins the error messages.
 */
#include "framework/settings/GlobalGameSettings.h"

#include "base/EnumName.h"

#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace framework
{

namespace
{

// The levels that can be chosen by name; one left out here is refused by Parse. The order is also
// that of the names listed in the error message.
constexpr std::array<ELogLevel, 6> k_levels{ELogLevel::Nothing, ELogLevel::Exception, ELogLevel::Error,
                                            ELogLevel::Assert,  ELogLevel::Warning,   ELogLevel::Info};

// Returns a reference into `root`, so the result must not outlive it.
const nlohmann::json& Field(const nlohmann::json& root, const char* name, nlohmann::json::value_t type,
                            const char* typeName, const std::string& origin)
{
    const auto it = root.find(name);
    if (it == root.end())
    {
        throw GlobalGameSettingsError(origin + ": field \"" + name + "\" is missing");
    }
    // number_float stands for any number here: the parser stores 5 as an integer and 5.0 as a
    // float, and both must be accepted. Other types must match exactly.
    const bool numeric = type == nlohmann::json::value_t::number_float;
    if (numeric ? !it->is_number() : it->type() != type)
    {
        throw GlobalGameSettingsError(origin + ": field \"" + name + "\" must be " + typeName + ", found " +
                                      it->type_name());
    }
    return *it;
}

} // namespace

GlobalGameSettings GlobalGameSettings::Load(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw GlobalGameSettingsError(file.string() + ": the settings file cannot be read (missing file?)");
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which Parse then reports as invalid JSON.
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

GlobalGameSettings GlobalGameSettings::Parse(std::string_view json, const std::string& origin)
{
    nlohmann::json root;
    try
    {
        root = nlohmann::json::parse(json);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw GlobalGameSettingsError(origin + ": not valid JSON: " + error.what());
    }
    // An array or a bare value is also valid JSON, so parsing alone does not rule it out.
    if (!root.is_object())
    {
        throw GlobalGameSettingsError(origin + ": the top level must be an object of settings");
    }
    // Must list the same names as the Field calls below: a field read there but absent here would
    // be refused as unknown when present and as missing when not.
    const std::set<std::string> known{"adsLoadDelay", "debugAnyway", "logLevel", "showOnlyRewardedAds"};
    for (const auto& [key, value] : root.items())
    {
        if (!key.starts_with('_') && !known.contains(key))
        {
            throw GlobalGameSettingsError(origin + ": unknown field \"" + key +
                                          "\" (misspelt? notes go in fields starting with \"_\")");
        }
    }

    GlobalGameSettings settings;
    using Type = nlohmann::json::value_t;
    settings.adsLoadDelay =
        Field(root, "adsLoadDelay", Type::number_float, "a number of seconds", origin).get<float>();
    // Infinity would pass the sign test alone, hence the separate test for a finite value.
    if (!std::isfinite(settings.adsLoadDelay) || settings.adsLoadDelay < 0.0f)
    {
        throw GlobalGameSettingsError(origin + ": field \"adsLoadDelay\" must be 0 or more seconds");
    }
    settings.debugAnyway = Field(root, "debugAnyway", Type::boolean, "true or false", origin).get<bool>();
    settings.showOnlyRewardedAds =
        Field(root, "showOnlyRewardedAds", Type::boolean, "true or false", origin).get<bool>();
    const std::string level =
        Field(root, "logLevel", Type::string, "a level name", origin).get<std::string>();
    bool found = false;
    std::string names;
    for (ELogLevel candidate : k_levels)
    {
        // Collected only for the error message. The list is complete whenever it is needed, since
        // the loop runs through all candidates.
        names += (names.empty() ? "" : ", ") + std::string(EnumName(candidate));
        if (EnumName(candidate) == level)
        {
            settings.logLevel = candidate;
            found = true;
        }
    }
    if (!found)
    {
        throw GlobalGameSettingsError(origin + ": field \"logLevel\" has the unknown level \"" + level +
                                      "\"; use one of " + names);
    }
    return settings;
}

} // namespace framework
