/*
 * Loads the career's leagues, games and opponents from a content file and answers how strong a
 * game's opponents are. ReadCareer walks the leagues and calls ReadGame for each game, which
 * checks its two opponent lists against the heads already in the database. The main and legend
 * head lists must therefore be filled before ReadCareer runs, or every named opponent is refused.
 */
#include "game/content/CareerContent.h"

#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

#include <algorithm>

namespace game::content_detail
{

namespace
{

// An opponent list must hold exactly what the game's kind uses: extra entries would never play.
std::vector<Node> OpponentList(const ContentReader& reader, const Node& game, std::string_view key,
                               int expected, EOpponentsNumAndAge kind, std::string_view group)
{
    const Node list = reader.Field(game, key);
    std::vector<Node> entries = reader.Array(list);
    // Too few entries fail as well as too many, so code that reads the lists can rely on the
    // counts CountOpponents gives for the kind.
    if (entries.size() != static_cast<std::size_t>(expected))
    {
        reader.Fail(list, "holds " + Entries(entries.size()) + "; a " + std::string(ToString(kind)) +
                              " game names " + std::to_string(expected) + " " + std::string(group) +
                              " opponent" + (expected == 1 ? "" : "s"));
    }
    return entries;
}

// Serves both the main and the legend heads: each item type has a `player` member, compared with
// the matching name type.
template <class Item, class Name> bool Carried(const std::vector<Item>& items, Name name)
{
    return std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.player == name; });
}

CareerGame ReadGame(const ContentReader& reader, const Node& node, const ContentDatabase& content)
{
    reader.Object(node, {"oppsNumAndAge", "oppsMain", "oppsLegend"});
    CareerGame game;
    // Read before the lists because the kind decides how many entries each of them must hold.
    game.oppsNumAndAge =
        reader.Enum<EOpponentsNumAndAge>(reader.Field(node, "oppsNumAndAge"), k_opponentsNumAndAgeNames);
    const OpponentCounts counts = CountOpponents(game.oppsNumAndAge);

    for (const Node& entry : OpponentList(reader, node, "oppsMain", counts.main, game.oppsNumAndAge, "Main"))
    {
        reader.Object(entry, {"oppType", "oppName"});
        CareerOpponentMain opponent;
        opponent.oppType = reader.Enum<EOpponentType>(reader.Field(entry, "oppType"), k_opponentTypeNames);
        const Node name = reader.Field(entry, "oppName");
        const std::string text = reader.String(name);
        const auto parsed = ParsePlayerName(text);
        // Two cases share this failure: text that is no player name at all, and a valid name that
        // no loaded head has. The order matters, since an empty result must not be dereferenced.
        // The code after the check also relies on Fail not returning.
        if (!parsed || !Carried(content.itemList, *parsed))
        {
            reader.Fail(name, Quote(text) + " is carried by no main head");
        }
        opponent.oppName = *parsed;
        game.oppsMain.push_back(opponent);
    }
    // Legends have their own name type, key and head list, so a name known only among the main
    // heads is not accepted here.
    for (const Node& entry :
         OpponentList(reader, node, "oppsLegend", counts.legend, game.oppsNumAndAge, "Legend"))
    {
        reader.Object(entry, {"oppType", "oppName_2"});
        CareerOpponentLegend opponent;
        opponent.oppType = reader.Enum<EOpponentType>(reader.Field(entry, "oppType"), k_opponentTypeNames);
        const Node name = reader.Field(entry, "oppName_2");
        const std::string text = reader.String(name);
        const auto parsed = ParsePlayerName_2(text);
        if (!parsed || !Carried(content.itemList_2, *parsed))
        {
            reader.Fail(name, Quote(text) + " is carried by no legend head");
        }
        opponent.oppName_2 = *parsed;
        game.oppsLegend.push_back(opponent);
    }
    return game;
}

} // namespace

// Leagues are appended to content.career without clearing it first, so this expects a database
// whose career is still empty.
void ReadCareer(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"col_Gold", "col_Gray", "leagues"});
    CareerContent& career = content.career;
    career.col_Gold = reader.Colour(root, "col_Gold");
    career.col_Gray = reader.Colour(root, "col_Gray");
    for (const Node& node : reader.Array(reader.Field(root, "leagues"), CareerContent::k_leagueCount))
    {
        reader.Object(node, {"name", "lg_cost", "opponentStrength", "games"});
        League league;
        league.name = reader.Text(node, "name");
        league.lg_cost = reader.IntegerIn(reader.Field(node, "lg_cost"), 0, k_maxMoney);
        for (const Node& strength :
             reader.Array(reader.Field(node, "opponentStrength"), CareerContent::k_gamesPerLeague))
        {
            // Stored as a percentage, as in the file; OpponentFactor divides by 100, so the
            // permitted 10 to 400 becomes a factor of 0.1 to 4.
            league.opponentStrength.push_back(
                reader.NumberIn(strength, CareerContent::k_minStrength, CareerContent::k_maxStrength));
        }
        for (const Node& game : reader.Array(reader.Field(node, "games"), CareerContent::k_gamesPerLeague))
        {
            league.games.push_back(ReadGame(reader, game, content));
        }
        // A new League is built in each round, so it can be moved into the list once its games are
        // complete.
        career.leagues.push_back(std::move(league));
    }
}

} // namespace game::content_detail

namespace game
{

float CareerContent::OpponentFactor(int league, int game) const
{
    // Negative indices are refused before the casts below, which would turn -1 into a huge
    // unsigned index. Both indices count from 0.
    if (league < 0 || league >= static_cast<int>(leagues.size()) || game < 0 || game >= k_gamesPerLeague)
    {
        return 1.0f;
    }
    const std::vector<float>& strength = leagues[static_cast<std::size_t>(league)].opponentStrength;
    const auto g = static_cast<std::size_t>(game);
    // Checked against the list's real size too, since a League filled by other means may hold
    // fewer strengths than k_gamesPerLeague. An entry of 150 gives 1.5; a missing one leaves the
    // heads' own skills unchanged.
    return g < strength.size() ? strength[g] / 100.0f : 1.0f;
}

} // namespace game
