/*
 * Tests the painters in two ways. A table with one request per painter runs through shared checks
 * on size, visibility, repeatability and refused sizes, all reached through Paint. After that,
 * tests for single painters sample chosen pixels, count colours in a region or compare whole
 * pictures. Sample positions are tied to the picture size used in the same test, and colour
 * thresholds leave room for shading and smoothed edges. The helpers at the top resize a request of
 * whatever type, catch error texts and average colours.
 */
#include "PixelHelpers.h"
#include "engine/art/ArtRequest.h"
#include "engine/art/BootPainter.h"
#include "engine/art/Palette.h"

#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::art;
using namespace art_test;

namespace
{

struct Named
{
    const char* painter; // the name its error messages carry
    ArtRequest request;
    int width;
    int height;
};

// One request for every painter, at odd sizes so that row strides and rounding show.
std::vector<Named> EveryPainter()
{
    // The button keeps its defaults, while the panel gets a title bar so that this part is painted
    // too.
    ButtonLook button;
    PanelLook panel;
    panel.titleBarPx = 12;
    // The last two numbers of an entry are the expected picture size. For the bolt sheet they are
    // products: 2 frames of 21 pixels make 42 across, and 8 of 7 make 56 down.
    return {
        {"PaintHead", HeadRequest{HeadLook{}, 71, false, {}}, 71, 71},
        {"PaintBoot", BootRequest{Color::Hex(0xe0463c), Color::Hex(0xf2efe6), 53}, 53, 53},
        {"PaintBall", BallRequest{BallKind::Rugby, 45}, 45, 45},
        {"PaintGoal", GoalRequest{37, 91, true}, 37, 91},
        {"PaintPitch", PitchRequest{301, 41, PitchLook{}}, 301, 41},
        {"PaintStadiumBackdrop", StadiumRequest{StadiumLookPreset(5), 161, 93}, 161, 93},
        {"PaintStands", StandsRequest{StandsLookPreset(4), 163, 95}, 163, 95},
        {"PaintIcon", IconRequest{IconKind::Trophy, 39}, 39, 39},
        {"PaintPanel", PanelRequest{panel, 131, 77}, 131, 77},
        {"PaintButton", ButtonRequest{button, 97, 65, true}, 97, 65},
        {"PaintParticle", ParticleRequest{ParticleKind::Spark, 19}, 19, 19},
        {"PaintDropShadow", ShadowRequest{61, 15}, 61, 15},
        {"PaintLightningStrike", LightningRequest{33, 87, 5}, 33, 87},
        {"PaintBonusPickup", BonusPickupRequest{BonusPickup::EnemyGatesSmall, 41}, 41, 41},
        {"PaintShieldBubble", ShieldBubbleRequest{43}, 43, 43},
        {"PaintBoltSheet", BoltSheetRequest{2, 8, 21, 7}, 42, 56},
    };
}

// The request at another size; nullopt when the painter is square and `w` is a valid edge, since
// `h` then has no say.
std::optional<ArtRequest> WithSize(ArtRequest request, int w, int h)
{
    bool meaningful = true;
    // The lambda is compiled once for each request type and picks its branch by the members that
    // type has. A type with neither sizePx nor frameWidthPx must have widthPx and heightPx, or
    // this stops compiling.
    std::visit(
        [&](auto& r)
        {
            if constexpr (requires { r.sizePx; })
            {
                r.sizePx = w;
                // For a square painter 10 by 0 is simply a valid edge of 10, so the case is
                // dropped. 4097 by 10 is kept, because the edge itself is out of range.
                meaningful = w < 1 || w > 4096;
            }
            else if constexpr (requires { r.frameWidthPx; })
            {
                // The values go into the size of one frame and not of the whole sheet.
                r.frameWidthPx = w;
                r.frameHeightPx = h;
            }
            else
            {
                r.widthPx = w;
                r.heightPx = h;
            }
        },
        request);
    return meaningful ? std::optional<ArtRequest>(request) : std::nullopt;
}

// Only std::invalid_argument is turned into text; other exceptions reach the test. The fallback
// text contains no painter or field name, so a call that wrongly succeeds fails the search that
// follows.
template <class F> std::string ErrorOf(F&& paint)
{
    try
    {
        paint();
    }
    catch (const std::invalid_argument& e)
    {
        return e.what();
    }
    return "no error";
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Mean colour of the visible pixels lighter than the outline, unpremultiplied.
std::array<double, 3> MeanFill(const Image& image)
{
    std::array<double, 3> sum{};
    int n = 0;
    for (std::uint32_t p : image.pixels)
    {
        // At full alpha the premultiplied channels equal the plain colour, so nothing has to be
        // divided out. The limit of 70 drops the dark outline, which would pull the mean down.
        if (Alpha(p) == 255 && Luminance(p) > 70.0)
        {
            sum[0] += Red(p);
            sum[1] += Green(p);
            sum[2] += Blue(p);
            ++n;
        }
    }
    for (double& s : sum)
    {
        // When no pixel qualifies, dividing by 1 leaves a mean of zero instead of dividing by
        // zero.
        s /= std::max(1, n);
    }
    return sum;
}

} // namespace

TEST(Painters, SizesAreHonouredAndPicturesAreNeitherEmptyNorBroken)
{
    for (const Named& n : EveryPainter())
    {
        Image image = Paint(n.request);
        EXPECT_EQ(image.width, n.width) << n.painter;
        EXPECT_EQ(image.height, n.height) << n.painter;
        // Stops the test on a mismatch, because the checks that follow go through the pixels.
        ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(n.width) * n.height) << n.painter;
        // At least a twentieth must be visible; for the head of 71 by 71 that is more than 252 of
        // 5041 pixels.
        EXPECT_GT(CountVisible(image), n.width * n.height / 20) << n.painter << " is (nearly) transparent";
        EXPECT_TRUE(IsPremultiplied(image)) << n.painter;
    }
}

