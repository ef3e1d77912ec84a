/*
 * Works out the client rectangle a window opens with. PlaceWindow picks a display, shrinks the
 * client size until it fits beside the borders, then keeps the remembered position or centres the
 * frame.
 */
#include "engine/render/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// The right and bottom edges are outside, so a point on the seam of two adjoining displays belongs
// to one of them.
bool Contains(const ScreenRect& area, int x, int y)
{
    return x >= area.x && y >= area.y && x < area.x + area.w && y < area.y + area.h;
}
} // namespace

ScreenRect PlaceWindow(const WindowRequest& request, const std::vector<ScreenRect>& usableDisplays,
                       WindowBorders borders)
{
    // These positions last only when no display is known; otherwise both are set again at the end.
    ScreenRect placed{request.x.value_or(0), request.y.value_or(0), std::max(1, request.width),
                      std::max(1, request.height)};
    if (usableDisplays.empty())
    {
        return placed;
    }
    ScreenRect area = usableDisplays.front();
    if (request.x && request.y)
    {
        for (const ScreenRect& display : usableDisplays)
        {
            if (Contains(display, *request.x, *request.y))
            {
                area = display;
                break;
            }
        }
    }

    // The lower bound keeps the room, and so the scale, positive even when the borders are larger
    // than the area.
    const int roomW = std::max(k_minWindowWidth, area.w - borders.left - borders.right);
    const int roomH = std::max(k_minWindowHeight, area.h - borders.top - borders.bottom);
    // Never above 1, so a window is not enlarged. A 1600 x 900 request in a room of 800 x 600
    // gives min(1, 0.5, 0.67) = 0.5, hence 800 x 450.
    const double scale =
        std::min({1.0, static_cast<double>(roomW) / placed.w, static_cast<double>(roomH) / placed.h});
    if (scale < 1.0)
    {
        placed.w = std::max(k_minWindowWidth, static_cast<int>(std::floor(placed.w * scale)));
        placed.h = std::max(k_minWindowHeight, static_cast<int>(std::floor(placed.h * scale)));
    }

    const int frameW = placed.w + borders.left + borders.right;
    const int frameH = placed.h + borders.top + borders.bottom;
    // The remembered position is the client's corner, so the borders are taken off to test the
    // whole frame.
    const bool rememberedFits = request.x && request.y && *request.x - borders.left >= area.x &&
                                *request.y - borders.top >= area.y &&
                                *request.x - borders.left + frameW <= area.x + area.w &&
                                *request.y - borders.top + frameH <= area.y + area.h;
    if (rememberedFits)
    {
        placed.x = *request.x;
        placed.y = *request.y;
    }
    else
    {
        // A window larger than a tiny display keeps its title bar on screen.
        placed.x = std::max(area.x, area.x + (area.w - frameW) / 2) + borders.left;
        placed.y = std::max(area.y, area.y + (area.h - frameH) / 2) + borders.top;
    }
    return placed;
}

} // namespace engine
