/*
 * Works out the game's folders from the environment, the executable's place and an optional
 * override. Resolve finds the assets first, then either puts the four writable locations under the
 * override or takes each from its XDG variable. The asset search builds an ordered list without
 * duplicates and takes the first folder with content in it. Nothing here creates a folder.
 */
#include "engine/app/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace engine
{

namespace
{
// An unset and an empty HOME count the same; both give the system's temporary folder, so the
// result can still serve as a base.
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

// Follows the Linux link to the running program, which does not depend on the working folder. If
// the link cannot be read, the working folder stands in for it.
std::filesystem::path ExecutableFolder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path() : exe.parent_path();
}

void AddUnique(std::vector<std::filesystem::path>& list, std::filesystem::path path)
{
    // Normalising goes by the text alone, without touching the disk, so "/a/b/../c" and "/a/c"
    // count as one. The first entry keeps its place, which keeps the search order.
    path = path.lexically_normal();
    if (!path.empty() && std::find(list.begin(), list.end(), path) == list.end())
    {
        list.push_back(std::move(path));
    }
}
} // namespace

Paths Paths::Resolve(const std::filesystem::path& dataDirOverride)
{
    Paths paths;
    paths.installFolder = ExecutableFolder();
    paths.streamingAssets = FindAssets(paths.installFolder);
    if (!dataDirOverride.empty())
    {
        // Made absolute so that a later change of working folder does not move the files. The
        // asset folder is already set and does not follow the override.
        auto root = std::filesystem::absolute(dataDirOverride);
        paths.persistentData = root;
        paths.logFile = root / "logs" / "noggin-league.log";
        paths.temporaryCache = root / "cache";
        paths.config = root / "config";
        return paths;
    }
    paths.persistentData = XdgDir("XDG_DATA_HOME", ".local/share") / k_appFolder;
    paths.logFile = XdgDir("XDG_STATE_HOME", ".local/state") / k_appFolder / "noggin-league.log";
    paths.temporaryCache = XdgDir("XDG_CACHE_HOME", ".cache") / k_appFolder;
    paths.config = XdgDir("XDG_CONFIG_HOME", ".config") / k_appFolder;
    return paths;
}

std::vector<std::filesystem::path> Paths::AssetCandidates(const std::filesystem::path& executableFolder)
{
    std::vector<std::filesystem::path> candidates;
    if (const char* env = std::getenv("NOGGIN_ASSETS_DIR"); env && *env)
    {
        AddUnique(candidates, env);
    }
    if (!executableFolder.empty())
    {
        // An executable in /opt/game/bin gives /opt/game/share/noggin-league.
        AddUnique(candidates, executableFolder.parent_path() / "share" / k_appFolder);
        for (auto dir = executableFolder; !dir.empty(); dir = dir.parent_path())
        {
            AddUnique(candidates, dir / "assets");
            // The root is its own parent, so the walk would never end there without this check. A
            // relative folder ends by becoming empty instead.
            if (dir == dir.parent_path())
            {
                break;
            }
        }
    }
    AddUnique(candidates, XdgDir("XDG_DATA_HOME", ".local/share") / k_appFolder);
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    for (std::size_t begin = 0; begin <= list.size();)
    {
        std::size_t end = list.find(':', begin);
        if (end == std::string::npos)
        {
            end = list.size();
        }
        std::filesystem::path entry = list.substr(begin, end - begin);
        // Drops relative entries and the empty ones that a doubled or trailing colon leaves
        // behind.
        if (entry.is_absolute())
        {
            AddUnique(candidates, entry / k_appFolder);
        }
        begin = end + 1;
    }
#ifdef NOGGIN_INSTALL_DATADIR
    AddUnique(candidates, NOGGIN_INSTALL_DATADIR);
#endif
    return candidates;
}

std::filesystem::path Paths::FindAssets(const std::filesystem::path& executableFolder)
{
    const auto candidates = AssetCandidates(executableFolder);
    for (const auto& dir : candidates)
    {
        std::error_code error;
        // The overload with an error code returns false for a folder that cannot be examined, so
        // the search goes on to the next candidate instead of throwing.
        if (std::filesystem::is_directory(dir / "content", error))
        {
            return dir;
        }
    }
    return candidates.empty() ? executableFolder / "assets" : candidates.front();
}

} // namespace engine
