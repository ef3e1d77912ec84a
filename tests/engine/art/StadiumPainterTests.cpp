// The level's stadium layers: the sky layer, the stands' clear top, the tinted wall band and the
// banners.

#include "PixelHelpers.h"
#include "engine/art/StadiumPainter.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::art;
using namespace art_test;

namespace
{

TEST(StadiumSky, EighteenOpaqueSkiesAllDifferentAndEverySkyMeetsEverySkyline)
{
    std::vector<Image> skies;
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < k_stadiumPresetCount; ++i)
    {
        const StadiumLook look = StadiumLookPreset(i);
        // A repeated sky and skyline pair collapses in the set, so the size check after the loop
        // passes only if the presets cover 12 distinct combinations.
        pairs.insert({static_cast<int>(look.sky), static_cast<int>(look.skyline)});
        skies.push_back(PaintStadiumSky(look, 120, 40));
        EXPECT_EQ(CountOpaque(skies.back()), 120 * 40) << "sky " << i << " must be opaque";
        EXPECT_TRUE(IsPremultiplied(skies.back()));
    }
    EXPECT_EQ(pairs.size(), 12u) << "three skies times four skylines";
    for (int i = 0; i < k_stadiumPresetCount; ++i)
    {
        // Starting at i + 1 compares each pair of presets once and never a picture with itself.
        for (int j = i + 1; j < k_stadiumPresetCount; ++j)
        {
            EXPECT_NE(skies[static_cast<std::size_t>(i)].pixels, skies[static_cast<std::size_t>(j)].pixels)
                << i << " vs " << j;
        }
    }
}

TEST(StadiumSky, TheCrowdSitsInTheLowerPartOnly)
{
    StadiumLook empty = StadiumLookPreset(0);
    empty.crowdDensity = 0.0f;
    // Copied from `empty`, so the two looks differ in crowdDensity alone and any differing pixel
    // comes from the crowd.
    StadiumLook full = empty;
    full.crowdDensity = 1.0f;
    const int w = 200;
    const int h = 120;
    const Image a = PaintStadiumSky(empty, w, h);
    const Image b = PaintStadiumSky(full, w, h);
    int changedAbove = 0;
    int changedBelow = 0;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (a.At(x, y) != b.At(x, y))
            {
                (y < h / 2 ? changedAbove : changedBelow) += 1;
            }
        }
    }
    EXPECT_EQ(changedAbove, 0) << "the top half is sky, skyline and floodlights";
    // For 200 x 120 this asks for more than 1200 changed pixels, a tenth of the 12000 in the lower
    // half.
    EXPECT_GT(changedBelow, w * h / 20);
}

TEST(StadiumSky, NightIsDarkerThanDayAtTheTop)
{
    StadiumLook day = StadiumLookPreset(0);
    StadiumLook night = day;
    night.sky = SkyKind::Night;
    // Mean luminance of the top eighth of the picture: at 160 x 64 that is rows 0 to 7, or 1280
    // pixels. The image must be at least 8 rows high, otherwise the divisor is zero.
    auto top = [](const Image& image)
    {
        double sum = 0.0;
        for (int y = 0; y < image.height / 8; ++y)
        {
            for (int x = 0; x < image.width; ++x)
            {
                sum += Luminance(image.At(x, y));
            }
        }
        return sum / (image.height / 8 * image.width);
    };
    // Night must be darker by more than 60 levels on the 0 to 255 scale, so a slight difference in
    // shade is not enough.
    EXPECT_LT(top(PaintStadiumSky(night, 160, 64)) + 60.0, top(PaintStadiumSky(day, 160, 64)));
}

TEST(Stands, TheClearTopShareIsWhereThePictureTurnsOpaque)
{
    const int h = 200;
    for (int tiers = 1; tiers <= 3; ++tiers)
    {
        StandsLook look = StandsLookPreset(1);
        look.tiers = tiers;
        const Image image = PaintStands(look, 64, h);
        // The share times the height gives the row where the stands begin, cut to a whole number.
        // The checks look two rows to either side of it, so rounding or a soft edge on the
        // boundary row itself does not matter.
        const int edge = static_cast<int>(StandsClearTopShare(tiers) * h);
        for (int x = 0; x < 64; ++x)
        {
            ASSERT_EQ(Alpha(image.At(x, edge - 2)), 0) << tiers << " tiers, column " << x;
            ASSERT_EQ(Alpha(image.At(x, edge + 2)), 255) << tiers << " tiers, column " << x;
        }
    }
    // More tiers reach higher up the picture, so the clear share has to shrink with each added
    // tier.
    EXPECT_GT(StandsClearTopShare(1), StandsClearTopShare(2));
    EXPECT_GT(StandsClearTopShare(2), StandsClearTopShare(3));
}

