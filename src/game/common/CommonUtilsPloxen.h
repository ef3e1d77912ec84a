#pragma once

#include <locale>
#include <string>

namespace game
{

/// Small helpers every screen shares: the money string, the career stadium table, int flags.
class CommonUtilsPloxen
{
public:
    CommonUtilsPloxen() = delete;

    /// The amount in the current culture's number format with thousands separators and no
    /// decimals, followed by "C": 12500 gives "12,500C" in an English culture; a negative amount
    /// keeps its sign. The current culture is the global C++ locale (std::locale{}).
    static std::string MoneyString(int amount);
    /// The same in `culture`. A culture without grouping (the classic "C" locale) formats as the
    /// invariant culture does: "," every three digits.
    static std::string MoneyString(int amount, const std::locale& culture);

    /// The stadium of career game `game`: games 1 to 9 give 1, 2, 3, 6, 7, 8, 9, 13, 16; any other
    /// value gives 0.
    static int Stadium(int game);

    /// True for any nonzero value.
    static bool Int2Bool(int value) { return value != 0; }
};

} // namespace game
