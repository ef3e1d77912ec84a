#pragma once

#include <optional>

namespace game
{

// The progress store's control layout (`controls`), decoded here for every reader: 1 puts the
// jump on the left action button and the kick on the right, 2 the other way round; any other
// layout gives the action buttons no action.

/// Whether the left (`left`) or right action button jumps (true) or kicks (false); none for a
/// layout other than 1 and 2.
inline std::optional<bool> ActionIsJump(int controls, bool left)
{
    if (controls == 1)
    {
        return left;
    }
    if (controls == 2)
    {
        return !left;
    }
    return std::nullopt;
}

} // namespace game
