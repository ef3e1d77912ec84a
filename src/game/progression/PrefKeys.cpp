/*
 * Builds the indexed preference keys by joining a prefix and decimal numbers; no index is
 * range-checked.
 */
#include "game/progression/PrefKeys.h"

namespace game
{

namespace
{

std::string Indexed(std::string_view prefix, int index)
{
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

} // namespace

// Won(3, 2) gives "Won_3_2".
std::string PrefKeys::Won(int game, int league)
{
    return Indexed("Won_", game) + "_" + std::to_string(league);
}

std::string PrefKeys::OpenedLeague(int league)
{
    return Indexed("OpenedLeague_", league);
}

std::string PrefKeys::UpgradeBall(int ball)
{
    return Indexed("UpgradeBall_", ball);
}

std::string PrefKeys::OpenedPlayers(int position)
{
    return Indexed("OpenedPlayers_", position);
}

// The longer prefix keeps the groups apart: position 5 gives "OpenedPlayers_2_5", while
// OpenedPlayers(2) gives "OpenedPlayers_2".
std::string PrefKeys::OpenedPlayers2(int position)
{
    return Indexed("OpenedPlayers_2_", position);
}

} // namespace game
