/*
 * Feeds small shop snapshots to NextPurchase and compares the kind, the thing bought and the price
 * with a table of expected answers. Shop() builds a snapshot from money, upgrade levels and
 * reserve, a Case pairs it with a strategy and the wanted purchase, and one parameterised test
 * runs them. The snapshots are plain values, so the cases share nothing and can run in any order.
 * A separate test takes the strategy names through printing and parsing.
 */
#include "game/progression/autopilot/CareerStrategy.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// What each spending strategy of the career autopilot buys, on a small shop: three price steps
// and four heads.
namespace
{

using game::CareerStrategy;
using game::Purchase;
using game::SkillUpgrade;

// A level is the index of the price of its next step: level 0 pays 100, level 1 pays 200, level 2
// pays 400, and level 3 has no further price. The three levels belong to three skills, Speed being
// the first and Kick the second.
game::ShopView Shop(int money, std::array<int, 3> levels, int reserve = 0)
{
    game::ShopView shop;
    shop.money = money;
    shop.reserve = reserve;
    shop.levels = levels;
    shop.prices = {100, 200, 400}; // level 3 is the top
    //               group, position, item, name, price, owned, skill sum
    shop.heads = {{1, 0, 5, "first", 0, true, 240.0f},
                  {1, 1, 6, "free", 0, true, 245.0f},
                  {1, 2, 7, "cheap", 150, false, 260.0f},
                  {2, 0, 0, "star", 500, false, 330.0f}};
    // Head 0 has the lowest skill sum, 240, so the other three all count as better unless a case
    // changes the current head.
    shop.current = 0;
    return shop;
}

// Cases that expect no head carry -1, and cases that expect no upgrade carry Speed as a filler;
// the test does not compare either.
struct Case
{
    const char* name;
    CareerStrategy strategy;
    game::ShopView shop;
    Purchase::Kind kind;
    SkillUpgrade upgrade; ///< for an upgrade
    int head;             ///< for a head
    int price;
};

class Strategies : public ::testing::TestWithParam<Case>
{
};

TEST_P(Strategies, PickTheirPurchase)
{
    const Case& c = GetParam();
    const Purchase p = game::NextPurchase(c.strategy, c.shop);
    // A wrong kind stops the test here, because the fields compared below mean something for their
    // own kind alone.
    ASSERT_EQ(p.kind, c.kind);
    if (p.kind == Purchase::Kind::Upgrade)
    {
        EXPECT_EQ(p.upgrade, c.upgrade);
    }
    if (p.kind == Purchase::Kind::Head)
    {
        EXPECT_EQ(p.head, c.head);
    }
    // The price is compared for every kind, so a purchase of nothing must report 0.
    EXPECT_EQ(p.price, c.price);
}

constexpr auto k_up = CareerStrategy::UpgradesFirst;
constexpr auto k_heads = CareerStrategy::HeadsFirst;
constexpr auto k_none = CareerStrategy::NoPurchases;
constexpr auto k_upgrade = Purchase::Kind::Upgrade;
constexpr auto k_head = Purchase::Kind::Head;
constexpr auto k_nothing = Purchase::Kind::None;

// Owning all heads while playing head 3, whose sum of 330 is the highest, leaves nothing to buy or
// choose among the heads.
game::ShopView AllBetterOwned()
{
    game::ShopView shop = Shop(1000, {0, 0, 0});
    for (game::RosterHead& head : shop.heads)
    {
        head.owned = true;
    }
    shop.current = 3; // the best head is already played
    return shop;
}

// Upgrades need more money than the price, heads just the price. With 1000 and a reserve of 900,
// 100 is free, which does not exceed 100; with 1001 it does. At levels {1, 0, 1} the next steps
// cost 200, 100 and 200, so Kick wins. At {1, 1, 1} each costs 200, and 180 is saved although head
// 2 costs 150. HeadsFirst with 400 cannot pay 500 and takes head 2.
INSTANTIATE_TEST_SUITE_P(
    Shop, Strategies,
    ::testing::Values(Case{"UpgradesFirstTakesTheLowestLevelSpeedOnATie", k_up, Shop(1000, {0, 0, 0}),
                           k_upgrade, SkillUpgrade::Speed, -1, 100},
                      Case{"UpgradesFirstTakesTheCheapestNextLevel", k_up, Shop(1000, {1, 0, 1}), k_upgrade,
                           SkillUpgrade::Kick, -1, 100},
                      Case{"UpgradesFirstNeedsMoreThanThePriceAsTheShopDoes", k_up, Shop(100, {0, 0, 0}),
                           k_nothing, SkillUpgrade::Speed, -1, 0},
                      Case{"UpgradesFirstSavesForTheCheapestRatherThanBuyingAHead", k_up,
                           Shop(180, {1, 1, 1}), k_nothing, SkillUpgrade::Speed, -1, 0},
                      Case{"TheReserveIsKeptBack", k_up, Shop(1000, {0, 0, 0}, 900), k_nothing,
                           SkillUpgrade::Speed, -1, 0},
                      Case{"AboveTheReserveItBuys", k_up, Shop(1001, {0, 0, 0}, 900), k_upgrade,
                           SkillUpgrade::Speed, -1, 100},
                      Case{"UpgradesFirstAtTheTopTurnsToHeads", k_up, Shop(600, {3, 3, 3}), k_head,
                           SkillUpgrade::Speed, 3, 500},
                      Case{"HeadsFirstBuysTheBestItCanPay", k_heads, Shop(400, {0, 0, 0}), k_head,
                           SkillUpgrade::Speed, 2, 150},
                      Case{"HeadsFirstPaysExactlyThePriceAsTheRosterAllows", k_heads, Shop(500, {0, 0, 0}),
                           k_head, SkillUpgrade::Speed, 3, 500},
                      Case{"HeadsFirstChoosesABetterOwnedHeadForFree", k_heads, Shop(100, {0, 0, 0}), k_head,
                           SkillUpgrade::Speed, 1, 0},
                      Case{"HeadsFirstSavesWhileABetterHeadIsLeft", k_heads,
                           []
                           {
                               // Playing head 2, sum 260, leaves head 3 as the one better head.
                               // Its price of 500 is above 400, so the money is saved even though
                               // an upgrade at 100 could be paid.
                               game::ShopView shop = Shop(400, {0, 0, 0});
                               shop.current = 2;
                               return shop;
                           }(),
                           k_nothing, SkillUpgrade::Speed, -1, 0},
                      Case{"HeadsFirstWithTheBestHeadTurnsToUpgrades", k_heads, AllBetterOwned(), k_upgrade,
                           SkillUpgrade::Speed, -1, 100},
                      Case{"NoPurchasesBuysNothing", k_none, Shop(100000, {0, 0, 0}), k_nothing,
                           SkillUpgrade::Speed, -1, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CareerStrategyNames, ReadBackAndUnknownNamesAreRefused)
{
    for (CareerStrategy strategy : {k_up, k_heads, k_none})
    {
        EXPECT_EQ(game::ParseCareerStrategy(game::CareerStrategyName(strategy)), strategy);
    }
    // Names are matched with their hyphens; an underscore form or an empty text gives no strategy
    // rather than a default one.
    EXPECT_EQ(game::ParseCareerStrategy("upgrades_first"), std::nullopt);
    EXPECT_EQ(game::ParseCareerStrategy(""), std::nullopt);
    EXPECT_EQ(game::CareerStrategyNames(), "upgrades-first, heads-first, no-purchases");
}

} // namespace
