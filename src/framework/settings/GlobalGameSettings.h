#pragma once

#include "base/ELogLevel.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework
{

/// A problem with the settings file; the message names the file, the field and the problem.
class GlobalGameSettingsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The global settings record, read once at start-up from "configs/global_game_settings.json" and
/// bound as a single instance. Defaults are those of the shipped file.
struct GlobalGameSettings
{
    static constexpr std::string_view k_resourcePath = "configs/global_game_settings.json";

    /// Seconds an ad unit waits before retrying a failed load.
    float adsLoadDelay = 5.0f;
    /// Carried; nothing reads it.
    bool debugAnyway = false;
    /// Carried; nothing reads it (the logger starts at Info).
    ELogLevel logLevel = ELogLevel::Info;
    /// Carried; nothing reads it.
    bool showOnlyRewardedAds = false;

    /// Reads `file`. Every field is required; keys starting with "_" are notes and ignored. Throws
    /// GlobalGameSettingsError naming the file and the field for a missing file, malformed JSON, a
    /// missing or unknown field, a wrong type, a negative adsLoadDelay or an unknown log level name.
    static GlobalGameSettings Load(const std::filesystem::path& file);
    /// The same for JSON text; `origin` names it in messages.
    static GlobalGameSettings Parse(std::string_view json, const std::string& origin);
};

} // namespace framework
