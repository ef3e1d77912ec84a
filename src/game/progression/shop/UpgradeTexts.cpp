/*
 * Tells which upgrades have levels and turns a level into the text shown for it.
 */
#include "game/progression/shop/UpgradeTexts.h"

namespace game
{

// The balls sit inside the index range, between Shields and Income, so a range test alone would
// let them through.
bool IsLevelled(int index)
{
    return index >= 0 && index <= static_cast<int>(UpgradeIndex::Income) &&
           index != static_cast<int>(UpgradeIndex::Balls);
}

// Level 0 gives the base value. At level 12 Speed reads 100 + 2 * 12 = 124%, and at level 5
// Slowdown reads 3 + 5 = 8s.
std::string UpgradeValueText(int index, int level)
{
    switch (static_cast<UpgradeIndex>(index))
    {
    case UpgradeIndex::Speed:
        return "Speed: " + std::to_string(100 + 2 * level) + "%";
    case UpgradeIndex::Kick:
        return "Kick: " + std::to_string(100 + 2 * level) + "%";
    case UpgradeIndex::Jump:
        return "Jump: " + std::to_string(100 + 2 * level) + "%";
    case UpgradeIndex::Slowdown:
        return "Slowdown for: " + std::to_string(3 + level) + "s";
    case UpgradeIndex::Shields:
        return "Shields: " + std::to_string(5 * level) + "%";
    case UpgradeIndex::Income:
        return "Income: " + std::to_string(100 + 5 * level) + "%";
    case UpgradeIndex::Balls:
        break;
    }
    return {};
}

} // namespace game
