#pragma once

#include <filesystem>
#include <vector>

namespace engine
{

/// Where the game keeps its files. Saves follow $XDG_DATA_HOME (~/.local/share), the log
/// $XDG_STATE_HOME (~/.local/state), the cache $XDG_CACHE_HOME (~/.cache), the person-editable
/// settings $XDG_CONFIG_HOME (~/.config), each in a "noggin-league" folder. A data-dir override
/// moves all four under that one folder.
struct Paths
{
    std::filesystem::path persistentData; ///< preference store and the framework's save file
    std::filesystem::path logFile;
    std::filesystem::path temporaryCache;
    std::filesystem::path config;          ///< key bindings and desktop settings, text files
    std::filesystem::path installFolder;   ///< folder of the executable
    std::filesystem::path streamingAssets; ///< the content folder (assets/)

    static constexpr const char* k_appFolder = "noggin-league";

    /// Resolves every path from the environment; `dataDirOverride` empty means none.
    static Paths Resolve(const std::filesystem::path& dataDirOverride);

    /// Folders that may hold the assets, in the order they are tried: $NOGGIN_ASSETS_DIR; the
    /// installed layout beside the executable (<prefix>/bin -> <prefix>/share/noggin-league); an
    /// "assets" folder in the executable's folder or above it (a build in the source tree);
    /// $XDG_DATA_HOME and each entry of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) with
    /// "noggin-league"; the data folder of the prefix the game was built for.
    static std::vector<std::filesystem::path> AssetCandidates(const std::filesystem::path& executableFolder);
    /// The first candidate that holds a "content" folder; the first candidate when none does, so
    /// that loading the content names the folder it looked in.
    static std::filesystem::path FindAssets(const std::filesystem::path& executableFolder);
};

} // namespace engine
