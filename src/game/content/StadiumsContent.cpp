#include "game/content/StadiumsContent.h"

#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

#include <limits>

namespace game::content_detail
{

namespace
{

// Names as the art kit numbers its enumerations.
constexpr std::array<std::string_view, 3> k_skyNames{"day", "dusk", "night"};
constexpr std::array<std::string_view, 4> k_skylineNames{"city", "towers", "hills", "old_town"};
constexpr std::array<std::string_view, 5> k_weatherNames{"clear", "rain", "snow", "sun", "rain_and_snow"};
static_assert(static_cast<std::size_t>(engine::art::SkyKind::Night) + 1 == k_skyNames.size());
static_assert(static_cast<std::size_t>(engine::art::SkylineKind::OldTown) + 1 == k_skylineNames.size());
static_assert(static_cast<int>(engine::art::Weather::RainAndSnow) ==
              static_cast<int>(Tribunes::Weather::rain_and_snow));

std::uint32_t Seed(const ContentReader& reader, const Node& node)
{
    return static_cast<std::uint32_t>(reader.IntegerIn(node, 0, std::numeric_limits<int>::max()));
}

} // namespace

void ReadStadiums(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"stadiums", "tribunes", "randCol"});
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
        look.weather = static_cast<engine::art::Weather>(tribunes._weather);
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
    const Node colours = reader.Field(root, "randCol");
    for (const Node& colour : reader.Array(colours))
    {
        stadiums.randCol.push_back(reader.Colour(colour));
    }
    if (stadiums.randCol.empty())
    {
        reader.Fail(colours, "must hold at least one colour (one is drawn per match)");
    }
}

} // namespace game::content_detail
