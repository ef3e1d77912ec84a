#include "engine/app/Paths.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace engine
{

namespace
{
std::filesystem::path Home()
{
    const char* home = std::getenv("HOME");
    return home && *home ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

/// An XDG base directory: the variable when it holds an absolute path, else the fall-back under home.
std::filesystem::path XdgDir(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    if (value && *value && std::filesystem::path(value).is_absolute())
    {
        return value;
    }
    return Home() / fallbackUnderHome;
}

std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path FindAssets(const std::filesystem::path& installFolder)
{
    if (const char* env = std::getenv("NOGGIN_ASSETS_DIR"); env && *env)
    {
        return env;
    }
    for (auto dir = installFolder; !dir.empty(); dir = dir.parent_path())
    {
        if (std::filesystem::is_directory(dir / "assets" / "content"))
        {
            return dir / "assets";
        }
        if (dir == dir.parent_path())
        {
            break;
        }
    }
#ifdef NOGGIN_SOURCE_ASSETS
    return NOGGIN_SOURCE_ASSETS;
#else
    return installFolder / "assets";
#endif
}
} // namespace

Paths Paths::Resolve(const std::filesystem::path& dataDirOverride)
{
    Paths paths;
    paths.installFolder = ExecutableFolder();
    paths.streamingAssets = FindAssets(paths.installFolder);
    if (!dataDirOverride.empty())
    {
        auto root = std::filesystem::absolute(dataDirOverride);
        paths.persistentData = root;
        paths.logFile = root / "logs" / "noggin-league.log";
        paths.temporaryCache = root / "cache";
        return paths;
    }
    paths.persistentData = XdgDir("XDG_DATA_HOME", ".local/share") / k_appFolder;
    paths.logFile = XdgDir("XDG_STATE_HOME", ".local/state") / k_appFolder / "noggin-league.log";
    paths.temporaryCache = XdgDir("XDG_CACHE_HOME", ".cache") / k_appFolder;
    return paths;
}

} // namespace engine
