#pragma once

#include <string>

namespace game
{

/// The shop's upgrade indices, as the upgrade buttons pass them.
enum class UpgradeIndex
{
    Speed = 0,
    Kick = 1,
    Jump = 2,
    Slowdown = 3,
    Shields = 4,
    Balls = 5,
    Income = 6,
};

/// Whether `index` is one of the six upgrades bought in levels (all but the balls).
bool IsLevelled(int index);

/// The value text of levelled upgrade `index` at `level`: "Speed: 124%", "Slowdown for: 8s",
/// "Shields: 35%", "Income: 160%". Empty for the balls or an unknown index.
std::string UpgradeValueText(int index, int level);

} // namespace game
