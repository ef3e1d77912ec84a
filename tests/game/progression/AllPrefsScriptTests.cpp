/*
 * Checks the progress store, which copies stored preferences into public fields when its scene is
 * created and writes them back on request. The fixture registers a menu and a level scene that
 * each build one store; Open creates a scene, Frames lets the store answer requests, and Relaunch
 * starts again on the same data. Tests change fields, raise doCh for progress or setMoney for
 * money, run a frame and read the preferences. Creation writes too: it records the version, fills
 * in first launch values and counts openings. The last tests build the component without the
 * fixture, mostly with bad or absent setup.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentDatabase.h"
#include "game/progression/AllPrefsScript.h"
#include "support/TempDir.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

using game::AllPrefsScript;
using testing_support::TestApp;

namespace
{

constexpr int k_menu = AllPrefsScript::k_menuBuildIndex;
constexpr int k_level = AllPrefsScript::k_levelBuildIndex;

/// Runs the given functions from its hooks; `Order` places it among the scene's behaviours.
template <int Order> class Hook final : public engine::Behaviour
{
public:
    std::function<void()> onAwake;
    std::function<void()> onUpdate;

    int ExecutionOrder() const override { return Order; }
    void Awake() override
    {
        // Calling an empty std::function throws, so a hook that a test leaves unset has to be
        // skipped.
        if (onAwake)
        {
            onAwake();
        }
    }
    void Update() override
    {
        if (onUpdate)
        {
            onUpdate();
        }
    }
};

/// The menu and level scenes, each holding a progress store, in an application in test mode.
class ProgressStoreTest : public ::testing::Test
{
protected:
    static constexpr const char* k_version = "2.4.0";

    ProgressStoreTest() { RegisterScenes(); }

    /// Makes the scene take effect as at the start of a frame: its creation steps run, no frame step.
    AllPrefsScript& Open(int buildIndex)
    {
        world().scenes().LoadScene(buildIndex);
        world().ApplyPendingLoad();
        return Store();
    }
    AllPrefsScript& Store()
    {
        auto* store = world().FindObjectOfType<AllPrefsScript>();
        EXPECT_NE(store, nullptr);
        return *store;
    }
    /// Ends the process and starts it again on the same data folder with `version`.
    void Relaunch(std::optional<std::string> version = k_version)
    {
        m_version = std::move(version);
        m_test.Restart();
        // The scenes were registered with the application that ended, so the new one needs them
        // again. References to stores from before the restart must not be used any more.
        RegisterScenes();
    }
    void Frames(int count = 1) { m_test.Frames(count); }
    engine::World& world() { return m_test.world(); }
    engine::PreferenceStore& prefs() { return m_test.app().prefs(); }

    /// Runs while a scene is built, before its progress store is created.
    std::function<void(engine::Scene&)> m_beforeStore;
    /// The store of the scene being built.
    AllPrefsScript* m_built = nullptr;
    // An empty value leaves the version for the store to find in the application.
    std::optional<std::string> m_version = k_version;
    TestApp m_test;

private:
    void RegisterScenes()
    {
        // Captures `this`, so m_beforeStore and m_version are looked up when a scene is built and
        // may change between openings. The same function serves both scenes; the build index is
        // what tells them apart.
        auto build = [this](engine::Scene& scene)
        {
            if (m_beforeStore)
            {
                m_beforeStore(scene);
            }
            // setup.store is left unset. The tests still find the saved values in prefs(), so
            // under an application the component uses that application's preferences.
            AllPrefsScript::Setup setup;
            setup.version = m_version;
            m_built = &scene.CreateGameObject("AllPrefs").AddComponent<AllPrefsScript>(std::move(setup));
        };
        world().scenes().Register(k_menu, "Menu", build);
        world().scenes().Register(k_level, "Level", build);
    }
};

// No Version key is stored, which makes the three keys below count as leftovers. Open runs no
// frame step, so what is checked before Frames comes from the creation alone.
TEST_F(ProgressStoreTest, FreshInstallDeletesStaleKeysAndWritesVersionAndFirstLaunchValues)
{
    // Left by a store that never recorded a version.
    prefs().SetInt("TotalGoals", 9);
    prefs().SetInt("Won_2_2", 1);
    prefs().SetInt("MoneyCount", 300);

    AllPrefsScript& store = Open(k_menu);

    EXPECT_EQ(prefs().GetString("Version"), k_version);
    EXPECT_FALSE(prefs().HasKey("TotalGoals"));
    EXPECT_EQ(store.wonGames[2][2], 0);
    EXPECT_EQ(store.moneyCount, 300) << "the money is read before the reset";
    EXPECT_FALSE(prefs().HasKey("MoneyCount")) << "and reaches the store only with a money save request";

    // The held type picks the getter below, so 0.5f has to stay a float literal. The fallback of
    // -1 keeps a missing key from passing as a stored 0, as SoundOn needs.
    const std::vector<std::pair<const char*, std::variant<int, float>>> firstLaunch = {
        {"UpgradeBall_0", 1},
        {"OpenedLeague_0", 1},
        {"Graph", 1},
        {"Tilt", 1},
        {"ButtonsSize", 2},
        {"ButtonsCapacity", 0.5f},
        {"SoundOn", 0},
        {"PlayerLeague", 1},
        {"EnemyLeague", 1},
        {"EverydayReward", 1000},
        {"PlayerIndex", 35},
        {"Controls", 1},
        {"Game", 1},
        {"OpenedPlayers_0", 1},
        {"OpenedPlayers_1", 1},
        {"OpenedGamesL1_0", 1},
        {"OpenedGamesL2_0", 1},
        {"OpenedChallenges_0", 1},
        {"Launches", 1},
        {"MenuTrigger_1", 1},
    };
    for (const auto& [key, value] : firstLaunch)
    {
        SCOPED_TRACE(key);
        EXPECT_TRUE(prefs().HasKey(key));
        if (const int* i = std::get_if<int>(&value))
        {
            EXPECT_EQ(prefs().GetInt(key, -1), *i);
        }
        else
        {
            EXPECT_FLOAT_EQ(prefs().GetFloat(key, -1.0f), std::get<float>(value));
        }
    }

    EXPECT_EQ(store.launches, 1);
    EXPECT_EQ(store.playerIndex, 35);
    EXPECT_EQ(store.game, 1);
    EXPECT_EQ(store.plLg, 1);
    EXPECT_EQ(store.enLg, 1);
    EXPECT_EQ(store.evrdReward, 1000);
    EXPECT_EQ(store.controls, 1);
    EXPECT_EQ(store.opndLeagues, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(store.upgrBalls, (std::vector<int>{1, 0, 0}));
    ASSERT_EQ(store.openedPlayers.size(), 50u);
    EXPECT_EQ(store.openedPlayers[0] + store.openedPlayers[1] + store.openedPlayers[2], 2);
    EXPECT_TRUE(store.doCh) << "the creation asks for a store";

    Frames();
    EXPECT_FALSE(store.doCh);
    EXPECT_EQ(store.SaveCount(), 1);
}

// Resetting m_version makes the store ask the application. That version is checked to be filled in
// first, so that the comparison cannot pass on an empty text.
TEST_F(ProgressStoreTest, VersionComesFromTheApplicationUnlessGiven)
{
    m_version.reset();
    Open(k_menu);
    const std::string& version = m_test.app().info().version;
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(prefs().GetString("Version"), version);
}

// A menu opening adds one to launches and a level opening adds one to played games; a relaunch
// alone adds nothing. The fifth step shows it: relaunching into a level keeps launches at 3 and
// takes played games from 1 to 2.
TEST_F(ProgressStoreTest, LaunchesCountMenuOpeningsAndPlayedGamesLevelOpeningsAcrossRestarts)
{
    struct Step
    {
        bool relaunchFirst;
        int scene;
        int launches;
        int playedGames;
    };
    const Step steps[] = {
        {false, k_menu, 1, 0}, {false, k_level, 1, 1}, {false, k_menu, 2, 1}, {true, k_menu, 3, 1},
        {true, k_level, 3, 2}, {false, k_level, 3, 3}, {true, k_menu, 4, 3},
    };
    int n = 0;
    for (const Step& step : steps)
    {
        SCOPED_TRACE("step " + std::to_string(n++));
        if (step.relaunchFirst)
        {
            Relaunch();
        }
        // Has to be read before Open, since opening a level raises the key: in the second step
        // pldG stays 0 while the key becomes 1.
        const int playedBefore = prefs().GetInt("PlayedGames");
        AllPrefsScript& store = Open(step.scene);
        Frames();
        EXPECT_EQ(prefs().GetInt("Launches"), step.launches);
        EXPECT_EQ(store.launches, step.launches);
        EXPECT_EQ(prefs().GetInt("PlayedGames"), step.playedGames);
        EXPECT_EQ(store.pldG, playedBefore) << "read before the level counts itself";
    }
}

TEST_F(ProgressStoreTest, LaterMenuOpeningsKeepThePlayersChoicesAndDoNotRewriteFirstLaunchValues)
{
    AllPrefsScript& menu = Open(k_menu);
    Frames();
    menu.playerIndex = 7;
    menu.doCh = true;
    Frames();
    // Graph is written on the first launch, so removing it shows whether a later opening writes
    // such values again.
    prefs().DeleteKey("Graph");

    Relaunch();
    AllPrefsScript& again = Open(k_menu);
    Frames();
    EXPECT_EQ(prefs().GetInt("PlayerIndex"), 7);
    EXPECT_EQ(again.playerIndex, 7);
    EXPECT_FALSE(prefs().HasKey("Graph")) << "the same version fills nothing in";
}

// The first level opening finds Launches at 1 and turns the sound on. After the second menu
// opening Launches is 2, and another level opening must leave the player's 0 alone.
TEST_F(ProgressStoreTest, SoundIsSwitchedOnOnlyByMatchesBeforeTheSecondMenuOpening)
{
    Open(k_menu);
    Frames();
    EXPECT_EQ(prefs().GetInt("SoundOn", -1), 0);
    Open(k_level);
    Frames();
    EXPECT_EQ(prefs().GetInt("SoundOn"), 1);

    prefs().SetInt("SoundOn", 0); // the player switches it off
    Open(k_menu);
    Frames();
    Open(k_level);
    Frames();
    EXPECT_EQ(prefs().GetInt("SoundOn"), 0);
}

TEST_F(ProgressStoreTest, UpdateKeepsProgressWritesTheNewVersionAndFillsOnlyMissingFirstLaunchValues)
{
    // Nothing is stored yet, so this merely makes 1.0.0 the version of the first install.
    Relaunch("1.0.0");
    AllPrefsScript& old = Open(k_menu);
    Frames();
    old.openedPlayers_2[17] = 1;
    old.wonGames[3][1] = 1;
    old.upgrSpeed = 3;
    old.playerIndex = 12;
    old.moneyCount = 4500;
    old.doCh = true;
    // doCh does not carry the money, so the 4500 needs a request of its own.
    old.setMoney = true;
    Frames();
    // TotalGoals is not among the mirrored fields and a fresh install deletes it, so its survival
    // shows that an update resets nothing. The two deleted keys cover one int and one float first
    // launch value.
    prefs().SetInt("TotalGoals", 40);
    prefs().DeleteKey("Graph");
    prefs().DeleteKey("ButtonsCapacity");

    Relaunch("1.1.0");
    AllPrefsScript& store = Open(k_menu);
    Frames();

    EXPECT_EQ(prefs().GetString("Version"), "1.1.0");
    EXPECT_EQ(prefs().GetInt("OpenedPlayers_2_17"), 1);
    EXPECT_EQ(prefs().GetInt("Won_3_1"), 1);
    EXPECT_EQ(prefs().GetInt("UpgradeSpeed"), 3);
    EXPECT_EQ(prefs().GetInt("PlayerIndex"), 12) << "a present key keeps its value";
    EXPECT_EQ(prefs().GetInt("MoneyCount"), 4500);
    EXPECT_EQ(prefs().GetInt("TotalGoals"), 40);
    EXPECT_EQ(prefs().GetInt("Launches"), 2);
    EXPECT_EQ(prefs().GetInt("Graph", -1), 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat("ButtonsCapacity", -1.0f), 0.5f);
    EXPECT_EQ(store.openedPlayers_2[17], 1);
    EXPECT_EQ(store.wonGames[3][1], 1);
    EXPECT_EQ(store.moneyCount, 4500);
}

// Here the level is the first to meet the new version. It has to record it and fill in the missing
// Tilt, as the menu would, besides counting its own game.
TEST_F(ProgressStoreTest, UpdateFirstSeenByALevelAlsoKeepsProgress)
{
    Relaunch("1.0.0");
    AllPrefsScript& old = Open(k_menu);
    Frames();
    old.upgrKick = 2;
    old.doCh = true;
    Frames();
    prefs().DeleteKey("Tilt");

    Relaunch("1.1.0");
    AllPrefsScript& store = Open(k_level);
    Frames();
    EXPECT_EQ(prefs().GetString("Version"), "1.1.0");
    EXPECT_EQ(store.upgrKick, 2);
    EXPECT_EQ(prefs().GetInt("Tilt", -1), 1);
    EXPECT_EQ(prefs().GetInt("PlayedGames"), 1);
}

/// Every mirrored int field with its key, spelled as the keys are stored.
std::vector<std::pair<std::string, int*>> MirroredInts(AllPrefsScript& s)
{
    // The pointers lead into `s` and its vectors, so they hold only while that store lives and its
    // vectors are not resized. Callers rely on the order: entry i names the same field for any
    // store. There are 29 single fields, 60 results, 6 leagues, 3 balls and 100 players, 198
    // entries in all.
    std::vector<std::pair<std::string, int*>> fields = {
        {"Camera", &s._camera},
        {"UpgradeSpeed", &s.upgrSpeed},
        {"UpgradeKick", &s.upgrKick},
        {"UpgradeJump", &s.upgrJump},
        {"UpgradeSlowdown", &s.upgrSlowdown},
        {"UpgradeShield", &s.upgrShield},
        {"UpgradeMoney", &s.upgrMoney},
        {"League", &s.lg},
        {"EverydayReward", &s.evrdReward},
        {"PlayerLeague", &s.plLg},
        {"EnemyLeague", &s.enLg},
        {"WinsNoConcGoals", &s.winsNoConcGoals},
        {"ButtonIndex", &s.buttonIndex},
        {"Controls", &s.controls},
        {"Game", &s.game},
        {"Award", &s.award},
        {"TaskGoals", &s.tGoals},
        {"IsRandGame", &s.isRandGame},
        {"Launches", &s.launches},
        {"BestResult", &s.bestResult},
        {"WinsTotal", &s.winsTotal},
        {"IsWin", &s.isW},
        {"Stadium", &s.stadium},
        {"Tribunes", &s.tribunes},
        {"BallNumber", &s.ballN},
        {"PlayerIndexRandom", &s.playerIndexRand},
        {"PlayerIndex", &s.playerIndex},
        {"EnemyIndex", &s.enemyIndex},
        {"MoneyWin", &s.moneyWin},
    };
    for (int game = 0; game < 10; ++game)
    {
        for (int league = 0; league < 6; ++league)
        {
            // `at` throws if an array is smaller than the expected key range, instead of handing
            // out a pointer outside it.
            fields.emplace_back("Won_" + std::to_string(game) + "_" + std::to_string(league),
                                &s.wonGames.at(game).at(league));
        }
    }
    for (int i = 0; i < 6; ++i)
    {
        fields.emplace_back("OpenedLeague_" + std::to_string(i), &s.opndLeagues.at(i));
    }
    for (int i = 0; i < 3; ++i)
    {
        fields.emplace_back("UpgradeBall_" + std::to_string(i), &s.upgrBalls.at(i));
    }
    for (int i = 0; i < 50; ++i)
    {
        // The second list's keys extend a key of the first: OpenedPlayers_2 is entry 2 of
        // openedPlayers, while OpenedPlayers_2_17 is entry 17 of openedPlayers_2.
        fields.emplace_back("OpenedPlayers_" + std::to_string(i), &s.openedPlayers.at(i));
        fields.emplace_back("OpenedPlayers_2_" + std::to_string(i), &s.openedPlayers_2.at(i));
    }
    return fields;
}

TEST_F(ProgressStoreTest, SaveRequestWritesEveryMirroredFieldAndTheNextSceneLoadsThemBack)
{
    AllPrefsScript& menu = Open(k_menu);
    Frames();
    auto fields = MirroredInts(menu);
    // Gives each field its own number, 100 to 297, so that keys swapped in the store show up.
    // Won_3_1, for instance, is entry 29 + 3 * 6 + 1 = 48 and holds 148.
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        *fields[i].second = 100 + static_cast<int>(i);
    }
    menu.skill_Speed = 1.5f;
    menu.skill_Kick = 2.5f;
    menu.skill_Jump = 3.5f;
    // Money and played games are changed as well, but doCh must not store them. Their keys stay
    // absent because no money save was requested and no level has been opened.
    menu.moneyCount = 999;
    menu.pldG = 77;
    menu.doCh = true;
    Frames();

    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        EXPECT_EQ(prefs().GetInt(fields[i].first, -1), 100 + static_cast<int>(i)) << fields[i].first;
    }
    EXPECT_FLOAT_EQ(prefs().GetFloat("Skill_Speed"), 1.5f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Skill_Kick"), 2.5f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Skill_Jump"), 3.5f);
    EXPECT_FALSE(prefs().HasKey("MoneyCount"));
    EXPECT_FALSE(prefs().HasKey("PlayedGames"));
    // These keys lie one past the last index of their range and would appear if a saving loop ran
    // too far.
    for (const char* outside :
         {"Won_10_0", "Won_0_6", "OpenedLeague_6", "UpgradeBall_3", "OpenedPlayers_50", "OpenedPlayers_2_50"})
    {
        EXPECT_FALSE(prefs().HasKey(outside)) << outside;
    }

    Relaunch();
    // Opens the level because a menu would add one to Launches, giving 119 where 118 was saved. No
    // frame runs, so the values are those loaded by the creation.
    AllPrefsScript& level = Open(k_level);
    auto loaded = MirroredInts(level);
    for (std::size_t i = 0; i < loaded.size(); ++i)
    {
        EXPECT_EQ(*loaded[i].second, 100 + static_cast<int>(i)) << loaded[i].first;
    }
    EXPECT_EQ(level.skill_Speed, 0.0f) << "skills are never loaded";
}

TEST_F(ProgressStoreTest, IndexedFieldsDriveTheKeyWithTheIndexAfterThePrefix)
{
    struct Case
    {
        const char* key;
        // The lambdas below spell out int& because a deduced return type would drop the reference,
        // and the assignments have to reach the store's own field.
        std::function<int&(AllPrefsScript&)> field;
    };
    const Case cases[] = {
        {"Won_3_1",
         [](AllPrefsScript& s) -> int&
         {
             return s.wonGames[3][1];
         }},
        {"Won_1_3",
         [](AllPrefsScript& s) -> int&
         {
             return s.wonGames[1][3];
         }},
        {"Won_9_5",
         [](AllPrefsScript& s) -> int&
         {
             return s.wonGames[9][5];
         }},
        {"OpenedPlayers_2_17",
         [](AllPrefsScript& s) -> int&
         {
             return s.openedPlayers_2[17];
         }},
        {"OpenedPlayers_17",
         [](AllPrefsScript& s) -> int&
         {
             return s.openedPlayers[17];
         }},
        {"OpenedLeague_4",
         [](AllPrefsScript& s) -> int&
         {
             return s.opndLeagues[4];
         }},
        {"UpgradeBall_2",
         [](AllPrefsScript& s) -> int&
         {
             return s.upgrBalls[2];
         }},
    };
    AllPrefsScript& store = Open(k_menu);
    Frames();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        c.field(store) = 1;
        store.doCh = true;
        Frames();
        EXPECT_EQ(prefs().GetInt(c.key), 1);
        // Going back to 0 must be stored as a value too; with the -1 fallback a removed key would
        // fail the check.
        c.field(store) = 0;
        store.doCh = true;
        Frames();
        EXPECT_EQ(prefs().GetInt(c.key, -1), 0);
    }
}

TEST_F(ProgressStoreTest, SaveRequestsOfOneFrameAreStoredOnceAfterEveryUpdate)
{
    Hook<0>* early = nullptr;
    Hook<1000>* late = nullptr;
    // Order 0 updates before order 1000, so the late hook can look at the preferences after the
    // early one has asked for a save in the same frame.
    m_beforeStore = [&](engine::Scene& scene)
    {
        engine::GameObject& object = scene.CreateGameObject("Screens");
        early = &object.AddComponent<Hook<0>>();
        late = &object.AddComponent<Hook<1000>>();
    };
    AllPrefsScript& store = Open(k_menu);
    Frames();
    const int savesBefore = store.SaveCount();

    int storedDuringFrame = -1;
    early->onUpdate = [&]
    {
        store.upgrKick = 2;
        store.doCh = true;
    };
    late->onUpdate = [&]
    {
        storedDuringFrame = prefs().GetInt("UpgradeKick");
        store.upgrJump = 4;
        store.doCh = true;
    };
    Frames();
    // Left in place, the hooks would raise doCh again on each of the later frames, and the check
    // that no request means no store would fail.
    early->onUpdate = nullptr;
    late->onUpdate = nullptr;

    EXPECT_EQ(storedDuringFrame, 0) << "nothing is stored before the frame step";
    EXPECT_EQ(prefs().GetInt("UpgradeKick"), 2);
    EXPECT_EQ(prefs().GetInt("UpgradeJump"), 4);
    EXPECT_EQ(store.SaveCount(), savesBefore + 1);
    EXPECT_FALSE(store.doCh);

    Frames(3);
    EXPECT_EQ(store.SaveCount(), savesBefore + 1) << "no request, no store";
}

TEST_F(ProgressStoreTest, SaveRequestedWithASceneLoadIsStoredBeforeTheSceneIsReplaced)
{
    Hook<0>* button = nullptr;
    // Runs for the level too and then points `button` at a new hook without onUpdate, so the press
    // is not repeated there.
    m_beforeStore = [&](engine::Scene& scene)
    {
        button = &scene.CreateGameObject("Random").AddComponent<Hook<0>>();
    };
    AllPrefsScript& menu = Open(k_menu);
    Frames();
    bool pressed = false;
    button->onUpdate = [&]
    {
        if (pressed)
        {
            return;
        }
        pressed = true;
        menu.isRandGame = 1;
        menu.stadium = 5;
        menu.tribunes = 2;
        menu.doCh = true;
        world().scenes().LoadScene(k_level);
    };
    // The first frame carries the press and the save. The second starts by replacing the menu with
    // the level, whose store loads what was just written; `menu` must not be used after that.
    Frames(2);

    AllPrefsScript& level = Store();
    EXPECT_EQ(world().scenes().ActiveScene()->BuildIndex(), k_level);
    EXPECT_EQ(level.isRandGame, 1);
    EXPECT_EQ(level.stadium, 5);
    EXPECT_EQ(level.tribunes, 2);
}

TEST_F(ProgressStoreTest, CreationRunsBeforeTheOtherBehavioursOfItsScene)
{
    int launchesSeen = -1;
    int playerIndexSeen = -1;
    m_beforeStore = [&](engine::Scene& scene)
    {
        // Created before the store, so only the execution order can put the store's creation first.
        auto& menuFlow = scene.CreateGameObject("MenuFlow").AddComponent<Hook<0>>();
        // The hook is set after AddComponent has returned, so the test depends on Awake running
        // once the whole scene is built, when m_built is filled in as well.
        menuFlow.onAwake = [&]
        {
            launchesSeen = m_built->launches;
            playerIndexSeen = m_built->playerIndex;
            // Raises no doCh: the 0 replaces the first launch value of 1 and is written by the
            // request the creation has already made.
            m_built->game = 0;
        };
    };
    Open(k_menu);
    Frames();
    EXPECT_EQ(launchesSeen, 1);
    EXPECT_EQ(playerIndexSeen, 35);
    EXPECT_EQ(prefs().GetInt("Game", -1), 0) << "stored by the creation's own save request";
}

TEST_F(ProgressStoreTest, MoneyRequestsAndNegativeAmounts)
{
    struct Case
    {
        const char* name;
        int money;
        bool setMoney;
        bool doCh;
        int storedAfterOneFrame;
        int fieldAfterOneFrame;
        int storedAfterTwoFrames;
    };
    // The expected numbers follow from the order within a frame: a requested amount is stored
    // first, then the field is brought into 0 to 100000000, and a correction requests a store for
    // the next frame. With -5 and a request, frame one stores -5 and leaves the field at 0, and
    // frame two stores 0. Without the request, frame one leaves the stored 40 as it was.
    const Case cases[] = {
        {"money request stores the amount", 700, true, false, 700, 700, 700},
        {"save request alone leaves the stored money", 700, false, true, 40, 700, 40},
        {"both requests in one frame", 900, true, true, 900, 900, 900},
        {"negative amount is raised, then stored", -5, false, false, 40, 0, 0},
        {"negative amount with a request is stored, raised, then stored again", -5, true, false, -5, 0, 0},
        {"amount beyond the cap is lowered, then stored", 2147483000, false, false, 40, 100000000, 100000000},
    };
    AllPrefsScript& store = Open(k_menu);
    Frames();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Brings the field and the stored money back to 40, so that the cases start alike and an
        // amount that was not stored shows as 40.
        store.moneyCount = 40;
        store.setMoney = true;
        Frames();
        ASSERT_EQ(prefs().GetInt("MoneyCount"), 40);
        const int savesBefore = store.SaveCount();

        store.moneyCount = c.money;
        store.setMoney = c.setMoney;
        store.doCh = c.doCh;
        Frames();
        EXPECT_EQ(prefs().GetInt("MoneyCount"), c.storedAfterOneFrame);
        EXPECT_EQ(store.moneyCount, c.fieldAfterOneFrame);
        // The count follows doCh alone; storing money does not raise it.
        EXPECT_EQ(store.SaveCount(), savesBefore + (c.doCh ? 1 : 0));
        Frames();
        EXPECT_EQ(prefs().GetInt("MoneyCount"), c.storedAfterTwoFrames);
        EXPECT_FALSE(store.setMoney);
    }
}

// The checks sit in the constructor, so neither a world nor preferences are needed. A default
// Setup already carries usable defaults, and each case spoils one of them. The entry number in the
// message counts from 0.
TEST(AllPrefsScriptSetupTest, BadDefaultsStopWithAMessageNamingTheField)
{
    struct Case
    {
        std::function<void(game::ProgressDefaults&)> spoil;
        const char* named;
    };
    const Case cases[] = {
        {[](game::ProgressDefaults& d) { d.mainHeadCount = -1; }, "mainHeadCount"},
        {[](game::ProgressDefaults& d) { d.leagueCount = -6; }, "leagueCount"},
        {[](game::ProgressDefaults& d) { d.firstLaunch[2].key.clear(); }, "firstLaunch entry 2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.named);
        AllPrefsScript::Setup setup;
        c.spoil(setup.defaults);
        try
        {
            AllPrefsScript store(std::move(setup));
            ADD_FAILURE() << "accepted";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

// Sizes 4 and 3 differ from each other and from the 50 heads of the default setup, so swapped or
// ignored rosters would show. The results keep their 10 by 6.
TEST(AllPrefsScriptSetupTest, HeadArraysTakeTheRosterSizesOfTheContent)
{
    game::ContentDatabase content;
    content.roster.Players.resize(4);
    content.roster.Players_2.resize(3);
    AllPrefsScript::Setup setup;
    setup.defaults = game::ProgressDefaults::FromContent(content);
    AllPrefsScript store(std::move(setup));
    EXPECT_EQ(store.openedPlayers.size(), 4u);
    EXPECT_EQ(store.openedPlayers_2.size(), 3u);
    ASSERT_EQ(store.wonGames.size(), 10u);
    EXPECT_EQ(store.wonGames[9].size(), 6u);
}

// A bare world has no application to supply preferences. The -5 is a probe: a working store would
// raise it to 0 within the frame.
TEST(AllPrefsScriptMisuseTest, WithoutAPreferenceStoreItLogsHowToFixItAndStaysIdle)
{
    engine::ScopedLogCapture log;
    engine::World world;
    auto& store = world.CreateGameObject("AllPrefs").AddComponent<AllPrefsScript>();
    store.moneyCount = -5;
    world.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Setup::store"));
    EXPECT_FALSE(store.doCh);
    EXPECT_EQ(store.moneyCount, -5);
}

TEST(AllPrefsScriptMisuseTest, WithoutAVersionItLogsAndStillLoads)
{
    // The order of these locals matters, as destruction runs backwards: the world with its store
    // goes first, then the preferences the store points to, then the folder.
    testing_support::TempDir dir;
    engine::PreferenceStore prefs(dir.path() / "prefs.db");
    prefs.SetInt("PlayerIndex", 9);
    // Has to exist before the component, because the error is expected as soon as AddComponent
    // returns, without a frame.
    engine::ScopedLogCapture log;
    engine::World world;
    // With a version given, this data, which has none recorded, would count as a fresh install and
    // PlayerIndex would become 35. Without one the store deletes nothing and records no version,
    // but still loads the fields.
    AllPrefsScript::Setup setup;
    setup.store = &prefs;
    auto& store = world.CreateGameObject("AllPrefs").AddComponent<AllPrefsScript>(std::move(setup));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Setup::version"));
    EXPECT_FALSE(prefs.HasKey("Version"));
    EXPECT_EQ(store.playerIndex, 9) << "nothing was deleted";
}

} // namespace
