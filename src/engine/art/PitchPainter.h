#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"

namespace engine::art
{

/// The grass: mowing stripes in two greens, optionally with the chalk markings on top.
struct PitchLook
{
    int stripeCount = 12; ///< 1 to 64 stripes across the width
    Color light = Color::Hex(0x6cc04a);
    Color dark = Color::Hex(0x58ac3c);
    bool markings = true; ///< far touchline, centre line, centre circle and spot

    bool operator==(const PitchLook&) const = default;
};

/// Paints the pitch's grass seen from the side, `widthPx` x `heightPx` (each 1 to 4096 px): the
/// top edge is the far side. Throws std::invalid_argument for a bad size or stripe count.
Image PaintPitch(int widthPx, int heightPx, const PitchLook& look = {});

/// Paints only the chalk markings of PaintPitch on a transparent picture, to lay over other grass.
Image PaintPitchMarkings(int widthPx, int heightPx);

/// Paints a goal seen from the side, `widthPx` x `heightPx` (each 1 to 4096 px): white post and
/// crossbar with a light diagonal net. The mouth opens to the right when `facingRight` (the goal
/// at the left end of the pitch); the two are exact mirror images. The post runs to the bottom
/// edge, which stands on the ground.
Image PaintGoal(int widthPx, int heightPx, bool facingRight);

} // namespace engine::art
