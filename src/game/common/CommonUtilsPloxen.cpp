/*
 * Formats money amounts for display and maps career games to stadiums. The formatting works on a
 * stream with a locale of its own, so the global locale is read but not changed; WithGrouping
 * supplies comma grouping where the culture has none.
 */
#include "game/common/CommonUtilsPloxen.h"

#include <array>
#include <climits>
#include <sstream>

namespace game
{

namespace
{

/// The invariant culture's grouping: "," every three digits.
class InvariantGrouping final : public std::numpunct<char>
{
public:
    // refs = 1: the static instance below is never deleted by the locales that hold it.
    InvariantGrouping() : std::numpunct<char>(1) {}

protected:
    char do_thousands_sep() const override { return ','; }
    // A byte of value 3, not the digit character. The last group size repeats, so 1234567 becomes
    // 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

std::locale WithGrouping(const std::locale& culture)
{
    const auto& punct = std::use_facet<std::numpunct<char>>(culture);
    const std::string grouping = punct.grouping();
    // An empty grouping, or a first size that is not positive or equals CHAR_MAX, means that
    // digits are not grouped.
    if (!grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX)
    {
        return culture;
    }
    static InvariantGrouping invariant;
    return std::locale(culture, &invariant);
}

constexpr std::array<int, 9> k_careerStadiums{1, 2, 3, 6, 7, 8, 9, 13, 16};

} // namespace

std::string CommonUtilsPloxen::MoneyString(int amount)
{
    return MoneyString(amount, std::locale{});
}

std::string CommonUtilsPloxen::MoneyString(int amount, const std::locale& culture)
{
    std::ostringstream out;
    out.imbue(WithGrouping(culture));
    out << amount << 'C';
    return out.str();
}

int CommonUtilsPloxen::Stadium(int game)
{
    if (game < 1 || game > static_cast<int>(k_careerStadiums.size()))
    {
        return 0;
    }
    // Games count from 1 and the table from 0: game 4 reads index 3 and gives 6.
    return k_careerStadiums[static_cast<std::size_t>(game - 1)];
}

} // namespace game
