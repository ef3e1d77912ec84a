#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"

namespace engine::art
{

/// A panel: rounded rectangle with a soft vertical gradient, an outline, an inner rim light and
/// an optional title bar across its top.
struct PanelLook
{
    Color top = Color::Hex(0x4d5fb5);
    Color bottom = Color::Hex(0x2e387a);
    Color titleBar = Color::Hex(0xffb830);
    int titleBarPx = 0;           ///< 0 for none
    float cornerRadiusPx = 24.0f; ///< at least 0
    float outlinePx = 3.0f;       ///< at least 0

    bool operator==(const PanelLook&) const = default;
};

/// A button face: rounded, with a darker lip below it that the pressed state sinks into.
struct ButtonLook
{
    Color face = Color::Hex(0x4cc25a);
    float cornerRadiusPx = 18.0f; ///< at least 0
    float outlinePx = 3.0f;       ///< at least 0

    bool operator==(const ButtonLook&) const = default;
};

/// Paints a panel filling `widthPx` x `heightPx` (each 1 to 4096 px). For nine-slice use, the
/// corners are the NineSliceInset() pixels nearest each edge; the middle stretches cleanly sideways.
Image PaintPanel(const PanelLook& look, int widthPx, int heightPx);

/// Paints a button filling `widthPx` x `heightPx` (each 1 to 4096 px), raised or `pressed` (the face
/// sunk by its lip's height). Both states have the same size, so they swap in place.
Image PaintButton(const ButtonLook& look, int widthPx, int heightPx, bool pressed);

/// Pixels from each edge that belong to the corners of a nine-slice of these pictures.
int NineSliceInset(const PanelLook& look);
int NineSliceInset(const ButtonLook& look, int heightPx);

} // namespace engine::art
