/*
 * Opens the level in the ways the game can reach it and checks the match that results. A start
 * request or the store fills the carrier, which outlives the level; the builder then links the
 * level's objects through one shared index, and play waits for the start press. Order matters in
 * most of these tests: the store is prepared before the level opens, and a changed preference
 * needs its flag and a frame before the store can show it. The last test reopens the level to
 * check that painted textures are used again.
 */
#include "LevelScene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/MatchSetupEnums.h"
#include "game/match/ads/UniversalFunctionsOld.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/ball/BallScript.h"
#include "game/match/ball/BallShoot.h"
#include "game/match/ball/BallSlow.h"
#include "game/match/ball/BallTouchScript.h"
#include "game/match/ball/BarForce1.h"
#include "game/match/camera/CameraSize.h"
#include "game/match/clock/Anim_VictoryText.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/MoneyWinScript.h"
#include "game/match/clock/PlusMoney.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/level/LevelPresentation.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Anim_StartPanel.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/practice/PracticeTexts.h"
#include "game/match/setup/Buffer.h"
#include "game/match/stadium/RainManager.h"
#include "game/match/stadium/SkyScript.h"
#include "game/match/stadium/StadiumChooseScript.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

// How the level comes up: the match it sets up, the carrier it keeps, the pieces it wires together.
namespace
{

using game::MatchStart;
using level_test::LevelScene;

// Main and Legend are the two kinds with a single opponent; every other value counts as two, and
// so would a value newly added to the enum.
bool TwoOpponents(game::EOpponentsNumAndAge n)
{
    return n != game::EOpponentsNumAndAge::Main && n != game::EOpponentsNumAndAge::Legend;
}

struct CareerCase
{
    int league;
    int game;
};

// GoogleTest finds this by its name and the argument's type, so it has to stay in the same
// namespace as CareerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CareerCase& c, std::ostream* os)
{
    *os << "league " << c.league << " game " << c.game;
}

class CareerStart : public LevelScene, public ::testing::WithParamInterface<CareerCase>
{
};

TEST_P(CareerStart, SetsUpTheLeaguesGameWithItsOpponents)
{
    const CareerCase c = GetParam();
    Open(MatchStart{MatchStart::Kind::Career, c.league, c.game});
    // The expected opponents come from the content itself, so changing a league's games does not
    // break the test.
    const game::CareerGame& expected = content().career.leagues[c.league].games[c.game];

    EXPECT_EQ(prefs().lg, c.league);
    EXPECT_EQ(prefs().game, c.game);
    EXPECT_EQ(prefs().isRandGame, 0);
    EXPECT_EQ(setup()._careerGames.size(), content().career.leagues[c.league].games.size());
    EXPECT_EQ(setup()._careerGame.oppsNumAndAge, expected.oppsNumAndAge);
    // The human plays the head the store has chosen (the first-launch head of a fresh profile).
    EXPECT_EQ(setup().plInd, prefs().playerIndex);
    EXPECT_GT(pm->maxSpeed, 0.0f) << "the human's skills came from the set-up";

    const bool two = TwoOpponents(expected.oppsNumAndAge);
    EXPECT_EQ(setup().is2Enemies, two);
    EXPECT_TRUE(Object("Enemy").ActiveSelf());
    // The second opponent exists even in a match with one, only switched off, so it is looked up
    // in a way that also finds inactive objects.
    engine::GameObject* second = FindAny("Enemy1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ActiveSelf(), two) << "the second opponent plays only in a match with two";
    // Each opponent is the computer's: the first in the hub, the second playing only with two.
    ASSERT_NE(hub->enAlg, nullptr);
    ASSERT_NE(hub->enAlg_1, nullptr);
    // Addresses are compared, not names: the hub must point to the very objects that stand in the
    // level.
    EXPECT_EQ(&hub->enAlg->gameObject(), &Object("Enemy"));
    EXPECT_EQ(&hub->enAlg_1->gameObject(), second);
    // The first opponent's face is the set-up's head; every head wears its country's boot.
    EXPECT_NE(hub->enAlg->enSpr->GetTexture(), nullptr);
    ASSERT_NE(hub->objLev, nullptr);
    for (const engine::SpriteRenderer* boot : {hub->objLev->plLegSprR, hub->objLev->enLegSprR})
    {
        ASSERT_NE(boot, nullptr);
        EXPECT_NE(boot->GetTexture(), nullptr);
    }
    ASSERT_NE(hub->objLev->enLegSprR_1, nullptr);
    EXPECT_NE(hub->objLev->enLegSprR_1->GetTexture(), nullptr) << "the second boot is worn even when benched";
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_canRestart), game::PrefKeys::k_leagueRestarts)
        << "a career game asked for by name starts its tournament as the league button does";
}

