/*
 * Checks that a PaintedSprite runs its paint function lazily: not at construction, once on the
 * first Get with a renderer, and not again after that. Counting exposes the runs through a counter
 * in the test.
 */
#include "engine/core/World.h"
#include "game/match/stadium/PaintedSprite.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

namespace
{

// The lambda keeps a reference to `paints`, so the counter must outlive the sprite.
game::PaintedSprite Counting(int& paints)
{
    return game::PaintedSprite(
        [&paints]
        {
            ++paints;
            return engine::Image(4, 2);
        });
}

TEST(PaintedSprite, PaintsOnceOnFirstUseAndSharesThePictureAfterwards)
{
    testing_support::TestApp app;
    int paints = 0;
    game::PaintedSprite picture = Counting(paints);
    EXPECT_FALSE(picture.Painted());
    EXPECT_EQ(paints, 0) << "nothing is painted before it is asked for";
    const engine::TextureHandle first = picture.Get(app.world());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(picture.Get(app.world()), first);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(picture.Painted());
}

TEST(PaintedSprite, WithoutARendererNothingIsPaintedYet)
{
    engine::World bare;
    int paints = 0;
    game::PaintedSprite picture = Counting(paints);
    // A Get without a renderer must not use up the single paint.
    EXPECT_EQ(picture.Get(bare), nullptr);
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(picture.Painted());
    // A renderer later still gets the picture.
    testing_support::TestApp app;
    EXPECT_NE(picture.Get(app.world()), nullptr);
    EXPECT_EQ(paints, 1);
}

} // namespace
