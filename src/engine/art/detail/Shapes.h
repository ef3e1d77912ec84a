#pragma once

// Shapes shared by several painters (a boot appears as a boot and as the kick icon).

#include "engine/core/Color.h"

typedef struct _cairo cairo_t;

namespace engine::art::detail
{

/// Draws a boot with its toe to the left inside the box (0, 0)-(100, 100) of the current user
/// space; `lineWidth` is in those units.
void DrawBoot(cairo_t* cr, Color main, Color stripe, double lineWidth);

/// Draws a lightning bolt glyph inside the box (0, 0)-(100, 100); `lineWidth` in those units.
void DrawBoltGlyph(cairo_t* cr, double lineWidth);

/// Draws the dark patches of a classic ball on the unit circle (clip set by the caller).
void DrawBallPatches(cairo_t* cr, Color patch, double lineWidth);

} // namespace engine::art::detail
