#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// How the career autopilot spends its money between matches.
///
/// - UpgradesFirst: the cheapest next level of speed, kick or jump (ties in that order); it saves
///   for that level when it cannot pay it yet. Once all three are at the top level, heads as
///   HeadsFirst.
/// - HeadsFirst: the best head it owns or can pay (highest sum of the three skills, the cheaper on
///   a tie), when it beats the current head; it saves while a better head is left to buy. Once no
///   better head is left, upgrades as UpgradesFirst.
/// - NoPurchases: buys nothing and plays the first-launch head.
///
/// Every strategy keeps back the reserve (the price of the next league once the current one is
/// won), so that unlocking leagues comes first.
enum class CareerStrategy
{
    UpgradesFirst,
    HeadsFirst,
    NoPurchases,
};

/// "upgrades-first", "heads-first", "no-purchases".
const char* CareerStrategyName(CareerStrategy strategy);
std::optional<CareerStrategy> ParseCareerStrategy(std::string_view name);
/// The names, comma-separated, for messages.
std::string CareerStrategyNames();

/// The three levelled upgrades that make the head play better, by their shop index.
enum class SkillUpgrade
{
    Speed = 0,
    Kick = 1,
    Jump = 2,
};
const char* SkillUpgradeName(SkillUpgrade upgrade);

/// One head of the roster as the autopilot sees it.
struct RosterHead
{
    int group = 1;    ///< 1 main, 2 legend
    int position = 0; ///< roster position in the group
    int item = 0;     ///< item index in the group's list
    std::string name;
    int price = 0;
    bool owned = false;
    float skillSum = 0.0f; ///< speed + kick + jump
};

/// What the shop and the roster offer before a purchase.
struct ShopView
{
    int money = 0;
    /// Money kept back (the next league's price).
    int reserve = 0;
    /// Levels of speed, kick and jump.
    std::array<int, 3> levels{};
    /// Price of the next level by the current level; a level at the table's end is the top.
    std::vector<int> prices;
    std::vector<RosterHead> heads;
    /// Index in `heads` of the current head.
    int current = 0;
};

struct Purchase
{
    enum class Kind
    {
        None,
        Upgrade,
        Head,
    };
    Kind kind = Kind::None;
    SkillUpgrade upgrade = SkillUpgrade::Speed;
    /// Index in ShopView::heads.
    int head = -1;
    /// Coins it costs (0 for a head already owned: choosing it is free).
    int price = 0;
};

/// The next purchase of `strategy`, or Kind::None when it buys nothing now. The shop sells a level
/// only for less than the money, the roster a head for at most the money; the reserve is taken off
/// first.
Purchase NextPurchase(CareerStrategy strategy, const ShopView& shop);

} // namespace game
