#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <vector>

namespace engine::detail
{

/// One point of a polyline drawn as a triangle strip.
struct StripJoint
{
    Vec2 normal;          ///< unit, across the line at this point
    float t = 0.0f;       ///< share of the line's length up to this point, 0 to 1
    float stretch = 1.0f; ///< how far the offset must grow to keep the width across a bend (miter)
};

/// The joints of the strip through `points` (world space), into `joints` (reused); false when
/// the line has fewer than two points or no length, so nothing is to be drawn.
bool BuildStripJoints(const std::vector<Vec2>& points, std::vector<StripJoint>& joints);

/// The triangle list of a strip of `pointCount` points whose vertices alternate left, right.
void BuildStripIndices(std::size_t pointCount, std::vector<int>& indices);

} // namespace engine::detail
