/*
 * Builds the match scene in one pass and then links it. BuildLevel calls the part builders in
 * dependency order and gathers what they return in one LevelObjects record, so later steps can use
 * earlier results: the zones need the ball, the referee needs the clock, and the bonuses need
 * heads, pitch and menus. WireLevel then fills the shared Scripts index from that record and hands
 * it to the behaviours, and CheckLevelLinks throws if a required link is null. Wiring has to
 * follow the last builder, because an index entry is a plain copy of whatever pointer the record
 * holds at that moment.
 */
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
#include "engine/ui/Canvas.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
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
#include "game/match/level/GoalEvent.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/level/LevelPresentation.h"
#include "game/match/level/LevelUi.h"
#include "game/match/level/LevelView.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Anim_StartPanel.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/referee/StallReferee.h"
#include "game/match/setup/Buffer.h"
#include "game/match/stadium/RainManager.h"
#include "game/match/stadium/SkyScript.h"
#include "game/match/stadium/StadiumChooseScript.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/ProgressDefaults.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{

namespace art = engine::art;

constexpr engine::Color k_sky = engine::Color::Hex(0x8ccbf0);
// Drop shadows: just behind the heads and the ball, on the grass.
constexpr int k_shadowLayer = -4;
constexpr float k_shadowAspect = 0.18f; ///< the shadow's depth on the grass over its width

// The shadow is an object of its own and not a child of the body, so the body's rotation and scale
// do not reach it through the hierarchy. GroundShadow gets the body and the height of the grass
// instead.
void AddShadow(engine::Scene& scene, engine::Rigidbody2D& body, float width, float groundY)
{
    engine::GameObject& object = scene.CreateGameObject(body.gameObject().Name() + "Shadow");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(
        engine::UploadArt(scene.world(), art::ShadowRequest{128, 32}));
    // The depth follows from the width: a ball of radius 0.25 has a shadow 0.5 wide and 0.18 * 0.5
    // = 0.09 deep.
    sprite.SetSize({width, k_shadowAspect * width});
    sprite.sortingLayer = k_shadowLayer;
    object.AddComponent<GroundShadow>(body, groundY);
}

// The pause menu's panel and where the camera and sound settings sit on it (canvas units from its
// centre): under the control settings on the right, and between the menu's buttons and them.
constexpr const char* k_pausePanel = "Panel";
// Taken as centres, these points keep the two blocks apart: the camera strip covers x from 50 to
// 470 and the sound square x from -113 to -17, both between y 180 and 276. Check these ranges
// again when a size or position changes.
constexpr engine::Vec2 k_cameraSettingsAt{260.0f, 228.0f};
constexpr engine::Vec2 k_cameraSettingsSize{420.0f, 96.0f};
constexpr engine::Vec2 k_soundSettingAt{-65.0f, 228.0f};
constexpr engine::Vec2 k_soundSettingSize{96.0f, 96.0f};

/// The kick zone of a boot: the boot grown by the ball's radius all round, so that it holds a
/// ball the boot is about to meet.
engine::Vec2 KickZoneSize(const BodiesTuning& bodies)
{
    // The radius counts twice because it is added at both ends. A boot of 0.6 by 0.2 with a ball
    // of radius 0.25 gives a zone of 1.1 by 0.7. The zone's corners stay square, so it reaches
    // slightly further there than one radius.
    return {bodies.legLength + 2.0f * bodies.ballRadius, bodies.legWidth + 2.0f * bodies.ballRadius};
}

/// The camera's zoom and graphics buttons and the sound button in the pause menu's free corner
/// under the control settings.
void BuildPauseSettings(engine::Scene& scene, LevelObjects& level)
{
    engine::Transform* panel = level.levelInterface.pauseMenu
                                   ? level.levelInterface.pauseMenu->transform().Find(k_pausePanel)
                                   : nullptr;
    // These settings are extras: without a pause menu or its panel the button fields keep their
    // defaults, and CheckLevelLinks does not list them, so the level still starts.
    if (!panel)
    {
        return;
    }
    engine::GameObject& parent = panel->gameObject();
    using level_ui::k_centre;
    // The button builder takes the camera script by reference, so the strip is made only when
    // there is a script to pass. The sound button below follows the same rule.
    if (level.camera.cameraSize)
    {
        engine::GameObject& strip = level_ui::Node(scene, parent, "CameraSettings", k_centre,
                                                   k_cameraSettingsAt, k_cameraSettingsSize);
        level.cameraButtons = BuildCameraButtons(scene, strip, *level.camera.cameraSize);
    }
    if (level.audio.script)
    {
        engine::GameObject& square =
            level_ui::Node(scene, parent, "SoundSetting", k_centre, k_soundSettingAt, k_soundSettingSize);
        level.soundButton = &BuildSoundButton(scene, square, *level.audio.script);
    }
}

} // namespace

