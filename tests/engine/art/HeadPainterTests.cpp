/*
 * Checks painted heads by looking at their pixels. The helpers build a spread of looks and work
 * out, from the painter's own proportions, where the head circle and the front eye must lie in a
 * picture. The tests then compare whole pictures for equality, difference or mirror symmetry, or
 * sample places found through those helpers. The last ones cover refused input, looks made from a
 * seed, and the conversion between styles and their names.
 */
#include "PixelHelpers.h"
#include "engine/art/HeadPainter.h"
#include "engine/art/Palette.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::art;
using namespace art_test;

namespace
{
constexpr int k_size = 128;

// Gives 16 looks, a player and a coach for each hair style. The remainders cycle the shorter
// lists: i = 7 gives hair colour 1, mouth 1 and brows 3. Only coaches with an even i get a beard.
std::vector<HeadLook> EveryStyle()
{
    std::vector<HeadLook> looks;
    for (int i = 0; i < 8; ++i)
    {
        HeadLook look;
        look.hair = static_cast<HairStyle>(i);
        look.skinTone = i;
        look.hairColour = i % 6;
        look.mouth = static_cast<MouthStyle>(i % 3);
        look.brows = static_cast<BrowStyle>(i % 4);
        looks.push_back(look);
        HeadLook coach = look;
        coach.coach = true;
        coach.beard = i % 2 == 0;
        looks.push_back(coach);
    }
    return looks;
}

// Labels failure messages, since one loop runs through many looks.
std::string Describe(const HeadLook& look)
{
    return std::string(ToString(look.hair)) + (look.coach ? " coach" : "") + " skin " +
           std::to_string(look.skinTone);
}

// Pixel geometry of the head circle in a painted head.
struct Circle
{
    double cx;
    double cy;
    double r;
};

Circle HeadCircle(int size)
{
    return {size * k_headCircleCentreX, size * k_headCircleCentreY, size * k_headCircleRadius};
}

// Centre of the dark pupil pixels inside the front (left) eye of a left-facing head.
Vec2 PupilCentre(const Image& image)
{
    Circle c = HeadCircle(image.width);
    // The eye's place and radii are given in head radii, so they scale with the picture. The
    // factor 0.75 shrinks the search to the inner part of the eye, which keeps dark pixels near
    // its rim out of the mean. These numbers have to follow the painter if the eye is moved or
    // resized there.
    const double ex = c.cx - 0.53 * c.r;
    const double ey = c.cy - 0.02 * c.r;
    const double rx = 0.185 * c.r * 0.75;
    const double ry = 0.235 * c.r * 0.75;
    double sx = 0.0;
    double sy = 0.0;
    int n = 0;
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            // Adding 0.5 measures from the middle of the pixel. A point is inside the ellipse when
            // the squares of its scaled offsets add up to at most 1.
            double dx = (x + 0.5 - ex) / rx;
            double dy = (y + 0.5 - ey) / ry;
            if (dx * dx + dy * dy <= 1.0 && Luminance(image.At(x, y)) < 45.0)
            {
                sx += x;
                sy += y;
                ++n;
            }
        }
    }
    // (-1, -1) means that no dark pixel was found. A real mean is never negative, so callers can
    // tell the two apart.
    return n == 0 ? Vec2{-1.0f, -1.0f} : Vec2{static_cast<float>(sx / n), static_cast<float>(sy / n)};
}
} // namespace

TEST(HeadPainter, SameLookPaintsIdenticalPixels)
{
    for (const HeadLook& look : EveryStyle())
    {
        Image a = PaintHead(look, k_size, false, {0.3f, 0.8f});
        Image b = PaintHead(look, k_size, false, {0.3f, 0.8f});
        EXPECT_EQ(a.pixels, b.pixels) << Describe(look);
    }
}

