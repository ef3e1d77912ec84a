#include "game/content/ContentDatabase.h"

#include "game/content/ContentParsers.h"

namespace game
{

ContentDatabase ContentDatabase::Load(const std::filesystem::path& folder)
{
    using namespace content_detail;
    ContentDatabase content;
    // Heads name their countries, the roster and the career name heads: read in that order.
    ReadCountries(folder / k_countriesFile, content);
    ReadHeads(folder / k_headsFile, content);
    ReadRoster(folder / k_rosterFile, content);
    ReadCareer(folder / k_careerFile, content);
    ReadUpgrades(folder / k_upgradesFile, content);
    ReadRewards(folder / k_rewardsFile, content);
    ReadMatch(folder / k_matchFile, content);
    ReadStadiums(folder / k_stadiumsFile, content);
    ReadMenu(folder / k_menuFile, content);
    return content;
}

} // namespace game
