/*
 * Runs window placement over a table of requests, display areas and window borders, and compares
 * the resulting rectangle exactly. Requests and results describe the area inside the borders,
 * while the display area has to hold the borders too.
 */
#include "engine/render/WindowPlacement.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(WindowPlacement, TheFirstWindowFitsTheUsableAreaOfItsDisplay)
{
    struct Case
    {
        const char* name;
        WindowRequest request;
        std::vector<ScreenRect> displays;
        WindowBorders borders;
        ScreenRect expected;
    };
    const WindowBorders frame{30, 2, 2, 2};
    const std::vector<ScreenRect> small{{0, 0, 1024, 740}}; // a 1024 x 768 screen with a 28 px panel
    const std::vector<ScreenRect> full{{0, 0, 1920, 1050}};
    const std::vector<ScreenRect> two{{0, 0, 1920, 1050}, {1920, 0, 1280, 1000}};
    // Worked example for the first case: the borders leave 1020 x 708 of 1024 x 740. The scale
    // 1020 / 1280 turns height 720 into 573.75, cut to 573, and y is 30 + (708 - 573) / 2 = 97.5,
    // cut to 97. In the sixth case the position picks the second display, so x starts at 1920 + 2.
    const Case cases[] = {
        // Used to open at x = -128 with the HUD's corners off screen.
        {"shrunk to the small screen, aspect kept, centred", {1280, 720}, small, frame, {2, 97, 1020, 573}},
        {"fits as asked, centred", {1280, 720}, full, frame, {320, 179, 1280, 720}},
        {"remembered position kept when the window fits there",
         {1280, 720, 100, 80},
         full,
         frame,
         {100, 80, 1280, 720}},
        {"remembered position off the display is centred",
         {1280, 720, 1700, 80},
         full,
         frame,
         {320, 179, 1280, 720}},
        {"remembered position on the second display",
         {1000, 600, 2000, 100},
         two,
         frame,
         {2000, 100, 1000, 600}},
        {"too big for the second display: fitted there",
         {2000, 1200, 2000, 100},
         two,
         frame,
         {1922, 131, 1276, 765}},
        {"no display known: as asked", {800, 450, 5, 6}, {}, frame, {5, 6, 800, 450}},
    };
    for (const Case& c : cases)
    {
        const ScreenRect placed = PlaceWindow(c.request, c.displays, c.borders);
        EXPECT_EQ(placed, c.expected)
            << c.name << ": got " << placed.x << "," << placed.y << " " << placed.w << "x" << placed.h;
        // With no display the request is passed through unchanged, and its y of 6 less the top
        // border of 30 would fail the check below.
        if (!c.displays.empty())
        {
            EXPECT_GE(placed.x - c.borders.left, 0) << c.name;
            EXPECT_GE(placed.y - c.borders.top, 0) << c.name;
        }
    }
}
