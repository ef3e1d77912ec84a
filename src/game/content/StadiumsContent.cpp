/*
 * Reads the stadium content into the database's stadiums part, checking values as they are read,
 * and works out the heights of the stands and their wall band. ReadStadiums takes the stadiums,
 * the stands records and the wall colours in turn, then hands the fewest tiers among the stands to
 * ReadScene, which checks that the layers of the scene meet. ReadScene also compares the scene
 * with the pitch, so the match content has to be in the database before ReadStadiums is called.
 * The lists are appended to and not cleared, so they must start empty.
 */
#include "game/content/StadiumsContent.h"

#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

#include <algorithm>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

namespace game
{

// The band is the lowest part of the stands picture, so it grows with standsHeight. With
// wallBottom 0.5, a height of 10 and a band share of 0.2, its top would lie at 0.5 + 10 * 0.2 =
// 2.5.
float StadiumScene::WallTop() const
{
    return wallBottom + standsHeight * static_cast<float>(engine::art::k_standsWallBandShare);
}

float StadiumScene::StandsTop(int tiers) const
{
    // The clear share is the part of the picture left empty above the top row, so the rest is what
    // the stands fill. With wallBottom 0.5, a height of 10 and a clear share of 0.4, the top would
    // lie at 0.5 + 10 * 0.6 = 6.5.
    return wallBottom + standsHeight * static_cast<float>(1.0 - engine::art::StandsClearTopShare(tiers));
}

int StadiumsContent::FewestTiers() const
{
    // The start value is the largest tier count ReadStadiums accepts, so a record can only lower
    // it. Raising that limit means raising this value too.
    int fewest = 3;
    for (const Tribunes& t : _tribunes)
    {
        fewest = std::min(fewest, t.look.tiers);
    }
    return fewest;
}

} // namespace game

