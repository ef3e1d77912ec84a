/*
 * Renders a match in two very wide windows and looks for the camera's clear colour in the two
 * outermost columns on each side, where any such pixel means the scenery stops short. Each size
 * gets its own app, which goes through the menu into the level, runs 30 frames and writes a
 * screenshot that is read back from disk.
 */
#include "engine/app/Application.h"
#include "engine/art/ImageFile.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace
{
/// Pixels of the camera's clear colour in column `x` between rows `top` and `bottom`.
int ClearPixels(const engine::Image& shot, int x, int top, int bottom, engine::Color clear)
{
    auto byte = [](float v)
    {
        // Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
        return static_cast<int>(v * 255.0f + 0.5f);
    };
    int count = 0;
    for (int y = top; y < bottom; ++y)
    {
        const std::uint32_t p = shot.At(x, y);
        const int r = static_cast<int>((p >> 16) & 0xff);
        const int g = static_cast<int>((p >> 8) & 0xff);
        const int b = static_cast<int>(p & 0xff);
        // A pixel counts when red, green and blue are all within 2 steps of the clear colour,
        // which allows for rounding on the way to the file.
        count += std::abs(r - byte(clear.r)) <= 2 && std::abs(g - byte(clear.g)) <= 2 &&
                         std::abs(b - byte(clear.b)) <= 2
                     ? 1
                     : 0;
    }
    return count;
}
} // namespace

// At 1600 x 500 the grass and the stands used to stop short of the window's sides.
TEST(WideWindow, StadiumAndGrassReachBothSidesOfAVeryWideWindow)
{
    for (const auto& size : {std::pair{1600, 500}, std::pair{1800, 500}})
    {
        // Named copies: a lambda may not capture a structured binding before C++20's fix in clang 16.
        const int width = size.first;
        const int height = size.second;
        testing_support::TestApp test(1,
                                      [&](engine::AppConfig& config)
                                      {
                                          config.width = width;
                                          config.height = height;
                                      });
        engine::Application& app = test.app();
        game::ContentDatabase content = game::ContentDatabase::Load(content_test::ShippedContentFolder());
        app.world().SetService<game::ContentDatabase>(&content);
        scenes::RegisterGameScenes(app);
        app.world().scenes().LoadScene(scenes::k_menuName);
        app.world().ApplyPendingLoad();
        // The match is requested before the level scene is loaded, so the request is already in
        // the world when the level is built.
        game::RequestMatchStart(app.world(), game::MatchStart{});
        app.world().scenes().LoadScene(scenes::k_levelName);
        app.world().ApplyPendingLoad();
        test.Frames(30);

        const auto file = test.dataDir() / "wide.png";
        // The next frame is the one asked for, and the single frame below produces it, so the file
        // can be loaded right after.
        app.renderer().RequestScreenshot(file, app.renderer().FrameIndex() + 1);
        test.Frames(1);
        const auto shot = engine::art::LoadImagePng(file);
        ASSERT_TRUE(shot.has_value());
        // The columns and rows read below come from the configured size, so the image must have
        // exactly that size first.
        ASSERT_EQ(shot->width, width);
        ASSERT_EQ(shot->height, height);
        engine::Camera* camera = app.renderer().MainCamera();
        ASSERT_NE(camera, nullptr);
        for (int x : {0, 1, width - 2, width - 1})
        {
            EXPECT_EQ(ClearPixels(*shot, x, 0, height, camera->backgroundColor), 0)
                << width << "x" << height << ", column " << x;
        }
        // `content` is declared after `test` and is destroyed before it, while the world still
        // holds its address; shutting the world down here ends its use in time.
        app.world().Shutdown();
    }
}
