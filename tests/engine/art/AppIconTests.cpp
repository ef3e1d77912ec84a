#include "PixelHelpers.h"
#include "engine/art/AppIconPainter.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace engine;
using namespace engine::art;
using namespace art_test;

TEST(AppIcon, EverySizeIsASquareBadgeWithTransparentCorners)
{
    for (int size : {16, 24, 48, 256})
    {
        const Image icon = PaintAppIcon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The rounded badge leaves the corners clear and covers the middle of every edge.
        EXPECT_EQ(Alpha(icon.At(0, 0)), 0) << size;
        EXPECT_EQ(Alpha(icon.At(size - 1, size - 1)), 0) << size;
        EXPECT_GT(Alpha(icon.At(size / 2, size / 12)), 200) << size;
        EXPECT_GT(Alpha(icon.At(size / 12, size / 2)), 200) << size;
        EXPECT_GT(CountOpaque(icon), size * size * 3 / 5) << size;
    }
}

TEST(AppIcon, ShowsGrassAHeadAndTheBall)
{
    const Image icon = PaintAppIcon(128);
    // Grass at the lower left corner area, inside the badge.
    const std::uint32_t grass = icon.At(20, 118);
    EXPECT_GT(Green(grass), Red(grass) + 40);
    // The ball's white leather low on the right, the head's skin in the upper middle.
    int light = 0;
    int skin = 0;
    for (int y = 0; y < 128; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            const std::uint32_t p = icon.At(x, y);
            light += x > 72 && y > 70 && Luminance(p) > 215 ? 1 : 0;
            skin +=
                Alpha(p) == 255 && Red(p) > Green(p) + 25 && Green(p) > Blue(p) + 15 && Red(p) > 180 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 150);
    EXPECT_GT(skin, 600);
    EXPECT_EQ(PaintAppIcon(128).pixels, icon.pixels);
}

TEST(AppIcon, SizesOutsideTheRangeAreRefused)
{
    for (int size : {-1, 0, 7, 4097})
    {
        EXPECT_THROW(PaintAppIcon(size), std::invalid_argument) << size;
    }
}