namespace game::content_detail
{

namespace
{

// Names as the art kit numbers its enumerations.
constexpr std::array<std::string_view, 3> k_skyNames{"day", "dusk", "night"};
constexpr std::array<std::string_view, 4> k_skylineNames{"city", "towers", "hills", "old_town"};
// Stands in the order of Tribunes::Weather, 0 to 4, so that "sun" at position 3 is read as the
// value 3.
constexpr std::array<std::string_view, 5> k_weatherNames{"clear", "rain", "snow", "sun", "rain_and_snow"};
// The last enumerator plus one must equal the number of names: Night has to be 2 for the three sky
// names. This compares only the count, so the order of the names has to be kept by hand.
static_assert(static_cast<std::size_t>(engine::art::SkyKind::Night) + 1 == k_skyNames.size());
static_assert(static_cast<std::size_t>(engine::art::SkylineKind::OldTown) + 1 == k_skylineNames.size());
// ReadStadiums casts one weather enumeration to the other by value. Only the last value is
// compared here, so the ones before it must keep the same order in both.
static_assert(static_cast<int>(engine::art::Weather::RainAndSnow) ==
              static_cast<int>(Tribunes::Weather::rain_and_snow));

std::uint32_t Seed(const ContentReader& reader, const Node& node)
{
    // The range is that of int, 0 to 2147483647, so the cast to unsigned never changes a value.
    return static_cast<std::uint32_t>(reader.IntegerIn(node, 0, std::numeric_limits<int>::max()));
}

/// "-0.32 m".
std::string Metres(float value)
{
    std::ostringstream text;
    // Fixed notation keeps two decimals in every message, so 3 is written as "3.00 m".
    text << std::fixed << std::setprecision(2) << value << " m";
    return text.str();
}

// Zero passes. The upper bound is the largest float, so in practice only the lower one restricts a
// content file.
float NonNegative(const ContentReader& reader, const Node& object, std::string_view key)
{
    return reader.NumberIn(reader.Field(object, key), 0.0f, std::numeric_limits<float>::max());
}

/// [smallest, largest], both above 0.
engine::Vec2 SizeRange(const ContentReader& reader, const Node& object, std::string_view key)
{
    const Node node = reader.Field(object, key);
    const engine::Vec2 range = reader.Vector2(node);
    // Written as a negation so that a NaN in x fails as well, since no comparison with NaN is
    // true. Equal ends are allowed: [0.02, 0.02] passes, [0.03, 0.02] does not.
    if (!(range.x > 0.0f) || range.y < range.x)
    {
        reader.Fail(node, "must be [smallest, largest] with 0 < smallest <= largest");
    }
    return range;
}

/// A velocity range whose y stays below 0, so that what it moves falls.
void Falling(const ContentReader& reader, const Node& object, engine::Vec2& min, engine::Vec2& max)
{
    min = reader.Vector2(object, "velocityMin");
    max = reader.Vector2(object, "velocityMax");
    // Each axis is compared by itself: from (-1, -12) to (1, -9) is a valid range, while a max of
    // (-2, -9) with the same min fails on x.
    if (max.x < min.x || max.y < min.y)
    {
        reader.Fail(reader.Field(object, "velocityMax"), "must not be below velocityMin in x or y");
    }
    // Testing the upper end is enough: the check above has already refused a min.y greater than
    // max.y, so both ends are below 0 once this passes.
    if (!(max.y < 0.0f))
    {
        reader.Fail(reader.Field(object, "velocityMax"), "y must be below 0 (falling)");
    }
}

// Reads the numbers first and then checks them against each other, against the pitch and against
// the stands. `fewestTiers` must come from stands records that are already read.
StadiumScene ReadScene(const ContentReader& reader, const Node& root, const ContentDatabase& content,
                       int fewestTiers)
{
    const Node n = reader.ObjectField(root, "scene",
                                      {"left", "right", "top", "skyBottom", "wallBottom", "standsHeight",
                                       "rain", "snow", "bannersPerGroup", "bannerSize", "flashRate"});
    StadiumScene scene;
    scene.left = reader.Number(n, "left");
    scene.right = reader.Number(n, "right");
    if (!(scene.right > scene.left))
    {
        reader.Fail(reader.Field(n, "right"), "must be greater than left");
    }
    scene.top = reader.Number(n, "top");
    scene.skyBottom = reader.Number(n, "skyBottom");
    scene.wallBottom = reader.Number(n, "wallBottom");
    // wallBottom and standsHeight must both be stored before StandsTop is called further down, as
    // it computes from these two fields.
    scene.standsHeight = reader.Positive(n, "standsHeight");
    // The ground top belongs to other content, which is why `content.match` has to be filled by
    // now. A wallBottom equal to the ground top is refused too.
    if (!(scene.wallBottom > content.match.pitch.groundTopY))
    {
        reader.Fail(reader.Field(n, "wallBottom"), "must be above the pitch's ground top (match.json Pitch)");
    }
    if (!(scene.top > scene.skyBottom))
    {
        reader.Fail(reader.Field(n, "top"), "must be above skyBottom");
    }
    // The sky layer must end behind the lowest stands, or a gap opens between the two.
    const float lowestStandsTop = scene.StandsTop(fewestTiers);
    // The stands with the fewest tiers set the upper bound. With wallBottom 0.5 and a lowest top
    // of 6.5, a skyBottom from 0.5 to 6.5 passes, both ends included, while 7 or 0.4 fails.
    if (scene.skyBottom > lowestStandsTop || scene.skyBottom < scene.wallBottom)
    {
        reader.Fail(reader.Field(n, "skyBottom"),
                    "must lie between wallBottom and the top of the lowest stands (" +
                        Metres(lowestStandsTop) + "), which hide it");
    }

    const Node rain = reader.ObjectField(n, "rain",
                                         {"emissionRate", "velocityMin", "velocityMax", "dropSize", "streak",
                                          "colour", "splashRate", "wetFriction"});
    // The rates, the streak and the friction may be 0 but not negative; the velocities and sizes
    // go through the stricter checks of Falling and SizeRange.
    scene.rain.emissionRate = NonNegative(reader, rain, "emissionRate");
    Falling(reader, rain, scene.rain.velocityMin, scene.rain.velocityMax);
    scene.rain.dropSize = SizeRange(reader, rain, "dropSize");
    scene.rain.streak = NonNegative(reader, rain, "streak");
    scene.rain.colour = reader.Colour(rain, "colour");
    scene.rain.splashRate = NonNegative(reader, rain, "splashRate");
    scene.rain.wetFriction = NonNegative(reader, rain, "wetFriction");

    const Node snow =
        reader.ObjectField(n, "snow", {"emissionRate", "velocityMin", "velocityMax", "flakeSize", "colour"});
    scene.snow.emissionRate = NonNegative(reader, snow, "emissionRate");
    Falling(reader, snow, scene.snow.velocityMin, scene.snow.velocityMax);
    scene.snow.flakeSize = SizeRange(reader, snow, "flakeSize");
    scene.snow.colour = reader.Colour(snow, "colour");

    // The count applies to each of the two groups, so 16 means 32 banners in all, and 0 is
    // accepted.
    scene.bannersPerGroup = reader.IntegerIn(reader.Field(n, "bannersPerGroup"), 0, 16);
    // Held to the same rule as the drop and flake sizes: both numbers above 0 and the second not
    // below the first.
    scene.bannerSize = SizeRange(reader, n, "bannerSize");
    scene.flashRate = NonNegative(reader, n, "flashRate");
    return scene;
}

} // namespace

// Each list is read in file order and that position becomes its index, so moving an entry in the
// file changes which stadium or stands a number means.
void ReadStadiums(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"stadiums", "tribunes", "randCol", "scene"});
    StadiumsContent& stadiums = content.stadiums;
    for (const Node& node : reader.Array(reader.Field(root, "stadiums"), StadiumsContent::k_stadiumCount))
    {
        reader.Object(node, {"name", "sky", "skyline", "skylineSeed", "structure", "seats", "crowdA",
                             "crowdB", "wall", "crowdDensity", "roof"});
        StadiumEntry stadium;
        stadium.name = reader.Text(node, "name");
        engine::art::StadiumLook& look = stadium.look;
        look.sky = reader.Enum<engine::art::SkyKind>(reader.Field(node, "sky"), k_skyNames);
        look.skyline = reader.Enum<engine::art::SkylineKind>(reader.Field(node, "skyline"), k_skylineNames);
        look.skylineSeed = Seed(reader, reader.Field(node, "skylineSeed"));
        look.structure = reader.Colour(node, "structure");
        look.seats = reader.Colour(node, "seats");
        look.crowdA = reader.Colour(node, "crowdA");
        look.crowdB = reader.Colour(node, "crowdB");
        look.wall = reader.Colour(node, "wall");
        look.crowdDensity = reader.NumberIn(reader.Field(node, "crowdDensity"), 0.0f, 1.0f);
        look.roof = reader.Bool(node, "roof");
        stadiums.stadiums.push_back(std::move(stadium));
    }
    for (const Node& node : reader.Array(reader.Field(root, "tribunes"), StadiumsContent::k_tribunesCount))
    {
        reader.Object(node, {"weather", "tiers", "structure", "seats", "crowdA", "crowdB", "wall",
                             "crowdDensity", "banners", "seed"});
        Tribunes tribunes;
        tribunes._weather = reader.Enum<Tribunes::Weather>(reader.Field(node, "weather"), k_weatherNames);
        engine::art::StandsLook& look = tribunes.look;
        // The weather is read once and stored twice, so the painter's copy always matches the
        // record's own. The cast relies on both enumerations sharing their values.
        look.weather = static_cast<engine::art::Weather>(tribunes._weather);
        // The limits 1 and 3 are also the range StandsTop expects and the source of the start
        // value in FewestTiers.
        look.tiers = reader.IntegerIn(reader.Field(node, "tiers"), 1, 3);
        look.structure = reader.Colour(node, "structure");
        look.seats = reader.Colour(node, "seats");
        look.crowdA = reader.Colour(node, "crowdA");
        look.crowdB = reader.Colour(node, "crowdB");
        look.wall = reader.Colour(node, "wall");
        look.crowdDensity = reader.NumberIn(reader.Field(node, "crowdDensity"), 0.0f, 1.0f);
        look.banners = reader.Bool(node, "banners");
        look.seed = Seed(reader, reader.Field(node, "seed"));
        stadiums._tribunes.push_back(tribunes);
    }
    // The node is kept because the check for an empty list needs it to name the place of the
    // error.
    const Node colours = reader.Field(root, "randCol");
    // No count is passed here, unlike for the two lists above, so the file may hold as many
    // colours as it likes.
    for (const Node& colour : reader.Array(colours))
    {
        stadiums.randCol.push_back(reader.Colour(colour));
    }
    if (stadiums.randCol.empty())
    {
        reader.Fail(colours, "must hold at least one colour (one is drawn per match)");
    }
    // Must follow the loop over the stands. With no records yet, FewestTiers would return 3, and
    // skyBottom would be checked against three-tier stands even if a record has only one tier.
    stadiums.scene = ReadScene(reader, root, content, stadiums.FewestTiers());
}

} // namespace game::content_detail
