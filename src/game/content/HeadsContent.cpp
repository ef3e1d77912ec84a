/*
 * Fills the database's countries, head items and roster from their files, checking on the way that
 * names are known, listed once and complete. The two head groups go through the same templates,
 * with Group supplying the field name, the enumeration and its parser. Each pass keeps a vector of
 * entry paths, indexed by enumeration value, that reveals duplicates and, for countries and heads,
 * gaps. The order countries, heads, roster is needed: heads look up their country's index and
 * colour in the list, and the roster writes its positions back into the head items.
 */
#include "game/content/HeadsContent.h"

#include "engine/art/Palette.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentParsers.h"
#include "game/content/ContentReader.h"

#include <optional>

namespace game::content_detail
{

namespace
{

// The art kit's own names of its look enumerations, indexed by value.
template <class E, std::size_t N> std::array<std::string_view, N> ArtNames()
{
    // Needs the enumeration to run from 0 to N - 1 without gaps, since NameIndex returns a
    // position that Enum casts back to the value.
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i)
    {
        names[i] = engine::art::ToString(static_cast<E>(i));
    }
    return names;
}

// The count is the value of the last enumerator, taken to be Cap, plus one. A style added after it
// is not accepted in the file until this line names the new last one; the same holds for the two
// tables below.
const auto k_hairNames =
    ArtNames<engine::art::HairStyle, static_cast<std::size_t>(engine::art::HairStyle::Cap) + 1>();
const auto k_browNames =
    ArtNames<engine::art::BrowStyle, static_cast<std::size_t>(engine::art::BrowStyle::Raised) + 1>();
const auto k_mouthNames =
    ArtNames<engine::art::MouthStyle, static_cast<std::size_t>(engine::art::MouthStyle::Open) + 1>();

// Sizes of the art kit's colour tables; a look stores an index into them, so the valid range is 0
// to count - 1.
constexpr int k_skinToneCount = static_cast<int>(engine::art::k_skinTones.size());
constexpr int k_hairColourCount = static_cast<int>(engine::art::k_hairColours.size());
constexpr int k_eyeColourCount = static_cast<int>(engine::art::k_eyeColours.size());
// Percent of the base values; outside this a head cannot play a match.
constexpr float k_minSkill = 1.0f;
constexpr float k_maxSkill = 300.0f;

// What differs between the two age groups.
template <class PlayerNameT> struct Group;

// Main heads. ReadPlayer and CheckEveryNameUsed use an enumeration value as index into vectors
// sized by k_names, so k_names must hold one name per value, in that order.
template <> struct Group<Names::PlayerName>
{
    static constexpr std::string_view k_key = "main";
    static constexpr std::string_view k_label = "main head";
    static constexpr std::string_view k_enum = "Names::PlayerName";
    static constexpr const auto& k_names = Names::k_playerNames;
    static std::optional<Names::PlayerName> Parse(std::string_view text) { return ParsePlayerName(text); }
    static bool IsCoach(Names::PlayerName) { return false; }
};

template <> struct Group<Names::PlayerName_2>
{
    static constexpr std::string_view k_key = "legend";
    static constexpr std::string_view k_label = "legend head";
    static constexpr std::string_view k_enum = "Names::PlayerName_2";
    static constexpr const auto& k_names = Names::k_playerNames_2;
    static std::optional<Names::PlayerName_2> Parse(std::string_view text) { return ParsePlayerName_2(text); }
    // The game:: is needed: inside this class the member of the same name hides the free function.
    static bool IsCoach(Names::PlayerName_2 name) { return game::IsCoach(name); }
};

// The "player" field of `entry`, checked against the enumeration; `seenAt` maps identifiers to the
// path of the entry that already names them, for duplicates.
template <class PlayerNameT>
PlayerNameT ReadPlayer(const ContentReader& reader, const Node& entry, std::vector<std::string>& seenAt,
                       std::string_view carrier)
{
    const Node node = reader.Field(entry, "player");
    using G = Group<PlayerNameT>;
    const std::string text = reader.String(node);
    const std::optional<PlayerNameT> name = G::Parse(text);
    if (!name)
    {
        reader.Fail(node, "unknown " + std::string(G::k_label) + " name " + Quote(text) +
                              " (the names are those of " + std::string(G::k_enum) + ")");
    }
    // An empty path means that the name is still free. An entry's path ends in its index, such as
    // "main[2]", so storing it marks the name as taken and lets a later duplicate say "is already
    // carried by main[2]".
    std::string& seen = seenAt[static_cast<std::size_t>(*name)];
    if (!seen.empty())
    {
        reader.Fail(node, Quote(text) + " is already " + std::string(carrier) + " " + seen);
    }
    seen = entry.path;
    return *name;
}

template <class PlayerNameT>
void CheckEveryNameUsed(const ContentReader& reader, const Node& list, const std::vector<std::string>& seenAt,
                        std::string_view problem)
{
    using G = Group<PlayerNameT>;
    // Meaningful once the whole list is read. Stops at the first gap in the enumeration's order,
    // so several missing names are reported one per run.
    for (std::size_t i = 0; i < seenAt.size(); ++i)
    {
        if (seenAt[i].empty())
        {
            reader.Fail(list, Quote(G::k_names[i]) + " " + std::string(problem) + "; every name of " +
                                  std::string(G::k_enum) + " needs one");
        }
    }
}

// The fields `accent` and `coach` of the look are not in the file; ReadGroup sets them from the
// head's country and name.
engine::art::HeadLook ReadLook(const ContentReader& reader, const Node& node)
{
    reader.Object(node, {"skinTone", "hair", "hairColour", "eyeColour", "brows", "mouth", "beard", "headband",
                         "glasses"});
    engine::art::HeadLook look;
    look.skinTone = reader.IntegerIn(reader.Field(node, "skinTone"), 0, k_skinToneCount - 1);
    look.hair = reader.Enum<engine::art::HairStyle>(reader.Field(node, "hair"), k_hairNames);
    look.hairColour = reader.IntegerIn(reader.Field(node, "hairColour"), 0, k_hairColourCount - 1);
    look.eyeColour = reader.IntegerIn(reader.Field(node, "eyeColour"), 0, k_eyeColourCount - 1);
    look.brows = reader.Enum<engine::art::BrowStyle>(reader.Field(node, "brows"), k_browNames);
    look.mouth = reader.Enum<engine::art::MouthStyle>(reader.Field(node, "mouth"), k_mouthNames);
    look.beard = reader.Bool(node, "beard");
    look.headband = reader.Bool(node, "headband");
    look.glasses = reader.Bool(node, "glasses");
    return look;
}

template <class PlayerNameT>
std::vector<HeadItem<PlayerNameT>> ReadGroup(const ContentReader& reader, const Node& root,
                                             const std::vector<Countries>& countries)
{
    using G = Group<PlayerNameT>;
    const Node list = reader.Field(root, G::k_key);
    std::vector<std::string> seenAt(G::k_names.size());
    std::vector<HeadItem<PlayerNameT>> items;
    for (const Node& entry : reader.Array(list))
    {
        reader.Object(entry,
                      {"player", "name", "country", "skill_Speed", "skill_Kick", "skill_Jump", "look"});
        HeadItem<PlayerNameT> item;
        item.player = ReadPlayer<PlayerNameT>(reader, entry, seenAt, "carried by");
        item.name = reader.Text(entry, "name");
        item.country = reader.Enum<Names::CountryName>(reader.Field(entry, "country"), Names::k_countryNames);
        item.skill_Speed = reader.NumberIn(reader.Field(entry, "skill_Speed"), k_minSkill, k_maxSkill);
        item.skill_Kick = reader.NumberIn(reader.Field(entry, "skill_Kick"), k_minSkill, k_maxSkill);
        item.skill_Jump = reader.NumberIn(reader.Field(entry, "skill_Jump"), k_minSkill, k_maxSkill);
        item.look = ReadLook(reader, reader.Field(entry, "look"));
        // The country list holds every country (checked when it was read).
        for (std::size_t i = 0; i < countries.size(); ++i)
        {
            // cntrInd is the position in the file's country list, not the enumeration value: a
            // head whose country stands at countries[4] gets 4, and its accent below is
            // countries[4].stCol.
            if (countries[i].country == item.country)
            {
                item.cntrInd = static_cast<int>(i);
                break;
            }
        }
        item.look.accent = countries[static_cast<std::size_t>(item.cntrInd)].stCol;
        // Coaches follow from the name alone, so the file has no field that could disagree; the
        // main group's IsCoach answers false for every name.
        item.look.coach = G::IsCoach(item.player);
        items.push_back(std::move(item));
    }
    // Together with the duplicate check in ReadPlayer this leaves exactly one item per name, which
    // ReadRosterGroup builds on.
    CheckEveryNameUsed<PlayerNameT>(reader, list, seenAt, "is carried by no head");
    return items;
}

// Reads one age group's roster order and prices and gives every item its position.
template <class PlayerNameT>
void ReadRosterGroup(const ContentReader& reader, const Node& list, std::vector<HeadItem<PlayerNameT>>& items,
                     std::vector<PlayerNameT>& order, std::vector<int>& prices)
{
    std::vector<std::string> seenAt(Group<PlayerNameT>::k_names.size());
    // The list must have as many entries as there are heads. As ReadPlayer refuses a name placed
    // twice and there is one head per name, every head then gets exactly one place.
    for (const Node& entry : reader.Array(list, items.size()))
    {
        reader.Object(entry, {"player", "moneyCoast"});
        // `order` and `prices` grow together, so an index means the same head in both; they must
        // arrive empty for the index to equal the position in the file.
        order.push_back(ReadPlayer<PlayerNameT>(reader, entry, seenAt, "placed at"));
        prices.push_back(reader.IntegerIn(reader.Field(entry, "moneyCoast"), 0, k_maxMoney));
    }
    // Stores the reverse mapping: if order[2] is this head's name, plInd becomes 2. The counts
    // were matched above, so the search finds a position for every item.
    for (auto& item : items)
    {
        for (std::size_t position = 0; position < order.size(); ++position)
        {
            if (order[position] == item.player)
            {
                item.plInd = static_cast<int>(position);
            }
        }
    }
}

} // namespace