// The record is filled step by step and returned by value; its pointers lead to objects the scene
// owns, so they are good only while those objects live. A new part belongs after everything it
// reads from `level` and before WireLevel.
LevelObjects BuildLevel(engine::Scene& scene, const LevelBuildOptions& options)
{
    engine::World& world = scene.world();
    const auto* content = world.Service<ContentDatabase>();
    // Checked before any object is created, so a missing service leaves the scene as it was.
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
    // Noted before the carrier is created, since afterwards `level.buffer` is set in both cases
    // and no longer tells them apart.
    const bool carrierIsNew = level.buffer == nullptr;
    if (carrierIsNew)
    {
        level.buffer = &scene.CreateGameObject("Buffer").AddComponent<Buffer>();
    }

    AllPrefsScript::Setup prefsSetup;
    prefsSetup.defaults = ProgressDefaults::FromContent(*content);
    // The request is taken from the world once, and the same value goes to the progress store here
    // and to LevelMatchSetup below, so both work from the same match.
    prefsSetup.direct = DirectPositionFor(world, request);
    level.prefs = &scene.CreateGameObject("AllPrefs").AddComponent<AllPrefsScript>(std::move(prefsSetup));
    level.hub = &scene.CreateGameObject("Scripts").AddComponent<Scripts>();
    // The second argument is true when a match was asked for or the carrier was just made. With no
    // request and a carrier already there, as after a menu, it is false. LevelMatchSetup comes
    // after the carrier and the progress store, so both exist when it is created.
    level.matchSetup = &scene.CreateGameObject("LevelMatchSetup")
                            .AddComponent<LevelMatchSetup>(request, request || carrierIsNew);
    const LevelMatchSetup& matchSetup = *level.matchSetup;

    engine::GameObject& cameraRig = scene.CreateGameObject("Camera Rig");
    // The rig carries the height, and the camera hangs below it as a child.
    cameraRig.transform().SetPosition({0.0f, k_cameraRigY});
    engine::GameObject& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetParent(&cameraRig.transform(), false);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.backgroundColor = k_sky;
    CameraInputs cameraInputs;
    cameraInputs.camera = &camera;
    cameraInputs.aspect = options.aspect;
    level.camera = BuildCameraSize(scene, t, cameraInputs);

    level.pitch = BuildPitch(scene, t.pitch, &content->stadiums);
    level.markers = &BuildMarkers(scene, t.markers);

    // The ball starts at the centre marker's x. Its height is PlayerMovement's own kick-off
    // constant, so that number is kept in one place.
    level.ball = BuildBall(scene, t, {t.markers.midTr.x, PlayerMovement::k_kickOffBallY});
    level.player = BuildPlayer(scene, t);
    // BuildPitch makes the goals and BuildPlayer makes the markers, so they can be joined only
    // after both have run.
    AttachGoalMarkers(level.pitch, *level.player.playerGoalMarker, *level.player.enemyGoalMarker);
    PlayerMovement& movement = *level.player.movement;
    // The controller keeps the address of the set-up's value, so the LevelMatchSetup component
    // must live at least as long as the controller. The opponents below get the same address.
    movement.matchSetup = &matchSetup.Value();
    // Both detectors are built around the human's head circle, and the ground one also needs the
    // pitch's ground. They must exist before the loop below, which connects each opponent to them.
    level.ground = &BuildGroundTrigger(scene, t, *level.player.headCircle, *level.pitch.ground);
    level.ceiling = &BuildMaxHeight(scene, t, *level.player.headCircle);
    for (int num = 0; num < static_cast<int>(level.opponents.size()); ++num)
    {
        EnemyObjects& opponent = level.opponents[static_cast<std::size_t>(num)];
        // The hub passed here has not been filled yet: WireLevel sets its entries at the end.
        // While building, an opponent can be given the pointer but cannot find other parts through
        // it.
        opponent = BuildOpponent(scene, t, num, OpponentStartPosition(t, num), level.hub);
        ConnectOpponent(opponent, num, level.ground, level.ceiling, &movement);
        opponent.enemy->matchSetup = &matchSetup.Value();
    }

    const BallScript& ball = *level.ball.ballScript;
    level.slowZones = BuildBallSlowZones(scene, t.ballSlow, ball);
    level.pushZones = BuildBarForceZones(scene, t.barForce1, ball);
    // The flag tells the human's zone (true) from the opponent's (false). Only the first opponent
    // gets a kick zone here; LevelObjects has no field for one of the second.
    level.playerShoot = &BuildBallShoot(scene, *level.player.boot, true, KickZoneSize(t.bodies), ball);
    level.enemyShoot = &BuildBallShoot(scene, *level.opponents[0].boot, false, KickZoneSize(t.bodies), ball);

    level.audio = BuildLevelAudio(scene, t);

    level.hud = BuildHud(scene, t.timeManager, t.pitch);
    level.overlay = BuildOverlay(scene, level.hud);
    level.controls = BuildControls(scene);
    // The controller was made before the HUD, so its references to the goal banner and the money
    // display are filled in now. ConnectGoalEvent follows once they are set.
    movement.goalImAnim = level.hud.goalBanner;
    movement.anim_PlusMoney = level.hud.moneyPopup;
    movement.plusMoney = level.hud.plusMoney;
    movement.text_Bank = level.hud.bankText;
    movement.text_Money = level.hud.moneyText;
    ConnectGoalEvent(movement, level.hub);
    // The referee is created this late because it needs the clock and the drop text from the HUD
    // as well as the ball and all three heads.
    StallReferee::Links refereeLinks;
    refereeLinks.player = &movement;
    refereeLinks.clock = level.hud.clock;
    refereeLinks.ball = level.ball.ballScript->_rb;
    refereeLinks.head = level.player.body;
    refereeLinks.opponentHead = level.opponents[0].body;
    refereeLinks.secondOpponentHead = level.opponents[1].body;
    refereeLinks.dropText = level.hud.dropBallText;
    refereeLinks.headRadius = t.bodies.headRadius;
    refereeLinks.ballRadius = t.bodies.ballRadius;
    level.referee =
        &scene.CreateGameObject("StallReferee").AddComponent<StallReferee>(t.referee, refereeLinks);

    // Seven entries in the end: head and leg of the human, head and leg of each of the two
    // opponents, then the ball. The list must be complete before BuildLevelInterface receives it
    // through `inputs.bodies`.
    level.bodies = {level.player.body, level.player.legBody};
    for (const EnemyObjects& o : level.opponents)
    {
        level.bodies.push_back(o.body);
        level.bodies.push_back(o.legBody);
    }
    level.bodies.push_back(level.ball.ballScript->_rb);

    LevelInterfaceInputs inputs;
    inputs.controlsCanvas = level.controls.canvas;
    inputs.playerButtons = level.controls.buttons;
    inputs.playerBoot = level.player.bootSprite;
    inputs.enemyBoot = level.opponents[0].bootSprite;
    inputs.enemyBoot1 = level.opponents[1].bootSprite;
    inputs.bodies = level.bodies;
    inputs.victoryText = level.overlay.victoryAnimation;
    inputs.victoryLabel = level.overlay.victoryText;
    inputs.clock = level.hud.clock;
    inputs.mainCanvas = level.overlay.mainCanvas;
    level.levelInterface = BuildLevelInterface(scene, inputs);
    const LevelInterface& ui = level.levelInterface;
    // The victory text and the final score show with the result menu, above its panel.
    level.overlay.resultHeader->transform().SetParent(&ui.resultMenu->transform(), false);
    // Needs the pause menu just built, along with the camera script and the audio script stored in
    // the record earlier.
    BuildPauseSettings(scene, level);

    // After the heads, whose sizes and speeds the bonus manager saves.
    BonusInputs bonusInputs;
    // These are addresses of fields inside the local `level`, which is returned by value, so they
    // are meant for use during the BuildBonuses call and not after BuildLevel has returned.
    bonusInputs.player = &level.player;
    bonusInputs.enemy = &level.opponents[0];
    bonusInputs.enemy1 = &level.opponents[1];
    bonusInputs.ball = &level.ball;
    bonusInputs.pitch = &level.pitch;
    bonusInputs.clock = level.hud.clock;
    bonusInputs.audio = level.audio.script;
    bonusInputs.progress = level.prefs;
    bonusInputs.flow = ui.gameManager;
    bonusInputs.level = ui.level;
    bonusInputs.controlsCanvas = &level.controls.canvas->gameObject();
    // Both zone types are handled as plain Behaviours, since only their transforms are passed on:
    // the slow zones first, then the push zones.
    for (engine::Behaviour* zone : level.slowZones)
    {
        bonusInputs.goalZones.push_back(&zone->transform());
    }
    for (engine::Behaviour* zone : level.pushZones)
    {
        bonusInputs.goalZones.push_back(&zone->transform());
    }
    level.bonuses = BuildBonuses(scene, t, bonusInputs);

    level.practice = BuildPractice(scene, level.overlay.mainCanvas->gameObject(), t.practice, false);

    // Only the icons are set here; the presentation's `carrier` is filled by WireLevel.
    auto& presentation = scene.CreateGameObject("LevelPresentation").AddComponent<LevelPresentation>();
    presentation.playerIcon = level.hud.playerIcon;
    presentation.enemyIcons = level.hud.enemyIcons;
    level.presentation = &presentation;

    // The width is the head's diameter from the tuning, shared by the human and both opponents: a
    // radius of 0.5 gives a shadow 1.0 wide and 0.18 deep.
    const float headWidth = 2.0f * t.bodies.headRadius;
    AddShadow(scene, *level.player.body, headWidth, t.pitch.groundTopY);
    for (const EnemyObjects& o : level.opponents)
    {
        AddShadow(scene, *o.body, headWidth, t.pitch.groundTopY);
    }
    AddShadow(scene, *level.ball.ballScript->_rb, 2.0f * t.bodies.ballRadius, t.pitch.groundTopY);
    // Wiring comes first because the check also reads the index that WireLevel fills. A builder
    // called below this line would leave its part out of the index.
    WireLevel(level);
    CheckLevelLinks(level);
    return level;
}

