/*
 * Uploads painted art through a world and checks when a request gets a new texture and when it
 * shares an earlier one. The counters and sizes of the application's texture store show what was
 * painted, reused or kept.
 */
#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using testing_support::TestApp;

TEST(ArtTexturesTest, EachRequestIsPaintedOnceAndItsTextureSharedForTheRun)
{
    TestApp test;
    ArtTextures& textures = test.app().artTextures();
    const art::ArtRequest sky = art::SkyRequest{art::StadiumLook{}, 64, 32};
    const TextureHandle first = UploadArt(test.world(), sky);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 64);
    EXPECT_EQ(UploadArt(test.world(), sky), first);
    EXPECT_NE(UploadArt(test.world(), art::SkyRequest{art::StadiumLook{}, 64, 33}), first) << "another size";
    // The 64x32 and 64x33 skies are the two paintings; the repeated 64x32 request is the one hit.
    EXPECT_EQ(textures.PaintCount(), 2);
    EXPECT_EQ(textures.HitCount(), 1);
    EXPECT_EQ(test.app().artCache().Size(), 0u) << "the texture is the only copy; the art cache keeps none";
}

TEST(ArtTexturesTest, HeadsLookingAlmostTheSameWayShareATexture)
{
    TestApp test;
    art::HeadRequest head;
    head.sizePx = 32;
    head.lookDir = {1.0f, 0.0f};
    const TextureHandle ahead = UploadArt(test.world(), head);
    // This is only about 0.6 degrees away from straight ahead, so it maps to the same texture; the
    // quarter turn below does not.
    head.lookDir = {1.0f, 0.01f};
    EXPECT_EQ(UploadArt(test.world(), head), ahead);
    head.lookDir = {0.0f, 1.0f};
    EXPECT_NE(UploadArt(test.world(), head), ahead);
}

TEST(ArtTexturesTest, ABadRequestThrowsAndLeavesNothingBehind)
{
    TestApp test;
    // A width of 0 cannot be painted. The store must stay empty, so that a failed request leaves
    // no entry for a later one to find.
    EXPECT_THROW(UploadArt(test.world(), art::SkyRequest{art::StadiumLook{}, 0, 32}), std::invalid_argument);
    EXPECT_EQ(test.app().artTextures().Size(), 0u);
}
