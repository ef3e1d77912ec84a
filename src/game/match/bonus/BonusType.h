#pragma once

#include <cstdint>

namespace game
{

/// The pickup kinds. A kind's number is also the index of its pickup, its parking position, its
/// availability flag and its pulse.
class BonusType
{
public:
    enum bonusType : int
    {
        BallBig = 0,
        BallSmall = 1,
        PlayerBig = 2,
        PlayerSmall = 3,
        EnemyBig = 4,
        EnemySmall = 5,
        PlayerGatesBig = 6,
        PlayerGatesSmall = 7,
        EnemyGatesBig = 8,
        EnemyGatesSmall = 9,
        PlayerSpeedDown = 10,
        EnemySpeedDown = 11,
        WatchVideo = 12,
        BallClown = 13,
        BallBeach = 14,
        BallRugby = 15,
    };
};

/// Number of pickup kinds.
inline constexpr int k_bonusKindCount = 16;

/// Physics layers that keep pickups off: a probe touching a collider on one of them is no free
/// spot. The level puts its keep-off zones on layer 8 and the pickups themselves on layer 11.
inline constexpr int k_bonusKeepOffLayers[] = {8, 9, 11, 14};
inline constexpr int k_bonusZoneLayer = 8;
inline constexpr int k_bonusPickupLayer = 11;

} // namespace game
