#pragma once

#include "game/content/CareerContent.h"
#include "game/content/HeadsContent.h"
#include "game/content/MatchTuning.h"
#include "game/content/MenuContent.h"
#include "game/content/StadiumsContent.h"
#include "game/content/UpgradesContent.h"

#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace game
{

/// A problem in a content file. The message names the file, the entry (its path inside the file,
/// such as "main[3].look.hair") and the problem: "<file>: <entry>: <problem>".
class ContentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Everything authored, loaded once at start-up from the content folder and checked on the way:
/// after Load, every index, name and count in here is valid, so readers need no checks of their own.
struct ContentDatabase
{
    static constexpr std::string_view k_countriesFile = "countries.json";
    static constexpr std::string_view k_headsFile = "heads.json";
    static constexpr std::string_view k_rosterFile = "roster.json";
    static constexpr std::string_view k_careerFile = "career.json";
    static constexpr std::string_view k_upgradesFile = "upgrades.json";
    static constexpr std::string_view k_rewardsFile = "rewards.json";
    static constexpr std::string_view k_matchFile = "match.json";
    static constexpr std::string_view k_stadiumsFile = "stadiums.json";
    static constexpr std::string_view k_menuFile = "menu.json";

    /// The progress store's first launch makes Main item 35 current and opens Main roster
    /// positions 0 and 1; the content must put that head at one of those positions.
    static constexpr int k_firstLaunchMainItem = 35;
    static constexpr int k_firstLaunchOpenPositions = 2;

    std::vector<Countries> countries;      ///< the country list, each country once
    std::vector<ProfileItem> itemList;     ///< the Main heads, each identifier once
    std::vector<ProfileItem_2> itemList_2; ///< the Legend heads, each identifier once
    RosterContent roster;
    CareerContent career;
    UpgradesContent upgrades;
    RewardsContent rewards;
    MatchTuning match;
    StadiumsContent stadiums;
    MenuContent menu;

    /// Reads every file of `folder`, the assets' content folder (Application::paths().streamingAssets /
    /// "content"); call it once at start-up and keep the result. Throws ContentError on the first
    /// problem: a missing or unreadable file, malformed JSON, a missing or unknown field (fields
    /// starting with "_" are notes), a wrong type, a value or count out of range, an unknown or
    /// duplicate name, or a career opponent that no head carries.
    static ContentDatabase Load(const std::filesystem::path& folder);
};

} // namespace game
