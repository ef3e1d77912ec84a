#pragma once

#include <optional>
#include <vector>

namespace engine
{

/// A rectangle of whole screen points on the desktop.
struct ScreenRect
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ScreenRect&) const = default;
};

/// Thickness of the window manager's frame around the client area, in screen points.
struct WindowBorders
{
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

struct WindowRequest
{
    int width = 1280; ///< client size wanted
    int height = 720;
    std::optional<int> x = std::nullopt; ///< client position remembered from the last run
    std::optional<int> y = std::nullopt;
};

/// Smallest client area the window is shrunk to.
inline constexpr int k_minWindowWidth = 320;
inline constexpr int k_minWindowHeight = 180;

/// Where the window opens: on the display whose usable area (the desktop minus panels and docks)
/// holds the remembered position, else the first; its client size is the request's, shrunk with
/// its aspect ratio kept until client and frame fit that area; at the remembered position when
/// the whole frame then lies inside the area, else centred in it. With no display known the
/// request is returned as it is.
ScreenRect PlaceWindow(const WindowRequest& request, const std::vector<ScreenRect>& usableDisplays,
                       WindowBorders borders);

} // namespace engine
