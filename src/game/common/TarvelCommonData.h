#pragma once

#include "engine/core/Color.h"

namespace game
{

/// Static data of the game side; none of the bound services reads it.
struct TarvelCommonData
{
    static constexpr const char* SavedGameFileName = "main_save";
    static constexpr bool Release = true;
    static constexpr bool Testing = false;
    static constexpr engine::Color CompanyLogoBackgroundColor{0.06f, 0.0f, 0.03f, 1.0f};
};

} // namespace game
