// The Saves.xml reader: any file opens as a store (or stops with SaveError) and every key reads as
// a value or as a logged, skipped one, never a crash.

#include "engine/log/Logger.h"
#include "framework/runtime/saves/SaveError.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveUtils.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
std::filesystem::path Folder()
{
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("noggin-fuzz-saves-" + std::to_string(::getpid()));
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Logger::Default().SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    {
        std::ofstream file(Folder() / framework::SaveUtils::k_fileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // The editor's plain JSON: every value reaches the decoding, as a decrypted one would.
    framework::SaveUtils saves(framework::SaveUtilsSettings{Folder(), true, {}});
    try
    {
        saves.ResetState();
        framework::SaveKeysCommon keys(saves);
        keys.ResetState();
        saves.GetValue(keys.AccountId());
    }
    catch (const framework::SaveError&)
    {
    }
    catch (const std::filesystem::filesystem_error&)
    {
    }
    return 0;
}