TEST(HeadPainter, EachFieldOfTheLookChangesThePicture)
{
    HeadLook base;
    base.hair = HairStyle::Cap; // shows the accent colour
    struct Case
    {
        const char* field;
        std::function<void(HeadLook&)> change;
    };
    // Each change has to move its field away from the default. Setting the value it already has
    // would paint the reference picture again and fail.
    const std::vector<Case> cases{
        {"skinTone",
         [](HeadLook& l)
         {
             l.skinTone = 6;
         }},
        {"hair",
         [](HeadLook& l)
         {
             l.hair = HairStyle::Mohawk;
         }},
        {"hairColour",
         [](HeadLook& l)
         {
             l.hairColour = 4;
         }},
        {"eyeColour",
         [](HeadLook& l)
         {
             l.eyeColour = 2;
         }},
        {"brows",
         [](HeadLook& l)
         {
             l.brows = BrowStyle::Angry;
         }},
        {"mouth",
         [](HeadLook& l)
         {
             l.mouth = MouthStyle::Open;
         }},
        {"beard",
         [](HeadLook& l)
         {
             l.beard = true;
         }},
        {"glasses",
         [](HeadLook& l)
         {
             l.glasses = true;
         }},
        {"coach",
         [](HeadLook& l)
         {
             l.coach = true;
         }},
        {"accent",
         [](HeadLook& l)
         {
             l.accent = Color::Hex(0x2f7fe0);
         }},
    };
    // All cases are compared with this one picture, and each starts from a fresh copy of the base
    // look, so changes do not add up.
    const Image reference = PaintHead(base, k_size);
    for (const Case& c : cases)
    {
        HeadLook changed = base;
        c.change(changed);
        EXPECT_NE(PaintHead(changed, k_size).pixels, reference.pixels) << c.field;
    }
    // The headband is left off under a cap, so check it on short hair.
    HeadLook plain;
    HeadLook banded = plain;
    banded.headband = true;
    EXPECT_NE(PaintHead(plain, k_size).pixels, PaintHead(banded, k_size).pixels) << "headband";
}

TEST(HeadPainter, EveryHairStyleLooksDifferent)
{
    std::vector<Image> heads;
    for (int i = 0; i < 8; ++i)
    {
        HeadLook look;
        look.hair = static_cast<HairStyle>(i);
        heads.push_back(PaintHead(look, k_size));
    }
    // Compares each pair once, which makes 28 comparisons for 8 heads.
    for (std::size_t i = 0; i < heads.size(); ++i)
    {
        for (std::size_t j = i + 1; j < heads.size(); ++j)
        {
            EXPECT_NE(heads[i].pixels, heads[j].pixels)
                << ToString(static_cast<HairStyle>(i)) << " vs " << ToString(static_cast<HairStyle>(j));
        }
    }
}

TEST(HeadPainter, CoachesAreGreyWhateverTheHairColour)
{
    HeadLook a;
    a.coach = true;
    a.hairColour = 0;
    HeadLook b = a;
    // The hair colour is the only difference between the two looks, so equal pixels show that it
    // has no effect on a coach.
    b.hairColour = 3;
    EXPECT_EQ(PaintHead(a, k_size).pixels, PaintHead(b, k_size).pixels);
}

TEST(HeadPainter, FacingRightIsTheExactMirrorImage)
{
    const std::vector<Vec2> directions{{0.0f, 0.0f}, {1.0f, 0.0f}, {-0.6f, 0.8f}, {0.2f, -1.0f}};
    for (const HeadLook& look : EveryStyle())
    {
        for (Vec2 d : directions)
        {
            // The look direction is given in world terms and does not turn with the head, so the
            // mirror partner needs x negated and y kept. For d = (-0.6, 0.8) the left-facing head
            // looks towards (0.6, 0.8).
            Image left = PaintHead(look, k_size, false, {-d.x, d.y});
            Image right = PaintHead(look, k_size, true, d);
            EXPECT_TRUE(IsMirror(left, right)) << Describe(look) << " looking " << d.x << ", " << d.y;
        }
    }
    // A head is not symmetric, so the mirror is a different picture.
    EXPECT_NE(PaintHead(HeadLook{}, k_size, false).pixels, PaintHead(HeadLook{}, k_size, true).pixels);
}

