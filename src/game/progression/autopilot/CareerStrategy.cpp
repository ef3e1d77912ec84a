/*
 * Picks the next purchase of an automated career from a view of the shop, and turns strategies and
 * upgrades into names. NextPurchase is the entry point: it tries skill levels or heads in the
 * strategy's order, with the reserve kept out of the spendable money. It returns one purchase or a
 * default Purchase for none, and changes nothing itself, so the caller must carry it out and pass
 * an updated view next time.
 */
#include "game/progression/autopilot/CareerStrategy.h"

namespace game
{

namespace
{
// Parsing and the list of names both run over this array; a strategy left out of it cannot be
// chosen by name.
constexpr std::array<CareerStrategy, 3> k_strategies = {
    CareerStrategy::UpgradesFirst, CareerStrategy::HeadsFirst, CareerStrategy::NoPurchases};

/// The cheapest next level of the three; nullopt when all are at the top.
std::optional<SkillUpgrade> CheapestLevel(const ShopView& shop)
{
    std::optional<SkillUpgrade> cheapest;
    int best = 0;
    for (int i = 0; i < 3; ++i)
    {
        const int level = shop.levels[static_cast<std::size_t>(i)];
        // A level indexes the price of the next one. With 5 prices, level 4 can still be raised
        // and level 5 is the top.
        if (level < 0 || level >= static_cast<int>(shop.prices.size()))
        {
            continue;
        }
        const int price = shop.prices[static_cast<std::size_t>(level)];
        // The strict comparison lets the earlier skill win a tie. The cast below needs
        // SkillUpgrade's values to follow the order of `levels`.
        if (!cheapest || price < best)
        {
            cheapest = static_cast<SkillUpgrade>(i);
            best = price;
        }
    }
    return cheapest;
}

Purchase Upgrade(const ShopView& shop)
{
    const std::optional<SkillUpgrade> next = CheapestLevel(shop);
    if (!next)
    {
        return {};
    }
    const int level = shop.levels[static_cast<std::size_t>(*next)];
    const int price = shop.prices[static_cast<std::size_t>(level)];
    // The price must be below the spendable money: with 1000 and a reserve of 200, 799 is bought
    // and 800 is not.
    if (price >= shop.money - shop.reserve)
    {
        return {}; // saves for it
    }
    return {Purchase::Kind::Upgrade, *next, -1, price};
}

bool Beats(const RosterHead& a, const RosterHead& b)
{
    return a.skillSum > b.skillSum || (a.skillSum == b.skillSum && a.price < b.price);
}

/// The best head better than the current one that is owned or can be paid; -1 for none. `left`
/// says whether any better head is still to be bought at all.
int BestHead(const ShopView& shop, bool& left)
{
    left = false;
    // Without a valid current head there is nothing to compare with; `left` stays false, so
    // HeadsFirst moves on to upgrades.
    if (shop.current < 0 || shop.current >= static_cast<int>(shop.heads.size()))
    {
        return -1;
    }
    const RosterHead& current = shop.heads[static_cast<std::size_t>(shop.current)];
    int best = -1;
    for (int i = 0; i < static_cast<int>(shop.heads.size()); ++i)
    {
        const RosterHead& head = shop.heads[static_cast<std::size_t>(i)];
        // Equal skill is skipped too, which also rules out the current head itself.
        if (head.skillSum <= current.skillSum)
        {
            continue;
        }
        if (!head.owned)
        {
            // Set before the price is looked at, so a head still too dear keeps HeadsFirst saving
            // for it.
            left = true;
        }
        const bool payable = head.owned || head.price <= shop.money - shop.reserve;
        if (payable && (best < 0 || Beats(head, shop.heads[static_cast<std::size_t>(best)])))
        {
            best = i;
        }
    }
    return best;
}

// An owned head costs 0, as it only has to be selected. Speed merely fills the upgrade field.
Purchase Head(const ShopView& shop, int index)
{
    const RosterHead& head = shop.heads[static_cast<std::size_t>(index)];
    return {Purchase::Kind::Head, SkillUpgrade::Speed, index, head.owned ? 0 : head.price};
}
} // namespace

const char* CareerStrategyName(CareerStrategy strategy)
{
    switch (strategy)
    {
    case CareerStrategy::UpgradesFirst:
        return "upgrades-first";
    case CareerStrategy::HeadsFirst:
        return "heads-first";
    case CareerStrategy::NoPurchases:
        return "no-purchases";
    }
    return "?";
}

std::optional<CareerStrategy> ParseCareerStrategy(std::string_view name)
{
    for (CareerStrategy strategy : k_strategies)
    {
        if (name == CareerStrategyName(strategy))
        {
            return strategy;
        }
    }
    return std::nullopt;
}

std::string CareerStrategyNames()
{
    std::string names;
    for (CareerStrategy strategy : k_strategies)
    {
        names += (names.empty() ? "" : ", ") + std::string(CareerStrategyName(strategy));
    }
    return names;
}

const char* SkillUpgradeName(SkillUpgrade upgrade)
{
    switch (upgrade)
    {
    case SkillUpgrade::Speed:
        return "speed";
    case SkillUpgrade::Kick:
        return "kick";
    case SkillUpgrade::Jump:
        return "jump";
    }
    return "?";
}

Purchase NextPurchase(CareerStrategy strategy, const ShopView& shop)
{
    switch (strategy)
    {
    case CareerStrategy::NoPurchases:
        return {};
    case CareerStrategy::UpgradesFirst:
        // While any level remains, this returns even when Upgrade buys nothing, so the money is
        // saved for the level and not spent on a head.
        if (CheapestLevel(shop))
        {
            return Upgrade(shop);
        }
        break; // all at the top: heads
    case CareerStrategy::HeadsFirst:
        break;
    }
    bool left = false;
    const int best = BestHead(shop, left);
    if (best >= 0)
    {
        return Head(shop, best);
    }
    // HeadsFirst turns to upgrades once no better head is left to buy. UpgradesFirst arrives here
    // only with every level at the top.
    if (strategy == CareerStrategy::HeadsFirst && !left)
    {
        return Upgrade(shop);
    }
    return {};
}

} // namespace game