INSTANTIATE_TEST_SUITE_P(
    Leagues, CareerStart,
    ::testing::Values(CareerCase{0, 0}, CareerCase{1, 3}, CareerCase{2, 4}, CareerCase{5, 9}),
    [](const auto& info)
    { return "League" + std::to_string(info.param.league) + "Game" + std::to_string(info.param.game); });

TEST_F(LevelScene, RandomStartMarksARandomGameWithItsStadiumAndStands)
{
    Open(MatchStart{MatchStart::Kind::Random});
    EXPECT_EQ(prefs().isRandGame, 1);
    // Both ends count: stadiums run from 0 to 17 and stands from 1 to 5.
    EXPECT_GE(prefs().stadium, 0);
    EXPECT_LE(prefs().stadium, 17);
    EXPECT_GE(prefs().tribunes, 1);
    EXPECT_LE(prefs().tribunes, 5);
    EXPECT_GT(pm->maxSpeed, 0.0f);
    // A random game asked for directly is not the career's: the store keeps its career position.
    Frames(1);
    // The carrier says 1 and the store still 0, which shows that the two are kept apart for a
    // direct random game.
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_isRandGame), 0);
}

/// A profile whose menu left league 1, game 2 of its career.
void StoreCareerPosition(engine::PreferenceStore& store)
{
    store.SetInt(game::PrefKeys::k_league, 1);
    store.SetInt(game::PrefKeys::k_game, 2);
    store.SetInt(game::PrefKeys::k_isRandGame, 0);
}

// Two positions are followed side by side. The direct match starts at league 3, game 5 and moves
// to game 6 with the win, while the store has to stay at league 1, game 2 through the win, the
// save and the reload.
TEST_F(LevelScene, DirectCareerMatchKeepsItsGameThroughReloadsAndLeavesTheStoredPosition)
{
    onMenu = [this]
    {
        StoreCareerPosition(store());
    };
    Open(MatchStart{MatchStart::Kind::Career, 3, 5});
    EXPECT_EQ(prefs().lg, 3);
    EXPECT_EQ(prefs().game, 5);
    // A win moves the match's game on, as the clock does, and is saved.
    ++prefs().game;
    // A change to the preferences is written out only when this flag is set and a frame has run.
    // Without both, the unchanged store below would prove nothing.
    prefs().doCh = true;
    Frames(1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_league), 1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_game), 2);
    // The next game (or a restart) opens the level again and keeps playing the direct match.
    OpenLevel();
    // These are read again after the reload, so they show what the level made of the match when it
    // opened for the second time.
    EXPECT_EQ(prefs().lg, 3);
    EXPECT_EQ(prefs().game, 6);
    Frames(1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_game), 2);
    // Back in the menu the career is in the player's league; the menu itself starts that league
    // again from its first game, as every return to the menu does.
    OpenScene(scenes::k_menuName);
    Frames(1);
    auto* menuPrefs = world().FindObjectOfType<game::AllPrefsScript>(true);
    ASSERT_NE(menuPrefs, nullptr);
    EXPECT_EQ(menuPrefs->lg, 1);
    EXPECT_EQ(menuPrefs->game, 0);
    // The object that remembers the direct match has to be gone, or the next level opened from the
    // menu could take up league 3 again.
    EXPECT_EQ(world().FindObjectOfType<game::DirectMatchPosition>(true), nullptr);
}

TEST_F(LevelScene, StoredStartPlaysTheStoredCareerGameOnTheMenusCarrier)
{
    // As a bare --level: the menu made an empty carrier, the level fills it from the store.
    onMenu = [this]
    {
        StoreCareerPosition(store());
    };
    Open(MatchStart{MatchStart::Kind::Stored});
    EXPECT_EQ(prefs().lg, 1);
    EXPECT_EQ(prefs().game, 2);
    EXPECT_EQ(setup()._careerGame.oppsNumAndAge, content().career.leagues[1].games[2].oppsNumAndAge);
    EXPECT_GT(pm->maxSpeed, 0.0f) << "the human can run";
    EXPECT_GT(pm->jumpForce, 0.0f);
    // It is the career's own game: its progress is stored.
    ++prefs().game;
    prefs().doCh = true;
    Frames(1);
    // The counterpart of the direct match: here the same steps do move the store, from game 2 to
    // game 3.
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_game), 3);
}