TEST(HeadPainter, EyesLookTowardsTheGivenDirection)
{
    HeadLook look;
    look.eyeColour = 1; // a light iris keeps the pupil apart
    // A head of 256 pixels gives the pupil room to move by more than the 4 pixels demanded below.
    Vec2 left = PupilCentre(PaintHead(look, 256, false, {-1.0f, 0.0f}));
    Vec2 right = PupilCentre(PaintHead(look, 256, false, {1.0f, 0.0f}));
    Vec2 up = PupilCentre(PaintHead(look, 256, false, {0.0f, 1.0f}));
    Vec2 down = PupilCentre(PaintHead(look, 256, false, {0.0f, -1.0f}));
    // Without this check a missing pupil would slip through: left.x would be -1, and -1 + 4 is
    // less than nearly any position on the right.
    ASSERT_GE(left.x, 0.0f) << "no pupil found in the front eye";
    EXPECT_LT(left.x + 4.0f, right.x);
    // lookDir is in world terms (y up), so looking up moves the pupil up the picture.
    EXPECT_LT(up.y + 4.0f, down.y);
}

TEST(HeadPainter, OutlineColourRunsAlongTheHeadEdge)
{
    for (const HeadLook& look : EveryStyle())
    {
        Image image = PaintHead(look, k_size);
        Circle c = HeadCircle(k_size);
        // A ray from the face side of the circle, just below its middle.
        int y = static_cast<int>(c.cy + 0.1 * c.r);
        bool found = false;
        // Walks from 1.12 radii left of the centre, outside the head, to 0.85 radii, inside it, so
        // the row must cross the edge. One pixel near the outline colour is enough.
        for (int x = static_cast<int>(c.cx - 1.12 * c.r); x <= static_cast<int>(c.cx - 0.85 * c.r); ++x)
        {
            found = found || Near(image.At(x, y), k_outlineColour, 8);
        }
        EXPECT_TRUE(found) << Describe(look);
        // Outside the head the picture is transparent.
        EXPECT_EQ(Alpha(image.At(1, y)), 0) << Describe(look);
    }
}

TEST(HeadPainter, InteriorHasNoPureBlackOrWhite)
{
    for (const HeadLook& look : EveryStyle())
    {
        HeadLook decorated = look;
        // Glasses and headband are switched on for every look so that their colours are held to
        // the same rule.
        decorated.glasses = true;
        decorated.headband = true;
        Image image = PaintHead(decorated, k_size, false, {-1.0f, 0.3f});
        Circle c = HeadCircle(k_size);
        int black = 0;
        int white = 0;
        // Compared below with 95 percent of the area of the disc that is scanned, which leaves a
        // margin for pixels cut by its rim.
        int opaque = 0;
        for (int y = 0; y < k_size; ++y)
        {
            for (int x = 0; x < k_size; ++x)
            {
                double dx = x + 0.5 - c.cx;
                double dy = y + 0.5 - c.cy;
                // 0.81 is 0.9 squared, so only pixels within nine tenths of the radius are counted
                // and the dark outline at the edge stays out.
                if (dx * dx + dy * dy > 0.81 * c.r * c.r)
                {
                    continue;
                }
                std::uint32_t p = image.At(x, y);
                opaque += Alpha(p) == 255 ? 1 : 0;
                // A fully transparent pixel has all channels at zero when premultiplied, so a hole
                // in the face counts as black too.
                black += (Red(p) <= 8 && Green(p) <= 8 && Blue(p) <= 8) ? 1 : 0;
                white += (Red(p) >= 254 && Green(p) >= 254 && Blue(p) >= 254) ? 1 : 0;
            }
        }
        EXPECT_EQ(black, 0) << Describe(look);
        EXPECT_EQ(white, 0) << Describe(look);
        // The interior is fully painted.
        EXPECT_GT(opaque, static_cast<int>(0.95 * 3.14159 * 0.81 * c.r * c.r)) << Describe(look);
    }
}

TEST(HeadPainter, SizeIsHonouredAndPixelsArePremultiplied)
{
    // 1 is the smallest size accepted; 0 is refused in the next test. 17 is odd, so the middle of
    // the head falls inside a pixel.
    for (int size : {1, 17, 64, 200})
    {
        Image image = PaintHead(HeadLook{}, size);
        EXPECT_EQ(image.width, size);
        EXPECT_EQ(image.height, size);
        EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(size) * size);
        EXPECT_TRUE(IsPremultiplied(image)) << size;
    }
}

