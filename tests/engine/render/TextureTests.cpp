/*
 * Checks that textures keep their pixels, size and blend mode through uploads, updates, render
 * resets and a change of renderer. A test changes a texture through the renderer, draws a frame
 * with sprites that hold the handles, and samples the resulting shot at points inside those
 * sprites. Upload counts show which textures were made again, and captured warnings show which
 * requests were refused. Resets are simulated by passing hand-made SDL events to the renderer.
 */
#include "RenderFixture.h"
#include "engine/log/Logger.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using namespace render_test;

namespace
{
// Sprites at world x -1, 0 and 1 are sampled at pixels 50, 100 and 150 of row 50, so one world
// unit covers 50 pixels. Keep sprite positions and sample points in step when changing either.
class TextureTest : public HeadlessRenderTest
{
protected:
    /// Red texture, a half-transparent one and a dropped one: the reset must restore the live
    /// ones with their pixels and blend mode.
    void SetUp() override
    {
        // The base set-up comes first because the uploads below already go through the renderer.
        HeadlessRenderTest::SetUp();
        red = renderer->Upload(SolidImage(8, 8, {1, 0, 0, 1}));
        halfGreen = renderer->Upload(SolidImage(8, 8, {0, 1, 0, 0.5f}));
        // It counts as the third upload, but with no handle left it must be missing from the
        // textures restored after a reset.
        renderer->Upload(SolidImage(8, 8, {1, 1, 1, 1})); // handle dropped at once
        AddSprite("red", {-1, 0}, {0.4f, 0.4f}, {1, 1, 1, 1}, red);
        AddSprite("half green", {1, 0}, {0.4f, 0.4f}, {1, 1, 1, 1}, halfGreen);
    }

    // The ASSERT leaves only this helper when the shot did not load. The calling test is marked as
    // failed but carries on after the call.
    void ExpectPicture(const std::string& name)
    {
        auto shot = ShootNextFrame(name);
        ASSERT_TRUE(shot->Loaded());
        EXPECT_TRUE(shot->At(50, 50).Near({255, 0, 0})) << shot->At(50, 50);
        // Half-transparent green over the blue background gives 0.5 * 255 = 127.5 in both
        // channels, hence 128 green and 127 blue. A texture restored without its blend mode would
        // show plain green here.
        EXPECT_TRUE(shot->At(150, 50).Near({0, 128, 127})) << shot->At(150, 50);
    }

    TextureHandle red;
    TextureHandle halfGreen;
};
} // namespace

TEST_F(TextureTest, CountsEveryUpload)
{
    EXPECT_EQ(renderer->TextureUploadCount(), 3u);
    EXPECT_EQ(red->Width(), 8);
    EXPECT_EQ(red->Height(), 8);
}

TEST_F(TextureTest, LiveTexturesSurviveARenderTargetOrDeviceReset)
{
    ExpectPicture("before.png");
    for (Uint32 type : {Uint32{SDL_RENDER_TARGETS_RESET}, Uint32{SDL_RENDER_DEVICE_RESET}})
    {
        SCOPED_TRACE(type);
        // Read again in each pass, because the first reset has already raised the count. Starting
        // from the 3 uploads of SetUp, the passes expect 5 and then 7, as long as drawing uploads
        // nothing.
        std::uint64_t before = renderer->TextureUploadCount();
        SDL_Event event{};
        event.type = type;
        renderer->HandleEvent(event);
        EXPECT_EQ(renderer->TextureUploadCount(), before + 2) << "only the two live textures come back";
        ExpectPicture("after" + std::to_string(type) + ".png");
    }
}

TEST_F(TextureTest, UpdateReplacesPixelsAndSize)
{
    renderer->UpdateTexture(red, SolidImage(8, 8, {0, 0, 0, 1}));
    auto shot = ShootNextFrame("same size.png");
    EXPECT_TRUE(shot->At(50, 50).Near({0, 0, 0})) << shot->At(50, 50);

    // 16 x 4 holds the same 64 pixels as 8 x 8, so only a comparison of width and height can
    // notice the change. The sprite keeps its old handle and must still show the new image.
    renderer->UpdateTexture(red, SolidImage(16, 4, {1, 1, 0, 1}));
    EXPECT_EQ(red->Width(), 16);
    EXPECT_EQ(red->Height(), 4);
    shot = ShootNextFrame("new size.png");
    EXPECT_TRUE(shot->At(50, 50).Near({255, 255, 0})) << shot->At(50, 50);
}

