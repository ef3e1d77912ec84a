#pragma once

#include <filesystem>

namespace engine
{

/// Where the game keeps its files. Saves follow $XDG_DATA_HOME (~/.local/share), the log
/// $XDG_STATE_HOME (~/.local/state), the cache $XDG_CACHE_HOME (~/.cache), each in a
/// "noggin-league" folder. A data-dir override moves saves, log and cache under that one folder.
struct Paths
{
    std::filesystem::path persistentData; ///< preference store and the framework's save file
    std::filesystem::path logFile;
    std::filesystem::path temporaryCache;
    std::filesystem::path installFolder;   ///< folder of the executable
    std::filesystem::path streamingAssets; ///< the content folder (assets/)

    static constexpr const char* k_appFolder = "noggin-league";

    /// Resolves every path from the environment; `dataDirOverride` empty means none.
    static Paths Resolve(const std::filesystem::path& dataDirOverride);
};

} // namespace engine
