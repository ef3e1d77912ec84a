/*
 * Supplies the values a fresh install starts from and checks them. A default-constructed
 * ProgressDefaults already holds the standard sizes and the list from StandardFirstLaunch;
 * FromContent then replaces just the two head counts with the loaded roster's. Neither function
 * calls Validate, so checking is a separate step for whoever uses or edits the result.
 */
#include "game/progression/ProgressDefaults.h"

#include "game/content/ContentDatabase.h"
#include "game/progression/PrefKeys.h"

#include <stdexcept>
#include <utility>

namespace game
{

ProgressDefaults ProgressDefaults::FromContent(const ContentDatabase& content)
{
    ProgressDefaults defaults;
    defaults.mainHeadCount = static_cast<int>(content.roster.Players.size());
    defaults.legendHeadCount = static_cast<int>(content.roster.Players_2.size());
    return defaults;
}

std::vector<FirstLaunchValue> ProgressDefaults::StandardFirstLaunch()
{
    // The literal's type selects the variant's alternative and so the stored type: 1 becomes an
    // int, 0.5f a float.
    auto entry = [](std::string key, std::variant<int, float> value)
    {
        return FirstLaunchValue{std::move(key), value};
    };
    std::vector<FirstLaunchValue> values = {
        entry(PrefKeys::UpgradeBall(0), 1),
        entry(PrefKeys::OpenedLeague(0), 1),
        entry(std::string(PrefKeys::k_graph), 1),
        entry(std::string(PrefKeys::k_tilt), 1),
        entry(std::string(PrefKeys::k_buttonsSize), 2),
        entry(std::string(PrefKeys::k_buttonsCapacity), 0.5f),
        entry(std::string(PrefKeys::k_soundOn), 0),
        entry(std::string(PrefKeys::k_playerLeague), 1),
        entry(std::string(PrefKeys::k_enemyLeague), 1),
        entry(std::string(PrefKeys::k_everydayReward), 1000),
        entry(std::string(PrefKeys::k_playerIndex), ContentDatabase::k_firstLaunchMainItem),
        entry(std::string(PrefKeys::k_controls), 1),
        entry(std::string(PrefKeys::k_game), 1),
    };
    // Opens positions from 0 up to, but not including, the constant, in the main group alone; with
    // 3 it would add "OpenedPlayers_0" to "OpenedPlayers_2".
    for (int position = 0; position < ContentDatabase::k_firstLaunchOpenPositions; ++position)
    {
        values.push_back(entry(PrefKeys::OpenedPlayers(position), 1));
    }
    values.push_back(entry(std::string(PrefKeys::k_openedGamesL1), 1));
    values.push_back(entry(std::string(PrefKeys::k_openedGamesL2), 1));
    values.push_back(entry(std::string(PrefKeys::k_openedChallenges), 1));
    return values;
}

void ProgressDefaults::Validate() const
{
    // The order here decides which field is named when several are negative.
    const std::pair<const char*, int> counts[] = {
        {"leagueCount", leagueCount},     {"gamesPerLeague", gamesPerLeague},   {"ballCount", ballCount},
        {"mainHeadCount", mainHeadCount}, {"legendHeadCount", legendHeadCount},
    };
    for (const auto& [name, count] : counts)
    {
        // Zero passes, so an empty roster group is valid.
        if (count < 0)
        {
            throw std::invalid_argument("ProgressDefaults: " + std::string(name) + " is " +
                                        std::to_string(count) + "; it must be 0 or more");
        }
    }
    // The message gives the entry's position, since an empty key cannot identify it. Repeated keys
    // are not rejected.
    for (std::size_t i = 0; i < firstLaunch.size(); ++i)
    {
        if (firstLaunch[i].key.empty())
        {
            throw std::invalid_argument("ProgressDefaults: firstLaunch entry " + std::to_string(i) +
                                        " has an empty key");
        }
    }
}

} // namespace game