namespace
{
// Works for any type with a `scr` member that takes the hub, so the behaviours need no common base
// for it; a type without one fails to compile. A null behaviour is skipped here, and
// CheckLevelLinks reports it if the level requires it.
template <class T> void HandHub(T* behaviour, Scripts* hub)
{
    if (behaviour)
    {
        behaviour->scr = hub;
    }
}
} // namespace

// Works in two halves: first the index entries are copied from the record, nulls included, then
// the hub pointer is handed out. It creates nothing, so a repeated call simply overwrites the
// entries with what the record holds by then.
void WireLevel(LevelObjects& level)
{
    Scripts* hub = level.hub;
    // Returning quietly hides nothing in BuildLevel, because the hub is the first entry
    // CheckLevelLinks tests.
    if (!hub)
    {
        return;
    }
    Scripts& index = *hub;
    index.alPrScr = level.prefs;
    index.univFunc = level.levelInterface.universalFunctions;
    index.gM = level.levelInterface.gameManager;
    index.buf = level.buffer;
    index.pMov = level.player.movement;
    index.grTr = level.ground;
    index.tM = level.hud.clock;
    index.scoreScr = level.hud.score;
    index.goalPanScr = level.hud.goalPanel;
    index.monWin = level.overlay.moneyWin;
    index.congrPan = level.overlay.congratulations;
    index.fwScr = level.hud.fireworks;
    index.marks = level.markers;
    index.ballScr = level.ball.ballScript;
    index.ballTScr = level.ball.touch;
    index.objLev = level.levelInterface.level;
    // The first opponent is `enAlg` and the second `enAlg_1`. There is only one jump entry,
    // `jScr`, and it refers to the first opponent's sensor.
    index.enAlg = level.opponents[0].enemy;
    index.enAlg_1 = level.opponents[1].enemy;
    index.jScr = level.opponents[0].jumpScript;
    index.camSize = level.camera.cameraSize;
    index.levAudScr = level.audio.script;
    index.practScr = level.practice.practice;
    index.rainMan = level.pitch.stadium.rain;
    index.stChScr = level.pitch.stadium.chooser;
    index.skyScr = level.pitch.stadium.sky;
    index.bonObjMan = level.bonuses.manager;
    index.timFr = level.bonuses.timeFreeze;
    index.molnia = level.bonuses.lightning;
    index.plShield = level.bonuses.playerShield;
    index.enShield = level.bonuses.enemyShield;

    // The carrier can come from before this level was opened, so it has to be pointed at this
    // level's hub each time a level is built.
    if (level.buffer)
    {
        level.buffer->scr = hub;
    }
    HandHub(level.matchSetup, hub);
    HandHub(level.camera.cameraSize, hub);
    HandHub(level.player.movement, hub);
    HandHub(level.ground, hub);
    HandHub(level.controls.buttons, hub);
    // Both jump scripts get the hub, although only the first one has an entry in the index.
    for (const EnemyObjects& opponent : level.opponents)
    {
        HandHub(opponent.enemy, hub);
        HandHub(opponent.jumpScript, hub);
    }
    HandHub(level.ball.ballScript, hub);
    HandHub(level.ball.touch, hub);
    for (BallSlow* zone : level.slowZones)
    {
        HandHub(zone, hub);
    }
    for (BarForce1* zone : level.pushZones)
    {
        HandHub(zone, hub);
    }
    // Getting the hub and being listed in it are separate: the kick zones, the goal money, the
    // victory text and the start panel can look others up but have no entry of their own.
    HandHub(level.playerShoot, hub);
    HandHub(level.enemyShoot, hub);
    HandHub(level.hud.clock, hub);
    HandHub(level.hud.plusMoney, hub);
    HandHub(level.overlay.victoryAnimation, hub);
    HandHub(level.overlay.congratulations, hub);
    HandHub(level.overlay.moneyWin, hub);
    HandHub(level.levelInterface.level, hub);
    HandHub(level.levelInterface.gameManager, hub);
    HandHub(level.levelInterface.universalFunctions, hub);
    HandHub(level.levelInterface.startPanelHooks, hub);
    HandHub(level.audio.script, hub);
    HandHub(level.pitch.stadium.sky, hub);
    HandHub(level.pitch.stadium.chooser, hub);
    HandHub(level.pitch.stadium.rain, hub);
    // The presentation takes the carrier directly and is not given the hub.
    if (level.presentation)
    {
        level.presentation->carrier = level.buffer;
    }
}

