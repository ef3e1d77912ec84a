#include "LevelScene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/MatchSetupEnums.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/Enemy.h"

#include <ostream>

// How the level comes up: the match it sets up, the carrier it keeps, the pieces it wires together.
namespace
{

using game::MatchStart;
using level_test::LevelScene;

bool TwoOpponents(game::EOpponentsNumAndAge n)
{
    return n != game::EOpponentsNumAndAge::Main && n != game::EOpponentsNumAndAge::Legend;
}

struct CareerCase
{
    int league;
    int game;
};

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
    engine::GameObject* second = FindAny("Enemy1");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->ActiveSelf(), two) << "the second opponent plays only in a match with two";
    // Each opponent is the computer's: the first in the hub, the second playing only with two.
    ASSERT_NE(hub->enAlg, nullptr);
    ASSERT_NE(hub->enAlg_1, nullptr);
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
    EXPECT_GE(prefs().stadium, 0);
    EXPECT_LE(prefs().stadium, 17);
    EXPECT_GE(prefs().tribunes, 1);
    EXPECT_LE(prefs().tribunes, 5);
    EXPECT_GT(pm->maxSpeed, 0.0f);
    // Kept for the next opening of the menu or the level.
    Frames(1);
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_isRandGame), 1);
}

TEST_F(LevelScene, LevelOpenedWithoutMenuMakesACarrierAndPlaysTheStoredCareerGame)
{
    // A profile whose menu left league 3, game 2 (a game with two opponents).
    OpenScene(scenes::k_menuName);
    Frames(1);
    store().SetInt(game::PrefKeys::k_league, 3);
    store().SetInt(game::PrefKeys::k_game, 2);
    store().SetInt(game::PrefKeys::k_isRandGame, 0);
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
    game::Buffer* carrier = hub->buf;
    EXPECT_EQ(world().FindObjectOfType<game::MatchStartRequest>(true), nullptr);
    // As a continued tournament does: the store moves on, the level opens again without a request.
    prefs().game = 4;
    prefs().doCh = true;
    Frames(1);
    OpenLevel();
    EXPECT_EQ(hub->buf, carrier) << "one carrier for the whole run";
    EXPECT_EQ(prefs().game, 4) << "the level does not set the match up again";
    EXPECT_EQ(setup()._careerGame.oppsNumAndAge, content().career.leagues[1].games[3].oppsNumAndAge);
}

TEST_F(LevelScene, KickOffUsesTheLevelsMarkers)
{
    Open();
    ASSERT_NE(hub->marks, nullptr);
    // Moved markers move the kick-off: the level reads its markers, not the authored positions.
    hub->marks->plStartTr->SetPosition({20.0f, StandingY()});
    hub->marks->midTr->SetPosition({-30.0f, GroundTop()});
    Frames(30);
    EXPECT_NEAR(head().Position().x, 20.0f, 0.01f);
    EXPECT_NEAR(ball().Position().x, -30.0f, 0.01f);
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
    waitForPlay = true;
    Open();
    Seconds(1.0);
    EXPECT_FALSE(pm->startGame);
    EXPECT_TRUE(Object("StartPanel").ActiveInHierarchy());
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
    const int paints = app().artTextures().PaintCount();
    OpenScene(scenes::k_menuName);
    OpenLevel();
    Frames(2);
    EXPECT_EQ(shown("Stadium_"), sky) << "the same stadium, and its sky not painted again";
    EXPECT_EQ(shown("Wall"), wall);
    EXPECT_GT(app().artTextures().HitCount(), 0);
    EXPECT_LE(app().artTextures().PaintCount(), paints + 1)
        << "at most the stands of another weather are new";
}
