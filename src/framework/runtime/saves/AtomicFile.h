#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace framework
{

/// Whole-file replacement that a crash cannot leave half done: the contents go to TempPath(path) in
/// the same folder, are flushed to disk, and the temporary file is renamed over `path`; then the
/// folder is flushed so that the rename itself survives a power loss. A reader sees the old file or
/// the new one, never a mix.
class AtomicFile
{
public:
    AtomicFile() = delete;

    /// The temporary file next to `path`: its name with ".tmp" appended.
    static std::filesystem::path TempPath(const std::filesystem::path& path);

    /// Replaces `path` by `contents`. `beforeRename` (may be empty) runs once the temporary file is
    /// on disk and before it is renamed; tests end the process there to stand for a crash. Throws
    /// std::filesystem::filesystem_error naming the file and the system error; on a failure before
    /// the rename the temporary file is removed and `path` is untouched.
    static void Write(const std::filesystem::path& path, std::string_view contents,
                      const std::function<void()>& beforeRename = {});
};

} // namespace framework