// Tests the parts first and the index second. A part that was never built also leaves its index
// entry null, so this order names the builder at fault and not WireLevel.
void CheckLevelLinks(const LevelObjects& level)
{
    // The parts have unrelated types, so each pointer is held as `const void*`; it is only
    // compared with null and never used to reach the object.
    struct Link
    {
        const void* object;
        const char* what;
        const char* madeBy;
    };
    // With no score, for example, the message reads "the level lacks its score (Score), which the
    // match's behaviours reach each other through; BuildHud must make it (see LevelObjects)".
    const auto fail = [](const char* what, const std::string& fix)
    {
        throw std::logic_error(std::string("the level lacks its ") + what +
                               ", which the match's behaviours reach each other through; " + fix);
    };
    const LevelInterface& ui = level.levelInterface;
    const StadiumObjects& stadium = level.pitch.stadium;
    // The hub stands first, so it is known to be there before the index is dereferenced further
    // down. The ceiling, the slow and push zones and the pause menu's buttons are not in this
    // table, so their absence does not stop the level.
    const Link parts[] = {
        {level.hub, "names index (Scripts)", "BuildLevel"},
        {level.prefs, "progress store (AllPrefsScript)", "BuildLevel"},
        {level.buffer, "match-setup carrier (Buffer)", "BuildLevel"},
        {level.matchSetup, "match set-up (LevelMatchSetup)", "BuildLevel"},
        {level.markers, "markers (Markers)", "BuildMarkers"},
        {level.camera.cameraSize, "following camera (CameraSize)", "BuildCameraSize"},
        {stadium.chooser, "stadium chooser (StadiumChooseScript)", "BuildPitch"},
        {stadium.sky, "sky (SkyScript)", "BuildPitch"},
        {stadium.rain, "rain (RainManager)", "BuildPitch"},
        {level.player.movement, "human's controller (PlayerMovement)", "BuildPlayer"},
        {level.opponents[0].enemy, "first opponent (Enemy)", "BuildOpponent"},
        {level.opponents[1].enemy, "second opponent (Enemy)", "BuildOpponent"},
        {level.opponents[0].jumpScript, "opponents' jump sensor (JumpScript)", "BuildOpponent"},
        {level.ground, "ground detector (GroundTrigger1)", "BuildGroundTrigger"},
        {level.ball.ballScript, "ball (BallScript)", "BuildBall"},
        {level.ball.touch, "ball's touch detection (BallTouchScript)", "BuildBall"},
        {level.playerShoot, "human's kick zone (BallShoot)", "BuildBallShoot"},
        {level.enemyShoot, "first opponent's kick zone (BallShoot)", "BuildBallShoot"},
        {level.hud.score, "score (Score)", "BuildHud"},
        {level.hud.clock, "match clock (TimeManager)", "BuildHud"},
        {level.hud.plusMoney, "goal money (PlusMoney)", "BuildHud"},
        {level.hud.goalPanel, "goal presentation (GoalPanelScript)", "BuildHud"},
        {level.hud.fireworks, "fireworks (FireworkScript)", "BuildHud"},
        {level.overlay.victoryAnimation, "victory text (Anim_VictoryText)", "BuildOverlay"},
        {level.overlay.congratulations, "congratulations panel (CongradulationsPanel)", "BuildOverlay"},
        {level.overlay.moneyWin, "money won panel (MoneyWinScript)", "BuildOverlay"},
        {ui.level, "level controller (Objects_Level)", "BuildLevelInterface"},
        {ui.gameManager, "menu flow controller (GameManager)", "BuildLevelInterface"},
        {ui.universalFunctions, "ad hooks (UniversalFunctionsOld)", "BuildLevelInterface"},
        {ui.startPanelHooks, "start panel (Anim_StartPanel)", "BuildLevelInterface"},
        {level.controls.buttons, "on-screen buttons (PlayerButtons)", "BuildControls"},
        {level.audio.script, "level audio (LevelAudioScript)", "BuildLevelAudio"},
        {level.practice.practice, "practice (Practice)", "BuildPractice"},
        {level.bonuses.manager, "bonus manager (BonusObjManager)", "BuildBonuses"},
        {level.bonuses.timeFreeze, "slow motion (TimeFreeze)", "BuildBonuses"},
        {level.bonuses.lightning, "bolt (LighteningScript)", "BuildBonuses"},
        {level.bonuses.playerShield, "human's shield (Anim_Shield)", "BuildBonuses"},
        {level.bonuses.enemyShield, "opponent's shield (Anim_Shield)", "BuildBonuses"},
        {level.presentation, "heads' icons (LevelPresentation)", "BuildLevel"},
        {level.referee, "stall referee (StallReferee)", "BuildLevel"},
    };
    // Stops at the first gap, so with several parts missing the table's order decides which one is
    // named.
    for (const Link& link : parts)
    {
        if (!link.object)
        {
            fail(link.what, std::string(link.madeBy) + " must make it (see LevelObjects)");
        }
    }

    // Every name of the index filled: a field added to Scripts needs its line in WireLevel.
    const Scripts& index = *level.hub;
    // Kept by hand in step with WireLevel: an index field without a row here is not checked. The
    // third column is empty because WireLevel fills all these entries.
    const Link names[] = {
        {index.alPrScr, "alPrScr", ""},
        {index.univFunc, "univFunc", ""},
        {index.gM, "gM", ""},
        {index.buf, "buf", ""},
        {index.pMov, "pMov", ""},
        {index.grTr, "grTr", ""},
        {index.tM, "tM", ""},
        {index.scoreScr, "scoreScr", ""},
        {index.goalPanScr, "goalPanScr", ""},
        {index.monWin, "monWin", ""},
        {index.congrPan, "congrPan", ""},
        {index.fwScr, "fwScr", ""},
        {index.marks, "marks", ""},
        {index.ballScr, "ballScr", ""},
        {index.ballTScr, "ballTScr", ""},
        {index.objLev, "objLev", ""},
        {index.enAlg, "enAlg", ""},
        {index.enAlg_1, "enAlg_1", ""},
        {index.jScr, "jScr", ""},
        {index.camSize, "camSize", ""},
        {index.levAudScr, "levAudScr", ""},
        {index.practScr, "practScr", ""},
        {index.rainMan, "rainMan", ""},
        {index.stChScr, "stChScr", ""},
        {index.skyScr, "skyScr", ""},
        {index.molnia, "molnia", ""},
        {index.timFr, "timFr", ""},
        {index.bonObjMan, "bonObjMan", ""},
        {index.plShield, "plShield", ""},
        {index.enShield, "enShield", ""},
    };
    for (const Link& name : names)
    {
        if (!name.object)
        {
            // All the parts passed the first table, so a null here points to the wiring itself.
            // The joined text is a temporary that lasts until the call ends, and `fail` copies it
            // into the exception before that.
            fail((std::string("names index entry Scripts::") + name.what).c_str(),
                 "WireLevel must fill it from LevelObjects");
        }
    }
}

} // namespace game