TEST_F(LevelScene, LevelOpenedWithoutMenuMakesACarrierAndPlaysTheStoredCareerGame)
{
    // A profile whose menu left league 3, game 2 (a game with two opponents).
    OpenScene(scenes::k_menuName);
    Frames(1);
    store().SetInt(game::PrefKeys::k_league, 3);
    store().SetInt(game::PrefKeys::k_game, 2);
    store().SetInt(game::PrefKeys::k_isRandGame, 0);
    // The menu has made a carrier of its own. It is destroyed at once, not at the end of the
    // frame, so that the level opened next finds none and has to make one.
    if (game::Buffer* carrier = world().FindObjectOfType<game::Buffer>(true))
    {
        world().DestroyImmediate(carrier->gameObject());
    }
    OpenLevel();
    EXPECT_EQ(prefs().lg, 3);
    EXPECT_EQ(prefs().game, 2);
    EXPECT_EQ(setup()._careerGame.oppsNumAndAge, content().career.leagues[3].games[2].oppsNumAndAge);
    EXPECT_TRUE(setup().is2Enemies);
    EXPECT_GT(pm->maxSpeed, 0.0f);
}

// The menu is never opened, so nothing has written the first-launch choices to the store and the
// level has to fall back on them by itself.
TEST_F(LevelScene, LevelOnAStoreTheMenuNeverSetUpPlaysTheFirstLaunchHead)
{
    OpenLevel();
    EXPECT_EQ(setup().plInd, game::ContentDatabase::k_firstLaunchMainItem);
    EXPECT_GT(pm->maxSpeed, 0.0f) << "the human can run";
    EXPECT_GT(pm->jumpForce, 0.0f);
}

TEST_F(LevelScene, CarrierSurvivesTheReloadAndARequestIsUsedOnce)
{
    Open(MatchStart{MatchStart::Kind::Career, 1, 3});
    // Kept as an address for the comparison after the reload: an equal but newly made carrier
    // would fail it.
    game::Buffer* carrier = hub->buf;
    EXPECT_EQ(world().FindObjectOfType<game::MatchStartRequest>(true), nullptr);
    // As a continued tournament does: the store moves on, the level opens again without a request.
    prefs().game = 4;
    prefs().doCh = true;
    Frames(1);
    OpenLevel();
    EXPECT_EQ(hub->buf, carrier) << "one carrier for the whole run";
    EXPECT_EQ(prefs().game, 4) << "the level does not set the match up again";
    // The game number has moved on to 4, yet the carrier still holds the opponents of game 3,
    // because reopening alone does not choose a match.
    EXPECT_EQ(setup()._careerGame.oppsNumAndAge, content().career.leagues[1].games[3].oppsNumAndAge);
}

