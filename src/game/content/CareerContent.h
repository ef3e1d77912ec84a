#pragma once

#include "engine/core/Color.h"
#include "game/content/MatchSetupEnums.h"
#include "game/content/Names.h"

#include <array>
#include <string>
#include <vector>

namespace game
{

/// A Main head named as a career opponent.
struct CareerOpponentMain
{
    EOpponentType oppType = EOpponentType::Classic;
    Names::PlayerName oppName{};
};

/// A Legend head named as a career opponent.
struct CareerOpponentLegend
{
    EOpponentType oppType = EOpponentType::Classic;
    Names::PlayerName_2 oppName_2{};
};

/// One game of a league. The lists hold exactly the entries `oppsNumAndAge` uses (CountOpponents).
struct CareerGame
{
    EOpponentsNumAndAge oppsNumAndAge = EOpponentsNumAndAge::Main;
    std::vector<CareerOpponentMain> oppsMain;
    std::vector<CareerOpponentLegend> oppsLegend;
};

struct League
{
    std::string name; ///< shown on the league's cup
    int lg_cost = 0;  ///< unlock price in coins
    /// Percent of their speed and power the opponents of each game play with (100: the heads' own
    /// skills), by game.
    std::vector<float> opponentStrength;
    std::vector<CareerGame> games; ///< k_gamesPerLeague games in playing order
};

struct CareerContent
{
    /// Opponent strength may range over these percents.
    static constexpr float k_minStrength = 10.0f;
    static constexpr float k_maxStrength = 400.0f;

    static constexpr int k_leagueCount = 6;
    static constexpr int k_gamesPerLeague = 10;

    std::vector<League> leagues; ///< k_leagueCount leagues in order
    engine::Color col_Gold;      ///< open leagues and won games
    engine::Color col_Gray;      ///< locked leagues and games not won

    /// The factor (1 = the heads' own skills) the opponents of game `game` of league `league` play
    /// with; 1 outside the leagues and games.
    float OpponentFactor(int league, int game) const;
};

} // namespace game
