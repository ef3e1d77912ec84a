#pragma once

#include "engine/art/BallPainter.h"

#include <string_view>

namespace engine
{
class PreferenceStore;
}

namespace game
{

/// The ball the player plays with, chosen among the owned balls of the shop.
struct PickedBall
{
    /// Preference key of the picked ball's number (0 to 2); missing means ball 0.
    static constexpr std::string_view k_key = "PickedBall";

    /// The picked ball, or ball 0 when the stored number is not a ball or that ball is not owned
    /// ("UpgradeBall_" + number).
    static int Read(const engine::PreferenceStore& store);
    /// The look the match gives its normal ball for shop ball `ball`: classic, golden, night.
    static engine::art::BallKind Look(int ball);
};

} // namespace game
