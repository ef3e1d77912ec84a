#pragma once

#include "engine/core/Behaviour.h"

namespace engine::ui
{

/// Clips the drawing and the pointer hits of the object's children to the object's rectangle
/// (a scroll view's viewport). The object's own graphics are not clipped by it.
class RectMask : public Behaviour
{
};

} // namespace engine::ui
