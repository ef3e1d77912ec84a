/*
 * Checks when the renderer draws, when it writes screenshots and how it reacts to F11. A headless
 * renderer counts frames without drawing them unless a screenshot is due or drawing is switched
 * on, so the tests compare the frame index with the drawn count. The windowed test opens its own
 * fixture, since the shared one has no window.
 */
#include "RenderFixture.h"
#include "engine/log/Logger.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace engine;
using namespace render_test;

namespace
{
using HeadlessFrameTest = HeadlessRenderTest;
} // namespace

TEST_F(HeadlessFrameTest, SkipsDrawingUntilAScreenshotIsDueThenWritesThatFrame)
{
    std::filesystem::path file = dir.path() / "shots" / "frame3.png";
    // Frames count from 1, so this asks for the third RunFrame from here.
    renderer->RequestScreenshot(file, 3);
    world.RunFrame(k_frame);
    world.RunFrame(k_frame);
    EXPECT_EQ(renderer->DrawnFrameCount(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(renderer->ScreenshotPending());

    // Added after two frames, so red at the centre proves that the picture shows frame 3 and not
    // an earlier state.
    AddSprite("red", {0, 0}, {1, 1}, {1, 0, 0, 1}); // appears in frame 3
    world.RunFrame(k_frame);
    EXPECT_EQ(renderer->FrameIndex(), 3u);
    EXPECT_EQ(renderer->DrawnFrameCount(), 1u);
    EXPECT_FALSE(renderer->ScreenshotPending());
    Shot shot(file);
    ASSERT_TRUE(shot.Loaded());
    EXPECT_TRUE(shot.At(100, 50).Near({255, 0, 0})) << shot.At(100, 50);

    // With no request left, the renderer goes back to skipping the drawing.
    world.RunFrame(k_frame);
    EXPECT_EQ(renderer->DrawnFrameCount(), 1u);
}

TEST_F(HeadlessFrameTest, AFrameAlreadyPastIsTakenNextFrame)
{
    world.RunFrame(k_frame);
    world.RunFrame(k_frame);
    std::filesystem::path file = dir.path() / "late.png";
    // Two frames have run, so frame 1 is already past; the request is met by the third instead of
    // waiting forever.
    renderer->RequestScreenshot(file, 1);
    world.RunFrame(k_frame);
    EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(HeadlessFrameTest, DrawsEveryFrameWhenAskedTo)
{
    renderer->SetDrawHeadless(true);
    for (int i = 0; i < 4; ++i)
    {
        world.RunFrame(k_frame);
    }
    EXPECT_EQ(renderer->DrawnFrameCount(), 4u);
    EXPECT_EQ(renderer->FrameIndex(), 4u);
}

TEST_F(HeadlessFrameTest, ClearsWithTheRendererColourWhenThereIsNoCamera)
{
    // Without an enabled camera the fixture's blue background does not apply.
    camera->SetEnabled(false);
    renderer->SetClearColor(Color::Hex(0x336699));
    auto shot = ShootNextFrame();
    EXPECT_TRUE(shot->At(10, 10).Near({0x33, 0x66, 0x99})) << shot->At(10, 10);
}

TEST_F(HeadlessFrameTest, AnUnwritablePathIsLoggedAndTheFrameGoesOn)
{
    // A regular file used as a folder makes the path impossible to create, whatever the user's
    // permissions.
    std::filesystem::path blocker = dir.path() / "file";
    {
        std::ofstream(blocker) << "x";
    }
    ScopedLogCapture log;
    renderer->RequestScreenshot(blocker / "shot.png", 1);
    world.RunFrame(k_frame);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "screenshot: cannot write"));
    // A failed write also uses up the request, so it is not tried again on later frames.
    EXPECT_FALSE(renderer->ScreenshotPending());
}

TEST(RendererConfig, RefusesAnEmptyOutput)
{
    EXPECT_THROW(Renderer(RendererConfig{.headless = true, .width = 0, .height = 720}), std::runtime_error);
}

TEST(WindowedRenderer, F11TogglesDesktopFullscreenButNotOnKeyRepeat)
{
    RenderFixture fixture;
    if (!fixture.Open(Output::OffscreenWindowed))
    {
        GTEST_SKIP() << "no offscreen window on this machine";
    }
    Renderer& renderer = *fixture.renderer;
    ASSERT_NE(renderer.NativeWindow(), nullptr);
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    renderer.HandleEvent(f11);
    EXPECT_TRUE(renderer.Fullscreen());
    EXPECT_NE(SDL_GetWindowFlags(renderer.NativeWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    // Holding a key down sends further key-down events with repeat set; without this check
    // fullscreen would flicker on and off.
    f11.key.repeat = 1;
    renderer.HandleEvent(f11);
    EXPECT_TRUE(renderer.Fullscreen());
    f11.key.repeat = 0;
    renderer.HandleEvent(f11);
    EXPECT_FALSE(renderer.Fullscreen());
    // A plain TEST has no TearDown to do this.
    fixture.Close();
}

TEST_F(HeadlessFrameTest, HeadlessIgnoresF11AndHasNoWindow)
{
    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    renderer->HandleEvent(f11);
    EXPECT_FALSE(renderer->Fullscreen());
    EXPECT_EQ(renderer->NativeWindow(), nullptr);
    EXPECT_NE(renderer->NativeRenderer(), nullptr);
}
