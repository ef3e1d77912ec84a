#pragma once

#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace game
{

struct BallUpgrade
{
    int price = 0; ///< coins
    std::string description;
};

/// The upgrades shop. Prices in coins.
struct UpgradesContent
{
    static constexpr int k_levelCount = 20;
    static constexpr int k_ballCount = 3;
    static constexpr int k_upgradeCount = 7; ///< speed, kick, jump, slowdown, shields, balls, income

    std::vector<int> prices_Speed;      ///< next level's price by current level, k_levelCount entries
    int bkPrice = 0;                    ///< the bicycle kick
    std::string str_BK;                 ///< value text of the bicycle kick
    int startGoals = 0;                 ///< goals in total before the bicycle kick can be bought
    std::vector<BallUpgrade> _ballUpgr; ///< k_ballCount balls
    std::vector<std::string> upgrNames; ///< by upgrade index, k_upgradeCount entries
    std::vector<std::string> upgrDescriptions;
    engine::Color col_Stick0; ///< reached level marks, usable captions
    engine::Color col_Stick1; ///< the others
};

/// Money handed out in the menu.
struct RewardsContent
{
    int reward = 0; ///< coins of the daily reward
};

} // namespace game
