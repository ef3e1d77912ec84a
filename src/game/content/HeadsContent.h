#pragma once

#include "engine/art/HeadPainter.h"
#include "engine/core/Color.h"
#include "game/content/Names.h"

#include <string>
#include <vector>

namespace game
{

/// A country of the country list: its name and colours. The boot of its heads is painted from
/// `stCol` with a stripe in `endCol`.
struct Countries
{
    using CountryName = Names::CountryName;

    CountryName country = CountryName::Algeria;
    std::string name; ///< shown name
    engine::Color stCol;
    engine::Color endCol;
    engine::Color stadCol; ///< the country's stadium colour
};

/// A head of one age group's item list; `PlayerNameT` is Names::PlayerName (Main) or
/// Names::PlayerName_2 (Legend). Its picture is painted from `look`.
template <class PlayerNameT> struct HeadItem
{
    std::string name;           ///< shown name
    float skill_Speed = 100.0f; ///< percent of the base value (100 = base)
    float skill_Kick = 100.0f;
    float skill_Jump = 100.0f;
    /// Roster position of this head and index of its country in the country list; the loader fills
    /// both from the roster and the country list, as the roster manager's index tables do.
    int plInd = 0;
    int cntrInd = 0;
    Names::CountryName country = Names::CountryName::Algeria;
    PlayerNameT player{};
    /// The accent (cap, headband) is the country's first colour; `coach` is set for coaches.
    engine::art::HeadLook look;
};

using ProfileItem = HeadItem<Names::PlayerName>;
using ProfileItem_2 = HeadItem<Names::PlayerName_2>;

/// The roster order of both age groups (the index is the roster position) and the price of each
/// position in coins.
struct RosterContent
{
    std::vector<Names::PlayerName> Players;
    std::vector<Names::PlayerName_2> Players_2;
    std::vector<int> moneyCoast;
    std::vector<int> moneyCoast_2;
    /// Frames of the roster buttons: locked, owned, the current head.
    engine::Color col_Gray;
    engine::Color col_Blue;
    engine::Color col_Orange;
};

} // namespace game
