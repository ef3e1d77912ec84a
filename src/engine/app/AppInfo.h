#pragma once

#include "engine/app/Paths.h"

#include <string>

namespace engine
{

/// Facts about the running application, as the game and its services report them.
struct AppInfo
{
    std::string platform;      ///< e.g. "LinuxPlayer"
    std::string installerName; ///< who installed the game; "manual" for a build from source
    std::string identifier;    ///< reverse-domain application id
    std::string version;       ///< the project version
    std::string productName;
    std::string installMode; ///< "DeveloperBuild" or "Store"
    std::string sandboxType; ///< "NotSandboxed" on the desktop
    std::string engineName;
    std::string engineVersion;
    std::string absoluteUrl;  ///< empty: the game is not hosted on a page
    bool isEditor = false;    ///< always false: the shipped game runs as a device
    std::string region;       ///< ISO country of the locale, e.g. "US"
    std::string languageCode; ///< ISO language of the locale, e.g. "en"
    std::string language;     ///< its English name, e.g. "English"
    std::string dataPath;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    std::string temporaryCachePath;
    std::string consoleLogPath;

    /// Reads the facts from the build, the locale environment and `paths`.
    static AppInfo Collect(const Paths& paths);
    /// Splits a POSIX locale name such as "de_AT.UTF-8@euro" into language and region.
    static void ParseLocale(const std::string& locale, std::string& languageCode, std::string& region);
    static std::string LanguageName(const std::string& languageCode);
};

} // namespace engine
