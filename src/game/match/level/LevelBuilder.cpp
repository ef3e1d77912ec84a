#include "game/match/level/LevelBuilder.h"

#include "engine/app/ArtTextures.h"
#include "engine/art/ArtRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallScript.h"
#include "game/match/ball/BallShoot.h"
#include "game/match/clock/Anim_VictoryText.h"
#include "game/match/clock/CongradulationsPanel.h"
#include "game/match/clock/MoneyWinScript.h"
#include "game/match/clock/PlusMoney.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelClockLinks.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/level/LevelPresentation.h"
#include "game/match/level/LevelView.h"
#include "game/match/level/Markers.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/ProgressDefaults.h"

#include <stdexcept>

namespace game
{

namespace
{

namespace art = engine::art;

constexpr engine::Color k_sky = engine::Color::Hex(0x8ccbf0);
// Drop shadows: just behind the heads and the ball, on the grass.
constexpr int k_shadowLayer = -4;
constexpr float k_shadowAspect = 0.18f; ///< the shadow's depth on the grass over its width

void AddShadow(engine::Scene& scene, engine::Rigidbody2D& body, float width, float groundY)
{
    engine::GameObject& object = scene.CreateGameObject(body.gameObject().Name() + "Shadow");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(
        engine::UploadArt(scene.world(), art::ShadowRequest{128, 32}));
    sprite.SetSize({width, k_shadowAspect * width});
    sprite.sortingLayer = k_shadowLayer;
    object.AddComponent<GroundShadow>(body, groundY);
}

/// The kick zone of a boot: the boot grown by the ball's radius all round, so that it holds a
/// ball the boot is about to meet.
engine::Vec2 KickZoneSize(const BodiesTuning& bodies)
{
    return {bodies.legLength + 2.0f * bodies.ballRadius, bodies.legWidth + 2.0f * bodies.ballRadius};
}

} // namespace

std::array<OpponentObjects, 2> BuildOpponents(engine::Scene& scene, const MatchTuning& tuning)
{
    const engine::Vec2 start = tuning.markers.enStartTr;
    return {BuildStandingOpponent(scene, tuning, 0, start),
            BuildStandingOpponent(scene, tuning, 1,
                                  start + engine::Vec2{PlayerMovement::k_secondOpponentOffsetX, 0.0f})};
}

LevelObjects BuildLevel(engine::Scene& scene)
{
    engine::World& world = scene.world();
    const auto* content = world.Service<ContentDatabase>();
    if (!content)
    {
        throw std::runtime_error("the level needs the game's content: load the ContentDatabase at start-up "
                                 "and register it with World::SetService before opening \"Level\"");
    }
    const MatchTuning& t = content->match;
    LevelObjects level;

    // The match to set up here: one asked for, or the stored one when no menu made a carrier.
    const std::optional<MatchStart> request = TakeMatchStartRequest(world);
    level.buffer = world.FindObjectOfType<Buffer>(true);
    const bool carrierIsNew = level.buffer == nullptr;
    if (carrierIsNew)
    {
        level.buffer = &scene.CreateGameObject("Buffer").AddComponent<Buffer>();
    }

    AllPrefsScript::Setup prefsSetup;
    prefsSetup.defaults = ProgressDefaults::FromContent(*content);
    level.prefs = &scene.CreateGameObject("AllPrefs").AddComponent<AllPrefsScript>(std::move(prefsSetup));
    level.hub = &scene.CreateGameObject("Scripts").AddComponent<Scripts>();
    if (request || carrierIsNew)
    {
        scene.CreateGameObject("LevelMatchSetup").AddComponent<LevelMatchSetup>(request);
    }

    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    level.camera = &cameraObject.AddComponent<engine::Camera>();
    level.camera->backgroundColor = k_sky;
    cameraObject.AddComponent<PitchView>(t.pitch);

    level.pitch = BuildPitch(scene, t.pitch);
    level.markers = &BuildMarkers(scene, t.markers);

    level.ball = BuildBall(scene, t, {t.markers.midTr.x, PlayerMovement::k_kickOffBallY});
    level.player = BuildPlayer(scene, t);
    AttachGoalMarkers(level.pitch, *level.player.playerGoalMarker, *level.player.enemyGoalMarker);
    level.opponents = BuildOpponents(scene, t);
    PlayerMovement& movement = *level.player.movement;
    movement.enHead = level.opponents[0].headCircle;

    level.ground = &BuildGroundTrigger(scene, t, *level.player.headCircle, *level.pitch.ground);
    level.ground->enemyColl = level.opponents[0].headCircle;
    level.ground->enemy1Coll = level.opponents[1].headCircle;
    level.ceiling = &BuildMaxHeight(scene, t, *level.player.headCircle);
    level.ceiling->enemyColl = level.opponents[0].headCircle;
    level.ceiling->enemy1Coll = level.opponents[1].headCircle;

    const BallScript& ball = *level.ball.ballScript;
    level.slowZones = BuildBallSlowZones(scene, t.ballSlow, ball);
    level.pushZones = BuildBarForceZones(scene, t.barForce1, ball);
    level.playerShoot = &BuildBallShoot(scene, *level.player.boot, true, KickZoneSize(t.bodies), ball);
    level.enemyShoot = &BuildBallShoot(scene, *level.opponents[0].boot, false, KickZoneSize(t.bodies), ball);

    level.hud = BuildHud(scene, t.timeManager, t.pitch);
    level.overlay = BuildOverlay(scene, level.hud);
    level.controls = BuildControls(scene);
    movement.goalImAnim = level.hud.goalBanner;
    movement.anim_PlusMoney = level.hud.moneyPopup;
    movement.text_Bank = level.hud.bankText;
    movement.text_Money = level.hud.moneyText;

    level.bodies = {level.player.body, level.player.legBody, level.opponents[0].body, level.opponents[1].body,
                    level.ball.ballScript->_rb};

    auto& links = scene.CreateGameObject("LevelInterfaceLinks").AddComponent<LevelInterfaceLinks>().links;
    links.SetHub(level.hub);
    links.mainCanvas = level.overlay.mainCanvas;
    links.controlsCanvas = level.controls.canvas;
    links.betweenPanel = level.overlay.betweenPanel;
    links.betweenText = level.overlay.betweenText;
    links.victoryText = level.overlay.victoryText;
    links.resultText = level.overlay.resultText;
    links.victoryAnimation = level.overlay.victoryAnimation;
    links.resultPanel = level.overlay.resultPanel;
    links.bodies = level.bodies;
    level.hud.clock->links = &links;
    level.hud.plusMoney->links = &links;
    level.overlay.victoryAnimation->links = &links;
    level.overlay.congratulations->links = &links;
    level.overlay.moneyWin->links = &links;
    level.clockLinks = &links;

    auto& presentation = scene.CreateGameObject("LevelPresentation").AddComponent<LevelPresentation>();
    for (std::size_t num = 0; num < level.opponents.size(); ++num)
    {
        const OpponentObjects& o = level.opponents[num];
        presentation.opponents[num] = {o.head, o.face, o.bootSprite, level.hud.enemyIcons[num]};
    }
    presentation.playerIcon = level.hud.playerIcon;
    presentation.backdrop = level.pitch.backdrop;
    presentation.leftActionIcon = level.controls.leftActionIcon;
    presentation.rightActionIcon = level.controls.rightActionIcon;
    presentation.overHeadButton =
        level.controls.buttons->overHead ? &level.controls.buttons->overHead->gameObject() : nullptr;
    presentation.controlImages = level.controls.images;
    level.presentation = &presentation;

    const float headWidth = 2.0f * t.bodies.headRadius;
    AddShadow(scene, *level.player.body, headWidth, t.pitch.groundTopY);
    for (const OpponentObjects& o : level.opponents)
    {
        AddShadow(scene, *o.body, headWidth, t.pitch.groundTopY);
    }
    AddShadow(scene, *level.ball.ballScript->_rb, 2.0f * t.bodies.ballRadius, t.pitch.groundTopY);

    // Until the level has its start panel, the match starts on its own.
    scene.CreateGameObject("LevelAutoStart").AddComponent<LevelAutoStart>();
    return level;
}

} // namespace game