void ReadCountries(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"Countries"});
    const Node list = reader.Field(root, "Countries");
    std::vector<std::string> seenAt(Names::k_countryNames.size());
    for (const Node& entry : reader.Array(list))
    {
        reader.Object(entry, {"country", "name", "stCol", "endCol", "stadCol"});
        Countries country;
        const Node name = reader.Field(entry, "country");
        country.country = reader.Enum<Names::CountryName>(name, Names::k_countryNames);
        std::string& seen = seenAt[static_cast<std::size_t>(country.country)];
        if (!seen.empty())
        {
            reader.Fail(name, Quote(ToString(country.country)) + " is already listed at " + seen);
        }
        seen = entry.path;
        country.name = reader.Text(entry, "name");
        country.stCol = reader.Colour(entry, "stCol");
        country.endCol = reader.Colour(entry, "endCol");
        country.stadCol = reader.Colour(entry, "stadCol");
        content.countries.push_back(std::move(country));
    }
    // ReadGroup relies on this: it searches the list for a head's country and has no branch for
    // not finding it.
    for (std::size_t i = 0; i < seenAt.size(); ++i)
    {
        if (seenAt[i].empty())
        {
            reader.Fail(list,
                        Quote(Names::k_countryNames[i]) + " is missing; the list holds every country once");
        }
    }
}

