/*
 * Tests the carrier that takes the chosen head and the opponents from the menu into the level. The
 * fixture registers a small content database as a service and builds menu and level scenes whose
 * hub, progress store and carrier point at each other. A test fills the career games or the random
 * flag, calls a set-up method, and compares the carrier's fields, gathered into Side values, with
 * the same values worked out from the content. Further tests cover misuse, scene changes and
 * seeded random games, and the last one runs the shipped career through the same set-up.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using game::Buffer;
using game::CareerGame;
using game::ContentDatabase;
using game::EAgeType;
using game::EOpponentsNumAndAge;
using game::EOpponentType;
using game::Names;

namespace
{

constexpr int k_menu = game::AllPrefsScript::k_menuBuildIndex;
constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
constexpr int k_headsPerGroup = 4;

// Item i of each list carries a name that is not i, so that item indices and names cannot be mixed up.
constexpr int k_mainNames[k_headsPerGroup] = {3, 2, 0, 1};
// Read backwards to get from a name to its item: legend name 2 is item 3 and legend name 0 is item
// 2, while main name 0 is item 2 and main name 1 is item 3.
constexpr int k_legendNames[k_headsPerGroup] = {1, 3, 0, 2};

/// Four countries and four heads per age group, each with its own skills, look and country.
ContentDatabase SmallContent()
{
    ContentDatabase content;
    for (int i = 0; i < 4; ++i)
    {
        game::Countries country;
        country.country = static_cast<Names::CountryName>(i);
        country.name = "country " + std::to_string(i);
        country.stCol = engine::Color{0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f};
        country.endCol = engine::Color{0.5f, 0.1f * static_cast<float>(i), 0.5f, 1.0f};
        content.countries.push_back(country);
    }
    // Neither list sends all heads to the country of their own index, so using the item index as a
    // country shows up as a wrong boot or country.
    const int mainCountries[k_headsPerGroup] = {2, 0, 3, 1};
    const int legendCountries[k_headsPerGroup] = {1, 3, 2, 0};
    for (int i = 0; i < k_headsPerGroup; ++i)
    {
        // The number tells group, skill and item apart: 112 can only be the kick of main item 1,
        // and 223 only the jump of legend item 2. A swapped skill or group therefore cannot pass
        // unseen.
        const float f = static_cast<float>(i);
        game::ProfileItem main;
        main.name = "main " + std::to_string(i);
        main.skill_Speed = 101.0f + f;
        main.skill_Kick = 111.0f + f;
        main.skill_Jump = 121.0f + f;
        main.plInd = i;
        main.cntrInd = mainCountries[i];
        main.player = static_cast<Names::PlayerName>(k_mainNames[i]);
        main.look.skinTone = i;
        content.itemList.push_back(main);
        // The roster runs through the names in number order, unlike the item list, whose order is
        // that of k_mainNames.
        content.roster.Players.push_back(static_cast<Names::PlayerName>(i));

        game::ProfileItem_2 legend;
        legend.name = "legend " + std::to_string(i);
        legend.skill_Speed = 201.0f + f;
        legend.skill_Kick = 211.0f + f;
        legend.skill_Jump = 221.0f + f;
        legend.plInd = i;
        legend.cntrInd = legendCountries[i];
        legend.player = static_cast<Names::PlayerName_2>(k_legendNames[i]);
        // Main heads use tones 0 to 3 and legends 4 to 7, so no two heads of the small content
        // share a look.
        legend.look.skinTone = 4 + i;
        legend.look.beard = true;
        content.itemList_2.push_back(legend);
        content.roster.Players_2.push_back(static_cast<Names::PlayerName_2>(i));
    }
    return content;
}

/// What one side of the match shows and plays with.
struct Side
{
    float speed = 0.0f;
    float kick = 0.0f;
    float jump = 0.0f;
    engine::art::HeadRequest head;
    engine::art::BootRequest boot;
    int country = 0;
    // Compares every field, so one EXPECT_EQ covers skills, head, boot and country together. A
    // field added to Side is compared as well, and the three readers below must then fill it.
    bool operator==(const Side&) const = default;
};

Side Player(const Buffer& b)
{
    // Filled by position: the order must follow the members of Side. Speed, kick and jump are all
    // floats, so a swap here would still compile.
    return {b.plSkillSpeed, b.plSkillKick, b.plSkillJump, b.plSpr, b.plBoot, b.plCntrInd};
}
Side Opponent(const Buffer& b)
{
    return {b.enSkillSpeed, b.enSkillKick, b.enSkillJump, b.enSpr, b.enBoot, b.enCntrInd};
}
Side SecondOpponent(const Buffer& b)
{
    return {b.enSkillSpeed_1, b.enSkillKick_1, b.enSkillJump_1, b.enSpr_1, b.enBoot_1, b.enCntrInd_1};
}

/// The menu and level scenes, each with a hub and a progress store; the carrier is made in the
/// first menu opening, as the duplicate removal leaves one carrier however often the menu opens.
class CarrierScenes : public ::testing::Test
{
protected:
    // The content has to be in m_content before anything else, since the service pointer and the
    // progress defaults are taken from it. Both scenes are registered before the menu is opened,
    // and the shared build function runs again for each load, giving every scene a new hub and a
    // new progress store.
    explicit CarrierScenes(ContentDatabase content) : m_content(std::move(content))
    {
        world().SetService<ContentDatabase>(&m_content);
        auto build = [this](engine::Scene& scene)
        {
            game::AllPrefsScript::Setup setup;
            setup.defaults = game::ProgressDefaults::FromContent(m_content);
            setup.version = "1.0";
            auto& prefs =
                scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(setup));
            auto& hub = scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();
            // Looks through the whole world and not just the new scene, because a carrier from an
            // earlier menu lives among the persistent objects.
            auto* carrier = world().FindObjectOfType<Buffer>(true);
            if (scene.BuildIndex() == k_menu && !carrier)
            {
                carrier = &scene.CreateGameObject("Buffer").AddComponent<Buffer>();
            }
            // As each scene's builder hands them over.
            hub.alPrScr = &prefs;
            hub.buf = carrier;
            // A level opened after the carrier was destroyed has none: the hub then keeps a null
            // buf and there is nothing to point back.
            if (carrier)
            {
                carrier->scr = &hub;
            }
        };
        world().scenes().Register(k_menu, "Menu", build);
        world().scenes().Register(k_level, "Level", build);
        Open(k_menu);
    }

    engine::World& world() { return m_app.world(); }
    // LoadScene only requests the load; applying it here makes the new scene current before the
    // helper returns, without running a frame. References to the previous scene's hub or progress
    // store must not be used afterwards.
    void Open(int buildIndex)
    {
        world().scenes().LoadScene(buildIndex);
        world().ApplyPendingLoad();
    }
    // Searched for on each call, because every scene load builds another hub. Prefs and Buf go
    // through it and so follow the current scene; Buf needs a living carrier.
    game::Scripts& Hub() { return *world().FindObjectOfType<game::Scripts>(true); }
    game::AllPrefsScript& Prefs() { return *Hub().alPrScr; }
    Buffer& Buf() { return *Hub().buf; }

    // Takes an item index, not a name; at() throws on an index outside the list. The human's head
    // faces left, so the same item differs from its opponent version in facingRight.
    Side Main(int item) const
    {
        return Expected(m_content.itemList.at(static_cast<std::size_t>(item)), false);
    }
    Side Legend(int item) const
    {
        return Expected(m_content.itemList_2.at(static_cast<std::size_t>(item)), false);
    }
    /// As an opponent shows it: facing right, the way the opponents attack.
    Side MainOpponent(int item) const
    {
        return Expected(m_content.itemList.at(static_cast<std::size_t>(item)), true);
    }
    Side LegendOpponent(int item) const
    {
        return Expected(m_content.itemList_2.at(static_cast<std::size_t>(item)), true);
    }
    engine::art::BootRequest Boot(int country) const
    {
        engine::art::BootRequest boot;
        boot.main = m_content.countries.at(static_cast<std::size_t>(country)).stCol;
        boot.stripe = m_content.countries.at(static_cast<std::size_t>(country)).endCol;
        return boot;
    }

    ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;

private:
    // One template serves both item types, which share the field names used here. The boot is not
    // part of the item: it comes from the colours of the country the item points to.
    template <class Item> Side Expected(const Item& item, bool facingRight) const
    {
        Side side{item.skill_Speed, item.skill_Kick, item.skill_Jump, {}, Boot(item.cntrInd), item.cntrInd};
        side.head.look = item.look;
        side.head.facingRight = facingRight;
        return side;
    }
};

class BufferTest : public CarrierScenes
{
protected:
    BufferTest() : CarrierScenes(SmallContent()) {}

    /// A career game whose lists hold two entries each, so that a wrong entry shows.
    /// Main entries name main items 2 and 3, legend entries legend items 3 and 2.
    static CareerGame Game(EOpponentsNumAndAge kind)
    {
        CareerGame game;
        game.oppsNumAndAge = kind;
        game.oppsMain = {{EOpponentType::Bicycle, static_cast<Names::PlayerName>(0)},
                         {EOpponentType::Goalkeeper, static_cast<Names::PlayerName>(1)}};
        game.oppsLegend = {{EOpponentType::Goalkeeper, static_cast<Names::PlayerName_2>(2)},
                           {EOpponentType::Bicycle, static_cast<Names::PlayerName_2>(0)}};
        return game;
    }
};

TEST_F(BufferTest, CareerGameSetsUpTheChosenHeadAndTheOpponentsItsKindNames)
{
    // The item is the index expected after the name lookup, not the name written in the career
    // game.
    struct Opp
    {
        bool legend;
        int item;
        EOpponentType type;
    };
    struct Case
    {
        EOpponentsNumAndAge kind;
        Opp first;
        std::optional<Opp> second;
    };
    // Traced through the name lists: main entry 0 has name 0, which is item 2, and main entry 1
    // has name 1, item 3. Legend entry 0 has name 2, item 3, and legend entry 1 has name 0, item
    // 2.
    const Opp main0{false, 2, EOpponentType::Bicycle};
    const Opp main1{false, 3, EOpponentType::Goalkeeper};
    const Opp legend0{true, 3, EOpponentType::Goalkeeper};
    const Opp legend1{true, 2, EOpponentType::Bicycle};
    const Case cases[] = {
        {EOpponentsNumAndAge::Main, main0, std::nullopt},
        {EOpponentsNumAndAge::Legend, legend0, std::nullopt},
        {EOpponentsNumAndAge::Main_Main, main0, main1},
        // Mixed games take both opponents from entry 0 of their lists.
        {EOpponentsNumAndAge::Main_Legend, main0, legend0},
        {EOpponentsNumAndAge::Legend_Main, legend0, main0},
        {EOpponentsNumAndAge::Legend_Legend, legend0, legend1},
    };
    auto expected = [&](const Opp& opp)
    {
        return opp.legend ? LegendOpponent(opp.item) : MainOpponent(opp.item);
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(game::ToString(c.kind)));
        Buffer& buf = Buf();
        // Left over from an earlier match: what a one-opponent game must not touch.
        buf.enSkillSpeed_1 = -1.0f;
        buf.enSpr_1 = {};
        buf.enCntrInd_1 = 1;
        buf.oppType_1 = EOpponentType::Classic;
        // Starts as the opposite of the expected value, so the set-up has to write the flag in
        // both directions to pass.
        buf.is2Enemies = !c.second;
        const Side leftOver = SecondOpponent(buf);

        // The game under test sits at index 1 behind a Main game, so for the other kinds a set-up
        // that ignored the index would be noticed.
        buf._careerGames = {Game(EOpponentsNumAndAge::Main), Game(c.kind)};
        Prefs().playerIndex = 1;
        Prefs().plLg = Buffer::k_playerGroupLegend;
        buf.Set_Tournament_Data(1, 0);

        EXPECT_EQ(buf.plInd, 1);
        // playerIndex 1 with the legend group has to give legend item 1, speed 202, and not main
        // item 1 with speed 102.
        EXPECT_EQ(Player(buf), Legend(1));
        EXPECT_EQ(buf._careerGame.oppsNumAndAge, c.kind);
        EXPECT_EQ(buf.is2Enemies, c.second.has_value());
        EXPECT_EQ(Opponent(buf), expected(c.first));
        EXPECT_EQ(buf.oppType, c.first.type);
        if (c.second)
        {
            EXPECT_EQ(SecondOpponent(buf), expected(*c.second));
            EXPECT_EQ(buf.oppType_1, c.second->type);
        }
        else
        {
            Side kept = leftOver;
            kept.boot = Boot(1); // the second boot is re-read from its country in every case
            EXPECT_EQ(SecondOpponent(buf), kept);
            EXPECT_EQ(buf.oppType_1, EOpponentType::Classic);
        }
    }
}

// Plays a two-opponent game and then a one-opponent game on the same carrier. The second
// opponent's values stay as they were, so is2Enemies is what tells whether they count.
TEST_F(BufferTest, OneOpponentGameAfterATwoOpponentGameKeepsTheSecondOpponent)
{
    Buffer& buf = Buf();
    buf._careerGames = {Game(EOpponentsNumAndAge::Legend_Legend), Game(EOpponentsNumAndAge::Main)};
    Prefs().playerIndex = 0;
    Prefs().plLg = Buffer::k_playerGroupMain;
    buf.Set_Tournament_Data(0, 0);
    ASSERT_TRUE(buf.is2Enemies);
    const Side second = SecondOpponent(buf);
    // The second legend entry carries name 0, which is legend item 2.
    ASSERT_EQ(second, LegendOpponent(2));

    // A won game continues with the next one; the chosen head changed meanwhile but is not re-read.
    Prefs().playerIndex = 3;
    buf.Set_Tournament_Data_0(1, 0);

    EXPECT_FALSE(buf.is2Enemies);
    EXPECT_EQ(Opponent(buf), MainOpponent(2));
    EXPECT_EQ(SecondOpponent(buf), second);
    EXPECT_EQ(buf.oppType_1, EOpponentType::Bicycle);
    EXPECT_EQ(buf.plInd, 0);
    EXPECT_EQ(Player(buf), Main(0));
}

// The two set-up methods number the groups differently: SetPlayerData takes 1 for main and 2 for
// legend, SetEnemyData an EAgeType. A value of one must not be passed on as the other.
TEST_F(BufferTest, HumanGroupCountsFromOneWhileOpponentAgeCountsFromZero)
{
    Buffer& buf = Buf();
    buf.SetPlayerData(2, 1);
    EXPECT_EQ(Player(buf), Main(2));
    buf.SetPlayerData(2, 2);
    EXPECT_EQ(Player(buf), Legend(2));

    // Group 0 is no human group: the head stays, only the boot is re-read from its country.
    buf.plBoot = {};
    buf.SetPlayerData(1, 0);
    EXPECT_EQ(Player(buf), Legend(2));

    buf._careerGame = Game(EOpponentsNumAndAge::Main_Legend);
    Prefs().isRandGame = 0;
    // The first argument picks the opponent slot, 0 or 1, and the second the list to search. In a
    // Main_Legend game slot 0 finds main name 0 at item 2, and slot 1 finds legend name 2 at item
    // 3.
    buf.SetEnemyData(0, EAgeType::Main);
    EXPECT_EQ(Opponent(buf), MainOpponent(2));
    buf.SetEnemyData(1, EAgeType::Legend);
    EXPECT_EQ(SecondOpponent(buf), LegendOpponent(3));
}

TEST_F(BufferTest, EnemyIndexFindsTheNamedHeadOrGivesItemZero)
{
    Buffer& buf = Buf();
    CareerGame game;
    game.oppsNumAndAge = EOpponentsNumAndAge::Main_Legend;
    // No head of the small lists carries these names.
    game.oppsMain = {{EOpponentType::Bicycle, static_cast<Names::PlayerName>(10)}};
    game.oppsLegend = {{EOpponentType::Goalkeeper, static_cast<Names::PlayerName_2>(1)}};
    buf._careerGame = game;

    // A name without a head gives the same 0 as a real match on item 0, so the result alone does
    // not tell them apart. The opponent's type is still taken from the entry.
    EXPECT_EQ(buf.EnemyIndex(0, EAgeType::Main), 0);
    EXPECT_EQ(buf.oppType, EOpponentType::Bicycle);
    EXPECT_EQ(buf.EnemyIndex(1, EAgeType::Legend), 0) << "legend name 1 is item 0";
    EXPECT_EQ(buf.oppType_1, EOpponentType::Goalkeeper);
    // Asked in the other group, the name of that group is 0: main name 0 is item 2.
    EXPECT_EQ(buf.EnemyIndex(1, EAgeType::Main), 2);
}

// The logged index is that of the item, not the name: the first legend entry has name 2, found at
// item 3.
TEST_F(BufferTest, OpponentSetUpLogsItsGroupAndIndex)
{
    Buffer& buf = Buf();
    buf._careerGame = Game(EOpponentsNumAndAge::Legend);
    engine::ScopedLogCapture log;
    buf.SetEnemyData(0, EAgeType::Legend);
    bool found = false;
    for (const engine::LogEntry& entry : log.Entries())
    {
        // Matches the whole message and an empty tag, so extra words or a tag would fail.
        found = found || (entry.tag.empty() && entry.message == "League = Legend, Index = 3");
    }
    EXPECT_TRUE(found);
}

TEST_F(BufferTest, MisuseIsLoggedAndChangesNothing)
{
    Buffer& buf = Buf();
    buf._careerGames = {Game(EOpponentsNumAndAge::Main)};
    // A valid set-up comes first, so that the two snapshots hold real heads and a rejected call
    // that cleared the fields would show.
    buf.Set_Tournament_Data(0, 0);
    const Side player = Player(buf);
    const Side opponent = Opponent(buf);

    engine::ScopedLogCapture log;
    // Each call uses the first value out of range: game 1 in a list of one, head 4 where the last
    // is 3, and slot 2 where only 0 and 1 exist.
    buf.Set_Tournament_Data_0(1, 0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Set_Tournament_Data_0: game 1"));
    buf.SetPlayerData(k_headsPerGroup, Buffer::k_playerGroupMain);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "SetPlayerData: head 4"));
    buf.SetEnemyData(2, EAgeType::Main);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "num must be 0"));

    // Taking the service away leaves m_content itself alive; only the lookup through the world
    // comes back empty. Head 0 and the legend group are valid, so the missing content is the one
    // reason for the warning.
    world().SetService<ContentDatabase>(nullptr);
    buf.SetPlayerData(0, Buffer::k_playerGroupLegend);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no content"));

    EXPECT_EQ(Player(buf), player);
    EXPECT_EQ(Opponent(buf), opponent);
}

// Follows one carrier through scene loads. Its address and match data must stay the same, while
// its hub pointer must change to that of the scene just loaded.
TEST_F(BufferTest, CarrierSurvivesSceneLoadsAndFollowsEachScenesHub)
{
    Buffer* buf = &Buf();
    game::Scripts* menuHub = &Hub();
    EXPECT_EQ(buf->scr.Get(), menuHub);
    EXPECT_EQ(&buf->gameObject().scene(), &world().persistentScene());

    buf->_careerGames = {Game(EOpponentsNumAndAge::Main_Main)};
    Prefs().playerIndex = 3;
    Prefs().plLg = Buffer::k_playerGroupMain;
    buf->Set_Tournament_Data(0, 0);

    // The sequence covers a level loaded over itself and a return to the menu, where the build
    // function must find the old carrier and not make another.
    for (int scene : {k_level, k_level, k_menu, k_level})
    {
        SCOPED_TRACE(scene);
        Open(scene);
        m_app.Frames(1);
        ASSERT_EQ(world().FindObjectsOfType<Buffer>(true).size(), 1u);
        EXPECT_EQ(world().FindObjectOfType<Buffer>(true), buf);
        EXPECT_EQ(buf->scr.Get(), &Hub()) << "the new scene's hub";
        EXPECT_EQ(Hub().buf, buf) << "the hub finds the carrier among the persistent objects";
        // The values come from the set-up made in the first menu; no set-up is called in the loop,
        // so they can only have been carried along. Main entry 1 has name 1, hence item 3 for the
        // second opponent.
        EXPECT_EQ(Player(*buf), Main(3));
        EXPECT_TRUE(buf->is2Enemies);
        EXPECT_EQ(SecondOpponent(*buf), MainOpponent(3));
    }

    // In the level the set-up reads the level's progress store.
    Prefs().playerIndex = 2;
    buf->Set_Tournament_Data(0, 0);
    EXPECT_EQ(Player(*buf), Main(2));

    // Once destroyed (and freed at the frame's end) the carrier no longer follows scene changes.
    world().DestroyImmediate(buf->gameObject());
    m_app.Frames(1);
    // Opens the level rather than the menu, since a menu load would make a fresh carrier and hide
    // the result.
    Open(k_level);
    EXPECT_EQ(world().FindObjectOfType<Buffer>(true), nullptr);
    EXPECT_EQ(Hub().buf, nullptr);
}

/// The draws of SetRandomData, made again from a generator of the same seed.
struct RandomGame
{
    bool playerLegend;
    int player;
    bool two;
    EOpponentType type;
    bool firstLegend;
    int first;
    std::optional<std::pair<bool, int>> second;
};

// Must use up values in the same order as SetRandomData, for one draw more or less shifts all that
// follow. A game with one opponent takes six values, a game with two takes eight.
RandomGame Replay(std::uint32_t seed, int n)
{
    engine::Random r(seed);
    auto index = [&](double margin)
    {
        // The margin keeps the index below n even for a value of 1: with n = 4, floor(3.99) is 3.
        // It also moves the borders between heads: a value of 0.76 gives 3 with margin 0.01 (3.03)
        // but 2 with margin 0.1 (2.96).
        return static_cast<int>(std::floor(r.Value() * (n - margin)));
    };
    RandomGame game{};
    // The comparisons differ at exactly 0.5: there the group draws give a legend, while the draws
    // for two opponents and for the type give one opponent and Classic.
    game.playerLegend = !(r.Value() < 0.5f);
    game.player = index(0.01);
    game.two = r.Value() > 0.5f;
    game.type = r.Value() > 0.5f ? EOpponentType::Bicycle : EOpponentType::Classic;
    game.firstLegend = !(r.Value() < 0.5f);
    game.first = index(0.1);
    if (game.two)
    {
        // Drawn in a statement of its own, because the order in which function arguments are
        // evaluated is not fixed and the group must be drawn before the index.
        const bool legend = !(r.Value() < 0.5f);
        game.second = std::make_pair(legend, index(0.1));
    }
    return game;
}

TEST_F(BufferTest, RandomGameFollowsTheSeedInDrawOrder)
{
    Buffer& buf = Buf();
    Prefs().isRandGame = 1;
    buf.plInd = 1;
    bool sawTwo = false;
    bool sawOne = false;
    bool sawIdenticalPair = false;
    for (std::uint32_t seed = 1; seed <= 300; ++seed)
    {
        SCOPED_TRACE(seed);
        // Goalkeeper is a type the random draw does not give, so finding it afterwards shows that
        // the field was left alone.
        buf.oppType_1 = EOpponentType::Goalkeeper;
        // Cleared for each seed, so that a second head left by the seed before cannot be taken for
        // one set in a one-opponent game.
        buf.enSpr_1 = {};
        // Seeded right before the call, so that no other draw from the world's generator comes
        // between and Replay starts from the same point.
        world().random().Seed(seed);
        buf.SetRandomData();
        const RandomGame expected = Replay(seed, k_headsPerGroup);

        EXPECT_EQ(Player(buf), expected.playerLegend ? Legend(expected.player) : Main(expected.player));
        EXPECT_EQ(buf.is2Enemies, expected.two);
        EXPECT_EQ(buf.oppType, expected.type);
        EXPECT_EQ(Opponent(buf),
                  expected.firstLegend ? LegendOpponent(expected.first) : MainOpponent(expected.first));
        EXPECT_EQ(buf.oppType_1, EOpponentType::Goalkeeper) << "a random game leaves the second type";
        EXPECT_EQ(buf.plInd, 1) << "a random head is not the chosen one";
        if (expected.second)
        {
            const auto [legend, item] = *expected.second;
            EXPECT_EQ(SecondOpponent(buf), legend ? LegendOpponent(item) : MainOpponent(item));
        }
        else
        {
            EXPECT_EQ(buf.enSpr_1, engine::art::HeadRequest{});
        }
        sawTwo = sawTwo || expected.two;
        sawOne = sawOne || !expected.two;
        // Compares only the looks, not the whole head requests: the opponent faces right and the
        // human left, so the requests differ even for the same head.
        sawIdenticalPair =
            sawIdenticalPair || (expected.playerLegend == expected.firstLegend &&
                                 expected.player == expected.first && buf.enSpr.look == buf.plSpr.look);
    }
    EXPECT_TRUE(sawTwo && sawOne);
    EXPECT_TRUE(sawIdenticalPair) << "the human's random head may meet itself";
}

TEST_F(BufferTest, RandomGameDrawsEveryHeadOwnedOrNot)
{
    Buffer& buf = Buf();
    Prefs().isRandGame = 1;
    // Marks only head 0 as opened; the others must still turn up for the human as well as for the
    // opponent.
    Prefs().openedPlayers.assign(k_headsPerGroup, 0);
    Prefs().openedPlayers[0] = 1;
    // Main item i is counted at i and legend item i at 4 + i, so legend item 2 is at index 6. The
    // comparisons below add 1 for a match and 0 otherwise.
    std::vector<int> seenPlayers(2 * k_headsPerGroup, 0);
    std::vector<int> seenOpponents(2 * k_headsPerGroup, 0);
    // The seeds are fixed, so the counts are the same on every run and the test does not pass or
    // fail by chance.
    for (std::uint32_t seed = 1; seed <= 400; ++seed)
    {
        world().random().Seed(seed);
        buf.SetRandomData();
        for (int i = 0; i < k_headsPerGroup; ++i)
        {
            seenPlayers[static_cast<std::size_t>(i)] += Player(buf) == Main(i);
            seenPlayers[static_cast<std::size_t>(k_headsPerGroup + i)] += Player(buf) == Legend(i);
            seenOpponents[static_cast<std::size_t>(i)] += Opponent(buf) == MainOpponent(i);
            seenOpponents[static_cast<std::size_t>(k_headsPerGroup + i)] +=
                Opponent(buf) == LegendOpponent(i);
        }
    }
    for (std::size_t i = 0; i < seenPlayers.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_GT(seenPlayers[i], 0);
        EXPECT_GT(seenOpponents[i], 0);
    }
}

class ShippedCareerTest : public CarrierScenes
{
protected:
    ShippedCareerTest() : CarrierScenes(ContentDatabase::Load(content_test::ShippedContentFolder())) {}
};

// Works out the expected opponents straight from the career data and the item lists, without the
// carrier's own lookup, and so also checks that the shipped names have heads.
TEST_F(ShippedCareerTest, EveryGameOfEveryLeagueSetsUpTheHeadsItNames)
{
    Buffer& buf = Buf();
    for (std::size_t lg = 0; lg < m_content.career.leagues.size(); ++lg)
    {
        const std::vector<CareerGame>& games = m_content.career.leagues[lg].games;
        buf._careerGames = games;
        for (std::size_t g = 0; g < games.size(); ++g)
        {
            SCOPED_TRACE("league " + std::to_string(lg) + " game " + std::to_string(g));
            buf.Set_Tournament_Data(static_cast<int>(g), static_cast<int>(lg));
            const CareerGame& game = games[g];
            const auto counts = game::CountOpponents(game.oppsNumAndAge);
            EXPECT_EQ(buf.is2Enemies, counts.main + counts.legend == 2);

            // The opponents' heads, in set-up order, and the names the game gives them.
            std::vector<Side> shown{Opponent(buf)};
            if (buf.is2Enemies)
            {
                shown.push_back(SecondOpponent(buf));
            }
            // The order of set-up follows the first word of the kind: a Legend_Main game puts the
            // legend in the first slot although the career keeps main and legend opponents in
            // separate lists.
            const bool legendFirst = game.oppsNumAndAge == EOpponentsNumAndAge::Legend ||
                                     game.oppsNumAndAge == EOpponentsNumAndAge::Legend_Main ||
                                     game.oppsNumAndAge == EOpponentsNumAndAge::Legend_Legend;
            std::vector<Side> named;
            auto mainHead = [&](Names::PlayerName name)
            {
                for (std::size_t i = 0; i < m_content.itemList.size(); ++i)
                {
                    if (m_content.itemList[i].player == name)
                    {
                        return MainOpponent(static_cast<int>(i));
                    }
                }
                // A name without a head gives an empty Side, with zero skills and no look set, so
                // it does not pass for a real head. EnemyIndex would give item 0 here instead.
                return Side{};
            };
            auto legendHead = [&](Names::PlayerName_2 name)
            {
                for (std::size_t i = 0; i < m_content.itemList_2.size(); ++i)
                {
                    if (m_content.itemList_2[i].player == name)
                    {
                        return LegendOpponent(static_cast<int>(i));
                    }
                }
                return Side{};
            };
            if (legendFirst)
            {
                // Takes every entry of both lists, not just those the kind calls for. A Legend
                // game that also listed a main opponent would thus give two names against one
                // shown head and fail the size check.
                for (const auto& o : game.oppsLegend)
                {
                    named.push_back(legendHead(o.oppName_2));
                }
                for (const auto& o : game.oppsMain)
                {
                    named.push_back(mainHead(o.oppName));
                }
            }
            else
            {
                for (const auto& o : game.oppsMain)
                {
                    named.push_back(mainHead(o.oppName));
                }
                for (const auto& o : game.oppsLegend)
                {
                    named.push_back(legendHead(o.oppName_2));
                }
            }
            // Has to stop the test on a mismatch, since the loop below indexes shown by the length
            // of named.
            ASSERT_EQ(named.size(), shown.size());
            for (std::size_t i = 0; i < named.size(); ++i)
            {
                EXPECT_EQ(shown[i], named[i]) << "opponent " << i;
            }
        }
    }
}

} // namespace
