// The content reader: any file is read or stops with ContentError, never a crash or another
// exception.

#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The process id keeps fuzzing processes running side by side from overwriting each other's
    // file; the path is built once and reused for each input.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("noggin-fuzz-content-" + std::to_string(::getpid()) + ".json");
    if (size == 0)
    {
        return 0;
    }
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    using Reader = void (*)(const std::filesystem::path&, game::ContentDatabase&);
    // The first byte selects the reader by remainder: byte 8 gives index 3, ReadMatch.
    static constexpr Reader k_readers[] = {
        game::content_detail::ReadCountries, game::content_detail::ReadUpgrades,
        game::content_detail::ReadRewards,   game::content_detail::ReadMatch,
        game::content_detail::ReadStadiums,
    };
    // A new database per input keeps one input's content from affecting the next.
    game::ContentDatabase content;
    try
    {
        k_readers[data[0] % std::size(k_readers)](file, content);
    }
    catch (const game::ContentError&)
    {
    }
    return 0;
}
