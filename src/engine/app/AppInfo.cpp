/*
 * Gathers the facts about the running program into one value, from fixed strings, the version
 * macro, environment variables and folders already resolved in Paths. Collect picks a locale name,
 * ParseLocale cuts it into codes and LanguageName turns the language code into an English name. No
 * state is kept between calls.
 */
#include "engine/app/AppInfo.h"

#include <array>
#include <cstdlib>
#include <utility>

#ifndef NOGGIN_VERSION
#define NOGGIN_VERSION "0.0.0"
#endif

namespace engine
{

void AppInfo::ParseLocale(const std::string& locale, std::string& languageCode, std::string& region)
{
    // Cuts off the encoding and modifier: "de_AT.UTF-8@euro" leaves "de_AT", which the lines below
    // split into "de" and "AT". With neither mark present, substr keeps the whole name.
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
    {
        languageCode = "en";
        region = "US";
        return;
    }
    auto underscore = name.find('_');
    languageCode = name.substr(0, underscore);
    // A bare "de" has an empty region. The check is needed because npos + 1 wraps to 0 and would
    // copy the whole name.
    region = underscore == std::string::npos ? std::string() : name.substr(underscore + 1);
}

std::string AppInfo::LanguageName(const std::string& languageCode)
{
    static constexpr std::array<std::pair<const char*, const char*>, 16> k_names{{
        {"en", "English"},
        {"de", "German"},
        {"fr", "French"},
        {"es", "Spanish"},
        {"it", "Italian"},
        {"pt", "Portuguese"},
        {"ru", "Russian"},
        {"uk", "Ukrainian"},
        {"pl", "Polish"},
        {"nl", "Dutch"},
        {"tr", "Turkish"},
        {"ja", "Japanese"},
        {"ko", "Korean"},
        {"zh", "Chinese"},
        {"ar", "Arabic"},
        {"sv", "Swedish"},
    }};
    for (const auto& [code, name] : k_names)
    {
        if (languageCode == code)
        {
            return name;
        }
    }
    return "Unknown";
}

AppInfo AppInfo::Collect(const Paths& paths)
{
    AppInfo info;
    info.platform = "LinuxPlayer";
    const char* installer = std::getenv("NOGGIN_INSTALLER");
    info.installerName = installer && *installer ? installer : "manual";
    info.identifier = "com.nogginleague.game";
    info.version = NOGGIN_VERSION;
    info.productName = "Noggin League";
    info.installMode = "DeveloperBuild";
    info.sandboxType = "NotSandboxed";
    info.engineName = "Noggin Engine";
    info.engineVersion = NOGGIN_VERSION;
    info.isEditor = false;

    std::string locale;
    // POSIX precedence: the first variable that is set and not empty wins. If none is, the empty
    // locale makes ParseLocale answer en and US.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value && *value)
        {
            locale = value;
            break;
        }
    }
    ParseLocale(locale, info.languageCode, info.region);
    info.language = LanguageName(info.languageCode);

    info.dataPath = paths.installFolder.string();
    info.persistentDataPath = paths.persistentData.string();
    info.streamingAssetsPath = paths.streamingAssets.string();
    info.temporaryCachePath = paths.temporaryCache.string();
    info.consoleLogPath = paths.logFile.string();
    return info;
}

} // namespace engine
