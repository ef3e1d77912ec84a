/*
 * Fills the shop's prices and texts and the amount of the daily reward, one function for each
 * content file. Values are checked for range as they are read and stored straight in the database,
 * and the lists are appended to, so they must start empty.
 */
#include "game/content/UpgradesContent.h"

#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

namespace game::content_detail
{

void ReadUpgrades(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"prices_Speed", "bkPrice", "str_BK", "startGoals", "ballUpgr", "upgrNames",
                                   "upgrDescriptions", "col_Stick0", "col_Stick1"});
    UpgradesContent& upgrades = content.upgrades;
    // The position is the current level: entry 0 is the price of leaving level 0, and entry 19 is
    // the last.
    for (const Node& price : reader.Array(reader.Field(root, "prices_Speed"), UpgradesContent::k_levelCount))
    {
        upgrades.prices_Speed.push_back(reader.IntegerIn(price, 0, k_maxMoney));
    }
    upgrades.bkPrice = reader.IntegerIn(reader.Field(root, "bkPrice"), 0, k_maxMoney);
    upgrades.str_BK = reader.Text(root, "str_BK");
    // A number of goals and not of coins, hence a limit of its own instead of k_maxMoney.
    upgrades.startGoals = reader.IntegerIn(reader.Field(root, "startGoals"), 0, 1000000);
    for (const Node& ball : reader.Array(reader.Field(root, "ballUpgr"), UpgradesContent::k_ballCount))
    {
        reader.Object(ball, {"price", "description"});
        upgrades._ballUpgr.push_back(
            {reader.IntegerIn(reader.Field(ball, "price"), 0, k_maxMoney), reader.Text(ball, "description")});
    }
    for (const Node& name : reader.Array(reader.Field(root, "upgrNames"), UpgradesContent::k_upgradeCount))
    {
        upgrades.upgrNames.push_back(reader.Text(name));
    }
    // Names and descriptions are matched by position, so entry 2 of both lists belongs to upgrade
    // 2. The shared count keeps the lists equally long.
    for (const Node& text :
         reader.Array(reader.Field(root, "upgrDescriptions"), UpgradesContent::k_upgradeCount))
    {
        upgrades.upgrDescriptions.push_back(reader.Text(text));
    }
    upgrades.col_Stick0 = reader.Colour(root, "col_Stick0");
    upgrades.col_Stick1 = reader.Colour(root, "col_Stick1");
}

void ReadRewards(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"reward"});
    // Limited like the shop's prices; a reward of 0 is accepted.
    content.rewards.reward = reader.IntegerIn(reader.Field(root, "reward"), 0, k_maxMoney);
}

} // namespace game::content_detail