TEST(Stands, SixStandsAllDifferentAndPaintedTheSameEveryTime)
{
    std::vector<Image> stands;
    for (int i = 0; i < k_standsPresetCount; ++i)
    {
        stands.push_back(PaintStands(StandsLookPreset(i), 150, 90));
        // Paints the same preset a second time and compares every pixel, so any randomness in the
        // painter has to repeat exactly from one call to the next.
        EXPECT_EQ(PaintStands(StandsLookPreset(i), 150, 90).pixels, stands.back().pixels) << "stands " << i;
    }
    for (int i = 0; i < k_standsPresetCount; ++i)
    {
        for (int j = i + 1; j < k_standsPresetCount; ++j)
        {
            EXPECT_NE(stands[static_cast<std::size_t>(i)].pixels, stands[static_cast<std::size_t>(j)].pixels)
                << i << " vs " << j;
        }
    }
}

TEST(WallBand, OpaqueGreysOnlySoThatATintColoursIt)
{
    const Image band = PaintWallBand(300, 40, 3);
    EXPECT_EQ(CountOpaque(band), 300 * 40);
    std::set<int> levels;
    for (std::uint32_t p : band.pixels)
    {
        // The fatal form leaves the test at the first coloured pixel instead of reporting up to
        // 12000 of them. Once both comparisons hold, red alone stands for the grey level collected
        // below.
        ASSERT_EQ(Red(p), Green(p));
        ASSERT_EQ(Green(p), Blue(p));
        levels.insert(Red(p));
    }
    EXPECT_GT(levels.size(), 8u) << "boards, marks and shading, not one flat grey";
    // Light enough that the tint reads as the wall colour.
    EXPECT_GT(Luminance(band.At(150, 20)), 150.0);
    // Only the last argument differs from the first call, so a changed picture shows that the seed
    // has an effect.
    EXPECT_NE(PaintWallBand(300, 40, 4).pixels, band.pixels) << "the seed places the boards";
}

TEST(Banner, HangsFromItsRodWithClearCorners)
{
    BannerLook look;
    const Image banner = PaintBanner(look, 60, 80);
    EXPECT_TRUE(IsPremultiplied(banner));
    // Columns 1 and 58 are mirror positions in a banner 60 wide (59 - 1 = 58), both two rows from
    // the bottom edge.
    EXPECT_EQ(Alpha(banner.At(1, 78)), 0) << "outside the swallowtail";
    EXPECT_EQ(Alpha(banner.At(58, 78)), 0);
    EXPECT_EQ(Alpha(banner.At(30, 40)), 255);
    std::vector<Image> patterns;
    for (int pattern = 0; pattern < k_bannerPatternCount; ++pattern)
    {
        look.pattern = pattern;
        patterns.push_back(PaintBanner(look, 60, 80));
    }
    // Indexing up to 2 relies on k_bannerPatternCount being at least 3.
    EXPECT_NE(patterns[0].pixels, patterns[1].pixels);
    EXPECT_NE(patterns[1].pixels, patterns[2].pixels);
}

TEST(StadiumLayers, BadArgumentsAreRefusedWithTheirName)
{
    BannerLook badPattern;
    // Patterns run from 0 to k_bannerPatternCount - 1, so the count itself is the first value out
    // of range.
    badPattern.pattern = k_bannerPatternCount;
    StadiumLook badSky = StadiumLookPreset(0);
    badSky.skyline = static_cast<SkylineKind>(4);
    // Each call is wrapped in a lambda so that it runs, and throws, inside the try block of the
    // loop below. The name beside it is the text that the error message must contain.
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"PaintBanner",
         [&]
         {
             PaintBanner(badPattern, 10, 10);
         }},
        {"PaintWallBand",
         []
         {
             PaintWallBand(0, 10, 1);
         }},
        {"PaintStadiumSky",
         [&]
         {
             PaintStadiumSky(badSky, 10, 10);
         }},
        {"PaintStadiumSky",
         []
         {
             // The look is a valid preset here, so the height of 5000 is what has to be refused.
             PaintStadiumSky(StadiumLookPreset(0), 10, 5000);
         }},
    };
    for (const auto& [who, call] : cases)
    {
        try
        {
            call();
            // Reached only when the call returns normally. The failure is not fatal, so the
            // remaining cases still run; an exception of another type is not caught here and ends
            // the loop.
            ADD_FAILURE() << who << " accepted a bad argument";
        }
        catch (const std::invalid_argument& error)
        {
            EXPECT_NE(std::string(error.what()).find(who), std::string::npos) << error.what();
        }
    }
}

} // namespace
