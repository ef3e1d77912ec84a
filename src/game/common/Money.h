#pragma once

#include <cstdint>

namespace game::money
{

/// The most money a player can hold (the menu's cap).
inline constexpr int k_max = 100000000;

/// `amount` held within 0 to k_max.
int Clamp(std::int64_t amount);
/// `balance` changed by `change`, saturating at 0 and k_max instead of overflowing.
int Add(int balance, std::int64_t change);
/// A computed amount (rounded towards zero) within 0 to k_max; not-a-number gives 0.
int FromReal(double amount);

} // namespace game::money