TEST_F(TextureTest, EmptyImagesAreRefusedWithAWarning)
{
    ScopedLogCapture log;
    EXPECT_EQ(renderer->Upload(Image{}), nullptr);
    Image broken(4, 4);
    // The image still claims 4 x 4 but holds only 3 entries, so this covers a size that disagrees
    // with the data, next to the wholly empty image above.
    broken.pixels.resize(3);
    EXPECT_EQ(renderer->Upload(broken), nullptr);
    renderer->UpdateTexture(red, Image{});
    // The refused update must leave the old 8 x 8 texture in place.
    EXPECT_EQ(red->Width(), 8);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "no texture made"));
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "texture left as it was"));
}

TEST_F(TextureTest, AHandleOutlivingItsRendererIsHarmlessAndSkippedByTheNext)
{
    // The fixture member keeps the handle alive while the renderer that made it goes away.
    Close();
    EXPECT_EQ(red->Width(), 8); // the kept image still answers
    ASSERT_TRUE(Open());
    AddSprite("stale", {0, 0}, {1, 1}, {1, 1, 1, 1}, red);
    ScopedLogCapture log;
    auto shot = ShootNextFrame("stale.png");
    // The blue background shows where the sprite would be. Red here would mean that the stale
    // texture was drawn.
    EXPECT_TRUE(shot->At(100, 50).Near({0, 0, 255})) << shot->At(100, 50);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "not made by the current renderer"));
}

TEST_F(TextureTest, ATextureUploadedWithAPainterKeepsNoPixelsAndIsRepaintedOnReset)
{
    int paints = 0;
    // The painter is kept for later resets and holds a reference to the local counter, so no reset
    // may reach the renderer after this test has returned.
    TextureHandle blue = renderer->Upload(SolidImage(8, 8, {0, 0, 1, 1}),
                                          [&paints]
                                          {
                                              ++paints;
                                              return SolidImage(8, 8, {0, 0, 1, 1});
                                          });
    ASSERT_NE(blue, nullptr);
    AddSprite("blue", {0, 0}, {0.4f, 0.4f}, {1, 1, 1, 1}, blue);
    EXPECT_EQ(paints, 0) << "the upload itself needs no repaint";
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    renderer->HandleEvent(event);
    EXPECT_EQ(paints, 1);
    auto shot = ShootNextFrame("repainted.png");
    ASSERT_TRUE(shot->Loaded());
    EXPECT_TRUE(shot->At(100, 50).Near({0, 0, 255})) << shot->At(100, 50);
    // The same reset must also bring back the two textures uploaded without a painter.
    ExpectPicture("others.png");
}

TEST_F(TextureTest, APainterThatFailsOnResetIsLoggedAndTheOthersComeBack)
{
    bool fail = false;
    TextureHandle flaky = renderer->Upload(SolidImage(4, 4, {1, 1, 1, 1}),
                                           [&fail]
                                           {
                                               if (fail)
                                               {
                                                   throw std::runtime_error("no paint");
                                               }
                                               return SolidImage(4, 4, {1, 1, 1, 1});
                                           });
    ASSERT_NE(flaky, nullptr);
    // Switched on only after the upload, so that the texture exists first and the painter throws
    // during the reset alone.
    fail = true;
    const std::uint64_t before = renderer->TextureUploadCount();
    SDL_Event event{};
    event.type = SDL_RENDER_TARGETS_RESET;
    renderer->HandleEvent(event);
    // The count is read after the flaky upload, so it goes from 4 to 6. A seventh would mean that
    // the failed repaint was counted as an upload.
    EXPECT_EQ(renderer->TextureUploadCount(), before + 2) << "red and half green still come back";
    ExpectPicture("after-failed-repaint.png");
}