TEST(Painters, SameRequestPaintsIdenticalPixels)
{
    for (const Named& n : EveryPainter())
    {
        // Paint is called directly, without a cache, so both pictures really are painted. The
        // cache can share pictures only because this holds.
        EXPECT_EQ(Paint(n.request).pixels, Paint(n.request).pixels) << n.painter;
    }
}

TEST(Painters, EmptyNegativeAndOversizedSizesAreRefused)
{
    for (const Named& n : EveryPainter())
    {
        // Each pair has one bad side and one good one, so both width and height are shown to be
        // checked. Square painters skip the two pairs whose width is 10.
        for (auto [w, h] : {std::pair{0, 10}, std::pair{10, 0}, std::pair{-1, 10}, std::pair{4097, 10},
                            std::pair{10, 5000}})
        {
            std::optional<ArtRequest> bad = WithSize(n.request, w, h);
            if (!bad)
            {
                continue;
            }
            std::string error = ErrorOf([&] { Paint(*bad); });
            EXPECT_TRUE(Contains(error, n.painter)) << n.painter << " " << w << "x" << h << ": " << error;
            EXPECT_TRUE(Contains(error, "1 to 4096")) << error;
        }
    }
}

TEST(Painters, OutOfRangeContentIsRefusedNamingTheField)
{
    // Every look below starts out valid and gets a single bad field, so the error can only come
    // from that field.
    StadiumLook dense = StadiumLookPreset(0);
    dense.crowdDensity = 1.5f;
    StadiumLook notANumber = StadiumLookPreset(0);
    // NaN makes every ordered comparison false, so a range check written as "below 0 or above 1"
    // would let it through.
    notANumber.crowdDensity = std::numeric_limits<float>::quiet_NaN();
    StandsLook tiers = StandsLookPreset(0);
    tiers.tiers = 4;
    StandsLook weather = StandsLookPreset(0);
    // The cast makes a value outside the enumerators, which the painter has to refuse at run time.
    weather.weather = static_cast<Weather>(9);
    PitchLook stripes;
    stripes.stripeCount = 0;
    PanelLook corner;
    corner.cornerRadiusPx = -2.0f;
    struct Case
    {
        std::string expected;
        std::function<void()> paint;
    };
    // The expected texts hold the limits as plain numbers: 18 stadium presets, 6 ball kinds and 19
    // icon kinds. Adding a preset or a kind means updating its text here. The lambdas refer to the
    // looks above, which live until the test ends.
    const std::vector<Case> cases{
        {"crowdDensity is 1.5",
         [&]
         {
             PaintStadiumBackdrop(dense, 64, 36);
         }},
        {"crowdDensity is nan",
         [&]
         {
             PaintStadiumBackdrop(notANumber, 64, 36);
         }},
        {"StandsLook.tiers is 4",
         [&]
         {
             PaintStands(tiers, 64, 36);
         }},
        {"StandsLook.weather is 9",
         [&]
         {
             PaintStands(weather, 64, 36);
         }},
        {"stripeCount is 0",
         [&]
         {
             PaintPitch(64, 16, stripes);
         }},
        {"cornerRadiusPx is -2",
         [&]
         {
             PaintPanel(corner, 64, 64);
         }},
        {"StadiumLookPreset: index is 18",
         []
         {
             StadiumLookPreset(18);
         }},
        {"StandsLookPreset: index is -1",
         []
         {
             StandsLookPreset(-1);
         }},
        {"PaintBall: kind is 6",
         []
         {
             PaintBall(static_cast<BallKind>(k_ballKindCount), 32);
         }},
        {"PaintIcon: kind is 19",
         []
         {
             PaintIcon(static_cast<IconKind>(k_iconKindCount), 32);
         }},
    };
    for (const Case& c : cases)
    {
        std::string error = ErrorOf(c.paint);
        EXPECT_TRUE(Contains(error, c.expected)) << "expected '" << c.expected << "', got: " << error;
    }
}