TEST(HeadPainter, BadInputIsRefusedNamingTheField)
{
    struct Case
    {
        const char* expected;
        std::function<void()> paint;
    };
    auto withLook = [](std::function<void(HeadLook&)> change)
    {
        // The change is copied into the returned function because it runs later, in the loop
        // below, when the parameter of withLook no longer exists.
        return [change]()
        {
            // Starts from a default look, so the field under test is the only bad one and the
            // message must name it.
            HeadLook look;
            change(look);
            PaintHead(look, 64);
        };
    };
    // Several values sit just past a limit: 4097 is one above the largest size, and skin tone 8
    // and mouth 3 are one past the last valid index. Widening a range means changing its case
    // here.
    const std::vector<Case> cases{
        {"sizePx is 0",
         []
         {
             PaintHead(HeadLook{}, 0);
         }},
        {"sizePx is -3",
         []
         {
             PaintHead(HeadLook{}, -3);
         }},
        {"sizePx is 4097",
         []
         {
             PaintHead(HeadLook{}, 4097);
         }},
        {"skinTone is 8", withLook([](HeadLook& l) { l.skinTone = 8; })},
        {"hairColour is -1", withLook([](HeadLook& l) { l.hairColour = -1; })},
        {"eyeColour is 5", withLook([](HeadLook& l) { l.eyeColour = 5; })},
        {"HeadLook.hair is 42", withLook([](HeadLook& l) { l.hair = static_cast<HairStyle>(42); })},
        {"HeadLook.mouth is 3", withLook([](HeadLook& l) { l.mouth = static_cast<MouthStyle>(3); })},
    };
    for (const Case& c : cases)
    {
        try
        {
            c.paint();
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "accepted: " << c.expected;
        }
        catch (const std::invalid_argument& e)
        {
            // Looks for part of the message, so its other wording may change as long as the field
            // with its value and the function name remain.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("PaintHead"), std::string::npos) << e.what();
        }
    }
}

TEST(HeadPainter, MadeLooksAreStablePaintableAndVaried)
{
    std::vector<HeadLook> looks;
    for (std::uint64_t seed = 0; seed < 40; ++seed)
    {
        // Every fifth seed asks for a coach, which gives 8 coaches among the 40 looks.
        HeadLook look = MakeHeadLook(seed, seed % 5 == 0);
        EXPECT_EQ(look, MakeHeadLook(seed, seed % 5 == 0));
        EXPECT_EQ(look.coach, seed % 5 == 0);
        EXPECT_NO_THROW(PaintHead(look, 16)) << seed;
        looks.push_back(look);
    }
    int distinct = 0;
    for (std::size_t i = 0; i < looks.size(); ++i)
    {
        bool seen = false;
        for (std::size_t j = 0; j < i; ++j)
        {
            // A look counts as distinct only if no earlier one equals it, so a group of equal
            // looks adds one. The limit of 38 tolerates two repeats in 40.
            seen = seen || looks[i] == looks[j];
        }
        distinct += seen ? 0 : 1;
    }
    EXPECT_GE(distinct, 38);
}

TEST(HeadPainter, StyleNamesRoundTrip)
{
    for (int i = 0; i < 8; ++i)
    {
        auto style = static_cast<HairStyle>(i);
        // The parser returns an optional. An empty one never equals a style, so a name that cannot
        // be read back fails here without a separate check.
        EXPECT_EQ(ParseHairStyle(ToString(style)), style);
    }
    for (int i = 0; i < 4; ++i)
    {
        auto style = static_cast<BrowStyle>(i);
        EXPECT_EQ(ParseBrowStyle(ToString(style)), style);
    }
    for (int i = 0; i < 3; ++i)
    {
        auto style = static_cast<MouthStyle>(i);
        EXPECT_EQ(ParseMouthStyle(ToString(style)), style);
    }
    // Text that names no style gives an empty result and not some default style.
    EXPECT_EQ(ParseHairStyle("Short"), std::nullopt);
    EXPECT_EQ(ParseMouthStyle(""), std::nullopt);
    EXPECT_EQ(ParseBrowStyle("bushy"), std::nullopt);
}
