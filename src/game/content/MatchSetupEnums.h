#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace game
{

/// How a computer opponent plays.
enum class EOpponentType
{
    Classic = 0,
    Bicycle = 1,
    Goalkeeper = 2,
};

/// Number and age groups of the opponents of a career game, first opponent first.
enum class EOpponentsNumAndAge
{
    Main = 0,
    Legend = 1,
    Main_Main = 2,
    Main_Legend = 3,
    Legend_Main = 4,
    Legend_Legend = 5,
};

/// Age group of a head as the opponent operations number it (the stored "PlayerLeague" uses 1 and 2).
enum class EAgeType
{
    Main = 0,
    Legend = 1,
};

/// Enumerator names as content files write them, indexed by value.
inline constexpr std::array<std::string_view, 3> k_opponentTypeNames{"Classic", "Bicycle", "Goalkeeper"};
inline constexpr std::array<std::string_view, 6> k_opponentsNumAndAgeNames{
    "Main", "Legend", "Main_Main", "Main_Legend", "Legend_Main", "Legend_Legend"};
inline constexpr std::array<std::string_view, 2> k_ageTypeNames{"Main", "Legend"};

/// How many heads of each age group a career game of this kind names (first plus second opponent).
struct OpponentCounts
{
    int main = 0;
    int legend = 0;
};

constexpr OpponentCounts CountOpponents(EOpponentsNumAndAge kind)
{
    switch (kind)
    {
    case EOpponentsNumAndAge::Main:
        return {1, 0};
    case EOpponentsNumAndAge::Legend:
        return {0, 1};
    case EOpponentsNumAndAge::Main_Main:
        return {2, 0};
    case EOpponentsNumAndAge::Main_Legend:
    case EOpponentsNumAndAge::Legend_Main:
        return {1, 1};
    case EOpponentsNumAndAge::Legend_Legend:
        return {0, 2};
    }
    return {};
}

constexpr std::string_view ToString(EOpponentType value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < k_opponentTypeNames.size() ? k_opponentTypeNames[i] : std::string_view{};
}

constexpr std::string_view ToString(EOpponentsNumAndAge value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < k_opponentsNumAndAgeNames.size() ? k_opponentsNumAndAgeNames[i] : std::string_view{};
}

constexpr std::string_view ToString(EAgeType value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < k_ageTypeNames.size() ? k_ageTypeNames[i] : std::string_view{};
}

} // namespace game
