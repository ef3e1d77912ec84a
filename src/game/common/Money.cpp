#include "game/common/Money.h"

#include <algorithm>
#include <cmath>

namespace game::money
{

int Clamp(std::int64_t amount)
{
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, k_max));
}

int Add(int balance, std::int64_t change)
{
    // Both sides are clamped first, so the sum stays far inside 64 bits.
    return Clamp(Clamp(balance) + std::clamp<std::int64_t>(change, -k_max, k_max));
}

int FromReal(double amount)
{
    if (std::isnan(amount))
    {
        return 0;
    }
    return static_cast<int>(std::clamp(std::trunc(amount), 0.0, static_cast<double>(k_max)));
}

} // namespace game::money
