#pragma once

#include "game/content/CareerContent.h"
#include "game/content/Names.h"
#include "game/content/UpgradesContent.h"

#include <string>
#include <variant>
#include <vector>

namespace game
{

struct ContentDatabase;

/// One key written by the first-launch defaults; a float value is stored as a float.
struct FirstLaunchValue
{
    std::string key;
    std::variant<int, float> value;
};

/// Sizes of the progress store's arrays and the values a fresh install starts from. The defaults
/// are those of the shipped content; FromContent takes the roster sizes of the loaded content.
struct ProgressDefaults
{
    int leagueCount = CareerContent::k_leagueCount;       ///< won-games columns, opened-league entries
    int gamesPerLeague = CareerContent::k_gamesPerLeague; ///< rows of the won-games grid
    int ballCount = UpgradesContent::k_ballCount;         ///< entries of the owned balls
    int mainHeadCount = Names::k_playerCount;             ///< roster positions of the main age group
    int legendHeadCount = Names::k_playerCount_2;         ///< roster positions of the legend age group
    /// Written in this order at the first menu opening after a reset.
    std::vector<FirstLaunchValue> firstLaunch = StandardFirstLaunch();

    /// The sizes of the roster in `content`, with the standard first-launch values.
    static ProgressDefaults FromContent(const ContentDatabase& content);
    /// The first-launch values; the current head and the owned roster positions are the content's.
    static std::vector<FirstLaunchValue> StandardFirstLaunch();
    /// Throws std::invalid_argument naming the first bad field: a negative count or an empty key.
    void Validate() const;
};

} // namespace game
