/*
 * Converts the enums of Names to their texts and back through one table per enum, in which an
 * enumerator's value is the index of its text. Both directions rely on that, so a table's order
 * must match its enum.
 */
#include "game/content/Names.h"

#include <cstddef>

namespace game
{

namespace
{

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E value)
{
    // A negative value would wrap to a huge index, so the single comparison below covers both ends
    // and yields an empty view.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view{};
}

template <class E, std::size_t N>
std::optional<E> Find(const std::array<std::string_view, N>& names, std::string_view text)
{
    // The match is exact and case-sensitive; of two equal texts the lower index wins.
    for (std::size_t i = 0; i < N; ++i)
    {
        if (names[i] == text)
        {
            return static_cast<E>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::string_view ToString(Names::PlayerName name)
{
    return NameOf(Names::k_playerNames, name);
}

std::string_view ToString(Names::PlayerName_2 name)
{
    return NameOf(Names::k_playerNames_2, name);
}

std::string_view ToString(Names::CountryName name)
{
    return NameOf(Names::k_countryNames, name);
}

std::optional<Names::PlayerName> ParsePlayerName(std::string_view text)
{
    return Find<Names::PlayerName>(Names::k_playerNames, text);
}

std::optional<Names::PlayerName_2> ParsePlayerName_2(std::string_view text)
{
    return Find<Names::PlayerName_2>(Names::k_playerNames_2, text);
}

std::optional<Names::CountryName> ParseCountryName(std::string_view text)
{
    return Find<Names::CountryName>(Names::k_countryNames, text);
}

} // namespace game