TEST_F(LevelScene, TheBuilderStopsALevelThatLacksALinkOfTheMatch)
{
    const game::LevelObjects built = OpenBuiltLevel();
    // The complete level is checked first, so that an error in the cases below can only come from
    // the link each one removes.
    EXPECT_NO_THROW(game::CheckLevelLinks(built)) << "the real level has every link";

    // `name` serves twice: it labels the case and is the text that the error message has to
    // contain.
    struct Case
    {
        const char* name;
        std::function<void(game::LevelObjects&)> drop;
    };
    const Case cases[] = {
        {"match clock",
         [](game::LevelObjects& l)
         {
             l.hud.clock = nullptr;
         }},
        {"score",
         [](game::LevelObjects& l)
         {
             l.hud.score = nullptr;
         }},
        {"second opponent",
         [](game::LevelObjects& l)
         {
             l.opponents[1].enemy = nullptr;
         }},
        {"level controller",
         [](game::LevelObjects& l)
         {
             l.levelInterface.level = nullptr;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case works on a fresh copy, so exactly one link is missing at a time. Only the
        // copy's pointer is cleared; the object in the level stays as it is.
        game::LevelObjects broken = built;
        c.drop(broken);
        try
        {
            game::CheckLevelLinks(broken);
            // Reached only when nothing was thrown. It records a failure without throwing, so the
            // handler below does not swallow it.
            ADD_FAILURE() << "no error for a level without its " << c.name;
        }
        catch (const std::logic_error& e)
        {
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("must make it"), std::string::npos) << e.what();
        }
    }
}

TEST_F(LevelScene, TheBuilderHandsEveryBehaviourTheFilledNamesIndex)
{
    const game::LevelObjects built = OpenBuiltLevel();
    game::Scripts* index = built.hub;
    ASSERT_NE(index, nullptr);
    // Each row pairs a behaviour with the index it was handed, so a failure names the one that was
    // left out. A behaviour that gains an `scr` link needs a row here, or nothing in this test
    // will notice when it is not wired.
    const struct
    {
        const char* name;
        const game::Scripts* handed;
    } users[] = {
        {"PlayerMovement", built.player.movement->scr},
        {"GroundTrigger1", built.ground->scr},
        {"Enemy 0", built.opponents[0].enemy->scr},
        {"Enemy 1", built.opponents[1].enemy->scr},
        {"JumpScript", built.opponents[0].jumpScript->scr},
        {"BallScript", built.ball.ballScript->scr},
        {"BallTouchScript", built.ball.touch->scr},
        {"BallSlow", built.slowZones.at(0)->scr},
        {"BarForce1", built.pushZones.at(0)->scr},
        {"BallShoot", built.playerShoot->scr},
        {"TimeManager", built.hud.clock->scr},
        {"PlusMoney", built.hud.plusMoney->scr},
        {"MoneyWinScript", built.overlay.moneyWin->scr},
        {"CongradulationsPanel", built.overlay.congratulations->scr},
        {"Anim_VictoryText", built.overlay.victoryAnimation->scr},
        {"Objects_Level", built.levelInterface.level->scr},
        {"GameManager", built.levelInterface.gameManager->scr},
        {"Anim_StartPanel", built.levelInterface.startPanelHooks->scr},
        {"PlayerButtons", built.controls.buttons->scr},
        {"CameraSize", built.camera.cameraSize->scr},
        {"LevelAudioScript", built.audio.script->scr},
        {"SkyScript", built.pitch.stadium.sky->scr},
        {"StadiumChooseScript", built.pitch.stadium.chooser->scr},
        {"RainManager", built.pitch.stadium.rain->scr},
        {"LevelMatchSetup", built.matchSetup->scr},
        {"Buffer", built.buffer->scr.Get()},
    };
    for (const auto& user : users)
    {
        // The same address is required, not just a filled one: a behaviour left with the index of
        // an earlier level fails as well.
        EXPECT_EQ(user.handed, index) << user.name;
    }
    EXPECT_EQ(index->pMov, built.player.movement);
    EXPECT_EQ(index->enAlg_1, built.opponents[1].enemy);
    EXPECT_EQ(index->bonObjMan, built.bonuses.manager);
    EXPECT_EQ(built.practice.finalCaption->practice, built.practice.practice);
    EXPECT_EQ(built.presentation->carrier, built.buffer);

    // An index entry left empty (a field added to Scripts without its line in WireLevel) stops the
    // build, naming the entry.
    game::TimeManager* clock = index->tM;
    // Unlike the copies in the test above, this clears the entry in the level's own index, because
    // `built` only points to it.
    index->tM = nullptr;
    try
    {
        game::CheckLevelLinks(built);
        ADD_FAILURE() << "no error for an index without its clock";
    }
    catch (const std::logic_error& e)
    {
        EXPECT_NE(std::string(e.what()).find("Scripts::tM"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("WireLevel"), std::string::npos) << e.what();
    }
    // Put back because the level is still alive and its behaviours read the same index until the
    // test is torn down.
    index->tM = clock;
}

TEST_F(LevelScene, KickOffUsesTheLevelsMarkers)
{
    Open();
    ASSERT_NE(hub->marks, nullptr);
    // Moved markers move the kick-off: the level reads its markers, not the authored positions.
    hub->marks->plStartTr->SetPosition({20.0f, StandingY()});
    // The markers are moved after the level has opened but before the kick-off has placed anything
    // for good; the 30 frames then give it time to put head and ball there.
    hub->marks->midTr->SetPosition({-30.0f, GroundTop()});
    Frames(30);
    EXPECT_NEAR(head().Position().x, 20.0f, 0.01f);
    EXPECT_NEAR(ball().Position().x, -30.0f, 0.01f);
    // The marker decides only where the ball stands along the pitch. Its height was set to the
    // ground above, yet the ball hangs at the fixed kick-off height.
    EXPECT_NEAR(ball().Position().y, game::PlayerMovement::k_kickOffBallY, 0.01f);
}

struct StartCase
{
    const char* name;
    bool space; ///< the start key instead of the play button
};

class MatchStartPress : public LevelScene, public ::testing::WithParamInterface<StartCase>
{
};

TEST_P(MatchStartPress, MatchWaitsOnTheStartPanelUntilThePlayerStartsIt)
{
    // Has to be set before Open, which would otherwise start the match by itself and leave no
    // start panel to test.
    waitForPlay = true;
    Open();
    Seconds(1.0);
    EXPECT_FALSE(pm->startGame);
    EXPECT_TRUE(Object("StartPanel").ActiveInHierarchy());
    // Taken after a second on the panel, then compared exactly half a second later and again after
    // the start, so the same value proves first that the clock waits and then that it runs.
    const float clockBefore = tm->time0;
    Seconds(0.5);
    EXPECT_EQ(tm->time0, clockBefore) << "the clock waits for the start";

    if (GetParam().space)
    {
        Tap(engine::Key::Space);
    }
    else
    {
        PressPlay();
        Frames(1);
    }
    EXPECT_TRUE(pm->startGame);
    EXPECT_EQ(world().time().TimeScale(), 1.0f);
    // Started does not mean free to play: right after the press the match runs but is still frozen
    // for the kick-off, so both flags are true together.
    EXPECT_TRUE(pm->freezeOnStart);
    EXPECT_EQ(world().Find("StartPanel"), nullptr) << "the start panel goes";
    // The clock runs from the start: it has left its first value.
    Seconds(1.5);
    EXPECT_LT(tm->time0, clockBefore);
}

INSTANTIATE_TEST_SUITE_P(Presses, MatchStartPress,
                         ::testing::Values(StartCase{"PlayButton", false}, StartCase{"SpaceKey", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(LevelScene, ALevelOpenedAgainShowsTheSkyAndWallPaintedAtTheFirstLoad)
{
    // Finds the first visible object whose name begins with `prefix` and that has a textured
    // sprite, and gives its name with its texture. If there is none, both parts are empty, which
    // the null checks on the first load catch.
    auto shown = [this](const std::string& prefix)
    {
        for (const auto& object : world().scenes().ActiveScene()->Objects())
        {
            if (object->Name().rfind(prefix, 0) == 0 && object->ActiveInHierarchy())
            {
                if (auto* sprite = object->GetComponent<engine::SpriteRenderer>();
                    sprite && sprite->GetTexture())
                {
                    return std::make_pair(object->Name(), sprite->GetTexture());
                }
            }
        }
        return std::make_pair(std::string(), engine::TextureHandle());
    };
    Open(MatchStart{MatchStart::Kind::Career, 1, 3});
    Frames(2);
    const auto sky = shown("Stadium_");
    const auto wall = shown("Wall");
    ASSERT_NE(sky.second, nullptr) << "a stadium's sky is shown";
    ASSERT_NE(wall.second, nullptr);
    // Counted after the first load is complete, so the difference at the end is what the menu and
    // the second load painted together.
    const int paints = app().artTextures().PaintCount();
    OpenScene(scenes::k_menuName);
    OpenLevel();
    Frames(2);
    // Name and texture are compared as a pair: the same stadium with a newly made texture would
    // fail just like a different stadium.
    EXPECT_EQ(shown("Stadium_"), sky) << "the same stadium, and its sky not painted again";
    EXPECT_EQ(shown("Wall"), wall);
    EXPECT_GT(app().artTextures().HitCount(), 0);
    // One more painting is allowed, because the weather may differ on the second load; if the sky
    // or the wall were painted again too, the count would go over.
    EXPECT_LE(app().artTextures().PaintCount(), paints + 1)
        << "at most the stands of another weather are new";
}