TEST(Goal, FacingLeftIsTheExactMirrorOfFacingRight)
{
    EXPECT_TRUE(IsMirror(PaintGoal(57, 130, true), PaintGoal(57, 130, false)));
    // The post stands at the mouth: at the right edge when the goal faces right.
    Image right = PaintGoal(60, 140, true);
    // Column 56 of 60 lies close to the right edge, where the post must be light, while column 1
    // at the other side must be clear.
    EXPECT_GT(Luminance(right.At(56, 100)), 180.0);
    EXPECT_EQ(Alpha(right.At(1, 100)), 0);
}

TEST(Boot, WearsTheCountryColoursAndWhiteStuds)
{
    const Color red = Color::Hex(0xe0463c);
    const Color blue = Color::Hex(0x2f6fd0);
    // The second boot swaps the two colours, so one sample position can be checked for both. At
    // size 100 the coordinates read as percentages of the picture.
    Image redBoot = PaintBoot(red, blue, 100);
    Image blueBoot = PaintBoot(blue, red, 100);
    // Upper near the heel, above the stripe.
    std::uint32_t upper = redBoot.At(82, 33);
    // The red given has 224 in its red channel and 60 in its blue, a lead of 164. Asking for 60
    // leaves room for shading.
    EXPECT_GT(Red(upper), Blue(upper) + 60);
    EXPECT_GT(Blue(blueBoot.At(82, 33)), Red(blueBoot.At(82, 33)) + 60);
    // The stripe shows the second colour.
    std::uint32_t stripe = redBoot.At(60, 54);
    EXPECT_GT(Blue(stripe), Red(stripe) + 40);
    // A stud below the sole is light.
    EXPECT_GT(Luminance(redBoot.At(17, 77)), 190.0);
    // Above the boot the picture stays transparent.
    EXPECT_EQ(Alpha(redBoot.At(50, 5)), 0);
}