void ReadHeads(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"main", "legend"});
    content.itemList = ReadGroup<Names::PlayerName>(reader, root, content.countries);
    content.itemList_2 = ReadGroup<Names::PlayerName_2>(reader, root, content.countries);
}

void ReadRoster(const std::filesystem::path& file, ContentDatabase& content)
{
    const ContentReader reader(file);
    const Node root = reader.Root({"Players", "Players_2", "col_Gray", "col_Blue", "col_Orange"});
    RosterContent& roster = content.roster;
    roster.col_Gray = reader.Colour(root, "col_Gray");
    roster.col_Blue = reader.Colour(root, "col_Blue");
    roster.col_Orange = reader.Colour(root, "col_Orange");
    const Node mainList = reader.Field(root, "Players");
    // Also sets plInd on the main items, which the first-launch check below reads, so that check
    // has to come after it.
    ReadRosterGroup(reader, mainList, content.itemList, roster.Players, roster.moneyCoast);
    ReadRosterGroup(reader, reader.Field(root, "Players_2"), content.itemList_2, roster.Players_2,
                    roster.moneyCoast_2);

    // Otherwise the first menu opens the buy dialog for the current head.
    static_assert(ContentDatabase::k_firstLaunchOpenPositions == 2,
                  "the message below names positions 0 and 1");
    const ProfileItem& first = content.itemList[ContentDatabase::k_firstLaunchMainItem];
    // Item 35 counts from 0 in the order of the heads file, while plInd is its place in the
    // roster. Places 0 and 1 pass; 2 is the first one refused.
    if (first.plInd >= ContentDatabase::k_firstLaunchOpenPositions)
    {
        reader.Fail(mainList, "main item " + std::to_string(ContentDatabase::k_firstLaunchMainItem) + " (" +
                                  Quote(ToString(first.player)) +
                                  "), the first-launch head, stands at position " +
                                  std::to_string(first.plInd) +
                                  "; it must stand at position 0 or 1, open at the first launch");
    }
}

} // namespace game::content_detail
