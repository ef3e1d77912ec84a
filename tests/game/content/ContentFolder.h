#pragma once

#include <filesystem>

namespace content_test
{

/// The content folder shipped with the game.
inline std::filesystem::path ShippedContentFolder()
{
    return std::filesystem::path(NOGGIN_ASSETS_DIR) / "content";
}

} // namespace content_test