TEST(Ball, EveryKindWithItsOwnLook)
{
    std::vector<Image> balls;
    for (int i = 0; i < k_ballKindCount; ++i)
    {
        balls.push_back(PaintBall(static_cast<BallKind>(i), 96));
    }
    for (std::size_t i = 0; i < balls.size(); ++i)
    {
        for (std::size_t j = i + 1; j < balls.size(); ++j)
        {
            EXPECT_NE(balls[i].pixels, balls[j].pixels) << i << " vs " << j;
        }
    }
    // These positions are the numeric values of BallKind, so reordering the enum would put other
    // balls behind the names.
    const Image& normal = balls[0];
    const Image& beach = balls[2];
    const Image& rugby = balls[3];
    EXPECT_GT(CountVisible(beach), CountVisible(normal)) << "the beach ball should look larger";
    // Normal ball: white panels and dark patches.
    int light = 0;
    int dark = 0;
    // Covers the 36 by 36 pixels around the centre, 1296 in all, well inside the ball. Of these,
    // more than 100 must be light and more than 100 dark.
    for (int y = 30; y < 66; ++y)
    {
        for (int x = 30; x < 66; ++x)
        {
            light += Luminance(normal.At(x, y)) > 200.0 ? 1 : 0;
            dark += Luminance(normal.At(x, y)) < 70.0 ? 1 : 0;
        }
    }
    EXPECT_GT(light, 100);
    EXPECT_GT(dark, 100);
    // Rugby ball: a wide brown ellipse.
    int minX = 96, maxX = 0, minY = 96, maxY = 0;
    // Finds the box around the ball. The minima start at 96 and the maxima at 0, so the first
    // solid pixel replaces them all, and asking for alpha above 128 leaves faint edge pixels out.
    for (int y = 0; y < 96; ++y)
    {
        for (int x = 0; x < 96; ++x)
        {
            if (Alpha(rugby.At(x, y)) > 128)
            {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // The ball must be more than one and a half times as wide as it is high: a height of 40 needs
    // a width above 60.
    EXPECT_GT(maxX - minX, (maxY - minY) * 3 / 2);
    std::uint32_t leather = rugby.At(48, 62);
    EXPECT_GT(Red(leather), Blue(leather) + 50);
}

TEST(Ball, GoldenIsWarmAndNightIsDarkWithGlowingPatches)
{
    const Image golden = PaintBall(BallKind::Golden, 96);
    const Image night = PaintBall(BallKind::Night, 96);
    int warm = 0;
    int darkBlue = 0;
    int cyan = 0;
    for (int y = 30; y < 66; ++y)
    {
        for (int x = 30; x < 66; ++x)
        {
            const std::uint32_t g = golden.At(x, y);
            // Gold needs both red and green well above blue. A pure red such as (200, 20, 20)
            // fails the green half.
            warm += Red(g) > Blue(g) + 80 && Green(g) > Blue(g) + 40 ? 1 : 0;
            const std::uint32_t n = night.At(x, y);
            darkBlue += Blue(n) > Red(n) + 20 && Luminance(n) < 90.0 ? 1 : 0;
            cyan += Green(n) > 170 && Blue(n) > 170 && Red(n) < 150 ? 1 : 0;
        }
    }
    // Three quarters of the 1296 pixels is 972, which leaves the rest for highlights and dark
    // lines.
    EXPECT_GT(warm, 36 * 36 * 3 / 4);
    EXPECT_GT(darkBlue, 200);
    EXPECT_GT(cyan, 100);
    // The night ball's halo shows just outside the ball's edge, where the normal ball is clear.
    const int rim = 48 + static_cast<int>(96 * BallRadiusFraction(BallKind::Night)) + 2;
    // The column lies about 2 pixels outside the night ball's edge: with a radius fraction of 0.4,
    // for example, it is 48 + 38 + 2 = 88. The normal ball is sampled at the same column.
    EXPECT_GT(Alpha(night.At(rim, 48)), 0);
    EXPECT_EQ(Alpha(PaintBall(BallKind::Normal, 96).At(rim, 48)), 0);
}

TEST(Icons, EveryKindIsVisibleAndDistinct)
{
    std::vector<Image> icons;
    for (int i = 0; i < k_iconKindCount; ++i)
    {
        icons.push_back(PaintIcon(static_cast<IconKind>(i), 48));
        // An eighth of the 48 by 48 pixels, 288, must be exceeded, so a thin or empty glyph is
        // noticed.
        EXPECT_GT(CountVisible(icons.back()), 48 * 48 / 8) << "icon " << i;
    }
    for (std::size_t i = 0; i < icons.size(); ++i)
    {
        for (std::size_t j = i + 1; j < icons.size(); ++j)
        {
            EXPECT_NE(icons[i].pixels, icons[j].pixels) << "icons " << i << " and " << j;
        }
    }
}

TEST(Icons, ColoursMatchTheirMeaning)
{
    struct Case
    {
        IconKind kind;
        std::function<bool(const std::array<double, 3>&)> check;
        const char* expected;
    };
    // Light means that all three channels are high. The two checks after it compare only red with
    // blue, so they accept a range of shades.
    auto light = [](const std::array<double, 3>& c)
    {
        return c[0] > 185 && c[1] > 185 && c[2] > 185;
    };
    auto warm = [](const std::array<double, 3>& c)
    {
        return c[0] > c[2] + 60;
    };
    auto blue = [](const std::array<double, 3>& c)
    {
        return c[2] > c[0] + 40;
    };
    const std::vector<Case> cases{
        {IconKind::Pause, light, "light glyph"}, {IconKind::ArrowLeft, light, "light glyph"},
        {IconKind::Jump, light, "light glyph"},  {IconKind::Coin, warm, "gold"},
        {IconKind::Star, warm, "gold"},          {IconKind::Trophy, warm, "gold"},
        {IconKind::Lightning, warm, "yellow"},   {IconKind::Shield, blue, "blue bubble"},
    };
    for (const Case& c : cases)
    {
        // The mean takes in only fully opaque pixels, so for the shield it comes from the solid
        // parts and not from the translucent middle.
        auto mean = MeanFill(PaintIcon(c.kind, 64));
        EXPECT_TRUE(c.check(mean)) << "icon " << static_cast<int>(c.kind) << " should be " << c.expected
                                   << ", mean " << mean[0] << " " << mean[1] << " " << mean[2];
    }
    // The bubble is translucent in its middle.
    Image shield = PaintIcon(IconKind::Shield, 64);
    EXPECT_LT(Alpha(shield.At(32, 36)), 128);
}

TEST(Stadium, EighteenPresetsAreAllDifferent)
{
    std::vector<Image> backdrops;
    for (int i = 0; i < k_stadiumPresetCount; ++i)
    {
        backdrops.push_back(PaintStadiumBackdrop(StadiumLookPreset(i), 96, 54));
        // All 5184 pixels must be opaque, so nothing behind a backdrop can show through.
        EXPECT_EQ(CountOpaque(backdrops.back()), 96 * 54) << "backdrop " << i << " must be opaque";
    }
    for (int i = 0; i < k_stadiumPresetCount; ++i)
    {
        for (int j = i + 1; j < k_stadiumPresetCount; ++j)
        {
            // Looks and pictures are compared separately, because two different looks could still
            // paint the same pixels.
            EXPECT_NE(StadiumLookPreset(i), StadiumLookPreset(j));
            EXPECT_NE(backdrops[static_cast<std::size_t>(i)].pixels,
                      backdrops[static_cast<std::size_t>(j)].pixels)
                << i << " vs " << j;
        }
    }
}

TEST(Stadium, WallColourPaintsOnlyTheBandAlongThePitch)
{
    StadiumLook a = StadiumLookPreset(0);
    StadiumLook b = a;
    b.wall = Color::Hex(0xe0463c);
    const int w = 200;
    const int h = 120;
    Image ia = PaintStadiumBackdrop(a, w, h);
    Image ib = PaintStadiumBackdrop(b, w, h);
    // 120 * 0.86 is 103.2, which becomes row 103. Rows 0 to 101 must not change and rows 104 to
    // 119 are counted; the two rows in between are skipped, since the edge of the band may blend
    // there. If the painter moves the wall, this fraction has to move with it.
    const int bandTop = static_cast<int>(h * 0.86);
    for (int y = 0; y < bandTop - 1; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            ASSERT_EQ(ia.At(x, y), ib.At(x, y)) << "row " << y << " changed with the wall colour";
        }
    }
    int changed = 0;
    for (int y = bandTop + 1; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            changed += ia.At(x, y) != ib.At(x, y) ? 1 : 0;
        }
    }
    // The 16 counted rows hold 3200 pixels, and more than 1600 of them must change. The wall need
    // not fill the band completely.
    EXPECT_GT(changed, w * (h - bandTop - 1) / 2);
    // The red wall reads red.
    std::uint32_t p = ib.At(w / 2, h - 3);
    EXPECT_GT(Red(p), Blue(p) + 40);
}

TEST(Stadium, NightSkyIsDarkerThanDaySkyAndDensityFillsSeats)
{
    StadiumLook day = StadiumLookPreset(0);
    StadiumLook night = day;
    night.sky = SkyKind::Night;
    Image d = PaintStadiumBackdrop(day, 160, 90);
    Image n = PaintStadiumBackdrop(night, 160, 90);
    // Averages the top 15 of 90 rows, where the sky is. Night must come out more than 60 darker.
    auto topLuminance = [](const Image& image)
    {
        double sum = 0.0;
        for (int y = 0; y < 15; ++y)
        {
            for (int x = 0; x < image.width; ++x)
            {
                sum += Luminance(image.At(x, y));
            }
        }
        return sum / (15.0 * image.width);
    };
    EXPECT_LT(topLuminance(n) + 60.0, topLuminance(d));

    // 0 and 1 are the ends of the range of densities, so this also shows that both are accepted.
    StadiumLook empty = day;
    empty.crowdDensity = 0.0f;
    StadiumLook full = day;
    full.crowdDensity = 1.0f;
    EXPECT_NE(PaintStadiumBackdrop(empty, 160, 90).pixels, PaintStadiumBackdrop(full, 160, 90).pixels);
}

TEST(Stands, TransparentAboveTheTiersAndOpaqueAtTheWall)
{
    for (int i = 0; i < k_standsPresetCount; ++i)
    {
        StandsLook look = StandsLookPreset(i);
        // The height of 100 lets row numbers read as percentages: row 1 must be clear, while rows
        // 80 and 97 must be solid for every preset.
        Image image = PaintStands(look, 120, 100);
        EXPECT_EQ(Alpha(image.At(60, 1)), 0) << "stands " << i;
        EXPECT_EQ(Alpha(image.At(60, 97)), 255) << "stands " << i;
        EXPECT_EQ(Alpha(image.At(60, 80)), 255) << "stands " << i;
    }
    // More tiers reach higher.
    StandsLook one = StandsLookPreset(0);
    one.tiers = 1;
    StandsLook three = one;
    three.tiers = 3;
    // Row 30 lies above a single tier but within three, so the same pixel goes from clear to
    // solid.
    EXPECT_EQ(Alpha(PaintStands(one, 120, 100).At(60, 30)), 0);
    EXPECT_EQ(Alpha(PaintStands(three, 120, 100).At(60, 30)), 255);
    // Presets carry the weather of their number.
    EXPECT_EQ(StandsLookPreset(1).weather, Weather::Rain);
    EXPECT_EQ(StandsLookPreset(2).weather, Weather::Snow);
    EXPECT_FALSE(StandsLookPreset(0).banners);
}

TEST(Pitch, AlternatingStripesAndChalkMarkings)
{
    PitchLook plain;
    plain.stripeCount = 2;
    plain.markings = false;
    Image grass = PaintPitch(200, 40, plain);
    // Averages green over rows 10 to 29, away from the top and bottom edges, so that grass texture
    // evens out.
    auto meanGreen = [&](int x0, int x1)
    {
        double sum = 0.0;
        for (int y = 10; y < 30; ++y)
        {
            for (int x = x0; x < x1; ++x)
            {
                sum += Green(grass.At(x, y));
            }
        }
        return sum / (20.0 * (x1 - x0));
    };
    // Each range lies in its own half of the 200 pixels, 20 columns or more from the middle. The
    // absolute value leaves open which stripe is the lighter one.
    EXPECT_GT(std::abs(meanGreen(20, 80) - meanGreen(120, 180)), 8.0);
    EXPECT_EQ(CountOpaque(grass), 200 * 40);

    Image markings = PaintPitchMarkings(200, 40);
    // Markings painted alone are clear between the lines, so they can be laid over something else.
    EXPECT_EQ(Alpha(markings.At(30, 25)), 0);
    EXPECT_GT(Alpha(markings.At(100, 35)), 150) << "centre line";
    EXPECT_GT(Alpha(markings.At(30, 4)), 150) << "far touchline";
    PitchLook marked = plain;
    marked.markings = true;
    EXPECT_NE(PaintPitch(200, 40, marked).pixels, grass.pixels);
}

TEST(Interface, ButtonStatesSwapInPlaceAndPanelsFillTheirSize)
{
    ButtonLook look;
    Image up = PaintButton(look, 120, 72, false);
    Image down = PaintButton(look, 120, 72, true);
    // Both states must have the same size, or a button would jump when its picture is swapped on a
    // press.
    EXPECT_EQ(up.width, down.width);
    EXPECT_EQ(up.height, down.height);
    EXPECT_NE(up.pixels, down.pixels);
    // Pressed sinks the face: its top edge is lower.
    EXPECT_GT(Alpha(up.At(60, 3)), Alpha(down.At(60, 3)));
    // In a nine-slice picture only the parts between the insets are stretched, so the inset has to
    // reach past the rounded corner or the curve would be distorted.
    EXPECT_GE(NineSliceInset(look, 72), static_cast<int>(look.cornerRadiusPx));

    PanelLook panel;
    // With a bar 30 pixels high, row 15 samples the title and row 100 the body.
    panel.titleBarPx = 30;
    Image p = PaintPanel(panel, 200, 150);
    EXPECT_EQ(Alpha(p.At(100, 75)), 255);
    EXPECT_EQ(Alpha(p.At(0, 0)), 0) << "rounded corner";
    std::uint32_t title = p.At(100, 15);
    std::uint32_t body = p.At(100, 100);
    EXPECT_GT(Red(title), Red(body) + 80) << "orange title bar over a blue body";
}

TEST(Effects, SoftShapesFadeOutwards)
{
    Image dot = PaintParticle(ParticleKind::SoftDot, 32);
    EXPECT_GT(Alpha(dot.At(16, 16)), 200);
    // Row 2 is 14 pixels from the centre and row 10 only 6, so the outer one must be fainter.
    EXPECT_LT(Alpha(dot.At(16, 2)), Alpha(dot.At(16, 10)));
    EXPECT_EQ(Alpha(dot.At(0, 0)), 0);

    Image shadow = PaintDropShadow(80, 20);
    // (40, 10) is the centre of the 80 by 20 shadow and column 70 is near its right end.
    EXPECT_GT(Alpha(shadow.At(40, 10)), Alpha(shadow.At(70, 10)));
    EXPECT_LT(Alpha(shadow.At(40, 10)), 255) << "a shadow is never solid";
    std::uint32_t centre = shadow.At(40, 10);
    // A faint premultiplied pixel looks dark whatever its colour, so the alpha is divided out
    // first: a luminance of 10 at alpha 100 stands for 25.5.
    EXPECT_LT(Luminance(centre) * 255.0 / Alpha(centre), 40.0) << "dark, once unpremultiplied";

    // Only the last argument differs, so it alone must change the shape of the strike.
    EXPECT_NE(PaintLightningStrike(40, 120, 1).pixels, PaintLightningStrike(40, 120, 2).pixels);
}
