#pragma once

namespace engine::ui
{

/// Which way a slider or scroll bar grows from its minimum to its maximum, on screen.
enum class Direction
{
    LeftToRight,
    RightToLeft,
    TopToBottom,
    BottomToTop,
};

constexpr bool IsHorizontal(Direction d)
{
    return d == Direction::LeftToRight || d == Direction::RightToLeft;
}

constexpr bool IsReversed(Direction d)
{
    return d == Direction::RightToLeft || d == Direction::BottomToTop;
}

} // namespace engine::ui
