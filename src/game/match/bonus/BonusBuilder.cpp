/*
 * Assembles a level's bonuses and slow motion in one pass: it checks the inputs, creates the scene
 * objects and wires the components together. The order of the steps follows from the pointers they
 * pass on. The pickups' transforms and pulses go into the manager, the manager then goes into the
 * BonusObject components and the probe, and the finished button, text and pictures go into
 * TimeFreeze. One shared LevelBonusLinks gives the manager and the probe their access to the rest
 * of the match. The returned BonusObjects holds plain pointers into the scene.
 */
#include "game/match/bonus/BonusBuilder.h"

#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "engine/art/ArtRequest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TexturedLineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/ball/BallScript.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusObject.h"
#include "game/match/bonus/BonusSearch.h"
#include "game/match/bonus/BonusZone.h"
#include "game/match/bonus/LevelBonusLinks.h"
#include "game/match/level/LevelPitch.h"
#include "game/match/level/LevelUi.h"
#include "game/match/levelcontrol/ControlPictures.h"
#include "game/match/opponent/OpponentBuilder.h"
#include "game/match/player/PlayerBuilder.h"
#include "game/match/timefreeze/Anim_Shield.h"
#include "game/match/timefreeze/LighteningScript.h"
#include "game/match/timefreeze/TimeFreeze.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{

namespace art = engine::art;

// World sizes (m) and drawing order of the pieces.
constexpr float k_pickupSize = 3.4f;
// A radius, whereas k_pickupSize is an edge length: 1.5 against the picture's half edge of 1.7, so
// a ball has to reach about 0.2 m into the picture's side before it touches the trigger.
constexpr float k_pickupTrigger = 1.5f;
constexpr int k_pickupPicturePx = 128;
constexpr int k_pickupOrder = -2; ///< behind the heads and the ball, in their layer
// Wider than a picture (3.4) and than two trigger radii (3.0), so neighbours in the parking row do
// not overlap.
constexpr float k_parkingStep = 4.0f;
constexpr float k_shieldOverHead = 2.7f; ///< the bubble's diameter in head radii
constexpr int k_effectOrder = 40;
constexpr float k_boltWidth = 1.6f;
constexpr float k_boltSkyY = 40.0f;
/// Keep-off margin (m) round each goal: reaches beyond the goal line and over the crossbar.
constexpr float k_goalMargin = 6.0f;

// The slow-motion button under the pause button at the top right (canvas units).
constexpr float k_buttonEdge = 88.0f;
constexpr float k_buttonMargin = 24.0f;
constexpr float k_buttonGap = 20.0f;
constexpr engine::Color k_slowFace = engine::Color::Hex(0x6a5cff);
constexpr engine::Color k_slowFaceOn = engine::Color::Hex(0xffc83a);
/// The cool veil over the game while slow motion is on.
constexpr engine::Color k_slowTint = engine::Color::Hex(0x3a6cff, 0.16f);

// Turns a null input into an exception that names it, for example "BuildBonuses needs the ball
// (ball) in BonusInputs", and otherwise returns a reference, so the code after it needs no null
// checks of its own.
template <class T> const T& Require(const T* link, const char* name)
{
    if (!link)
    {
        throw std::invalid_argument(std::string("BuildBonuses needs ") + name + " in BonusInputs");
    }
    return *link;
}

engine::TextureHandle Texture(engine::Scene& scene, const art::ArtRequest& request)
{
    return engine::UploadArt(scene.world(), request);
}

// Makes a sprite object as a child of `head`, drawn at k_effectOrder. The caller gets the sprite
// back and can reach its object through it, which is how the shield animation is added to the same
// object later.
engine::SpriteRenderer& Overlay(engine::Scene& scene, engine::GameObject& head, const char* name,
                                engine::TextureHandle texture, engine::Vec2 size)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetParent(&head.transform(), false);
    auto& sprite = object.AddComponent<engine::SpriteRenderer>(std::move(texture));
    sprite.SetSize(size);
    sprite.orderInLayer = k_effectOrder;
    return sprite;
}

// Makes one trigger box on the zone layer and records it twice: its collider goes into `zones`,
// which the probe receives, and its BonusZone into `built.zones` for the caller. Leaving out the
// first list would hide the zone from the probe.
void KeepOffZone(engine::Scene& scene, BonusObjects& built, std::vector<const engine::Collider2D*>& zones,
                 const char* name, engine::Vec2 centre, engine::Vec2 size)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.SetLayer(k_bonusZoneLayer);
    object.transform().SetPosition(centre);
    auto& box = object.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    zones.push_back(&box);
    built.zones.push_back(&object.AddComponent<BonusZone>());
}

// A binding that is already there wins, so building another level in the same World does not
// overwrite a changed key. A World without Input is left alone.
void BindSlowMotionKey(engine::World& world)
{
    auto* input = world.Service<engine::Input>();
    if (input && !input->Bindings(k_slowMotionButton))
    {
        input->SetBindings(k_slowMotionButton, {engine::InputBinding::Of(engine::Key::Q)});
    }
}

} // namespace

// The input and physics checks come before the first object is created, so a missing input throws
// while the scene is still untouched. The checks stop at the top level: the members read from the
// given structs, such as both heads, the goals' roots and ball.ballScript, must already be filled
// in.
BonusObjects BuildBonuses(engine::Scene& scene, const MatchTuning& tuning, const BonusInputs& in)
{
    engine::World& world = scene.world();
    const PlayerObjects& player = Require(in.player, "the human's head (player)");
    const EnemyObjects& enemy = Require(in.enemy, "the first opponent (enemy)");
    const BallObjects& ball = Require(in.ball, "the ball (ball)");
    const PitchObjects& pitch = Require(in.pitch, "the pitch (pitch)");
    // From here on the calls just check for null and drop the reference; these pointers are read
    // from `in` again further down.
    Require(in.clock, "the clock (clock)");
    Require(in.audio, "the level audio (audio)");
    Require(in.progress, "the progress store (progress)");
    Require(in.flow, "the menu flow controller (flow)");
    Require(in.level, "the level controller (level)");
    Require(in.controlsCanvas, "the controls canvas (controlsCanvas)");
    auto* physics = world.Service<engine::PhysicsWorld>();
    if (!physics)
    {
        throw std::invalid_argument("BuildBonuses needs the World's PhysicsWorld service");
    }
    // The keep-off zones only answer the probe's rays: no contacts, so no trigger calls every step.
    for (int layer = 0; layer < engine::physics_tuning::k_layerCount; ++layer)
    {
        physics->SetLayerCollision(k_bonusZoneLayer, layer, false);
    }
    const BonusObjManagerTuning& t = tuning.bonusObjManager;
    const float headRadius = tuning.bodies.headRadius;
    BonusObjects built;

    LevelBonusLinks::Parts parts;
    parts.physics = physics;
    parts.player = player.movement;
    parts.playerHead = {player.body, player.headCircle, player.legBody, player.legJoint};
    parts.enemy = enemy.enemy;
    parts.enemyHead = {enemy.body, enemy.headCircle, enemy.legBody, enemy.legJoint};
    // The second opponent is optional, so null is passed on here instead of being refused.
    parts.enemy1 = in.enemy1 ? in.enemy1->enemy : nullptr;
    parts.jumpScript = enemy.jumpScript;
    parts.ball = ball.ballScript;
    parts.trail = ball.trail;
    parts.clock = in.clock;
    parts.audio = in.audio;
    parts.progress = in.progress;
    // Shared ownership, because the manager and the probe both keep these links and neither has to
    // outlive the other.
    auto links = std::make_shared<LevelBonusLinks>(parts);

    // The struck pictures and the shield bubbles ride on the heads and scale with them.
    const engine::Vec2 faceSize{2.0f * headRadius, 2.0f * headRadius};
    // One texture serves both heads; Overlay takes its handle by value, so moving it there leaves
    // this one usable for the second call.
    const engine::TextureHandle strike = Texture(scene, art::LightningRequest{96, 96, 7});
    built.playerStruck = &Overlay(scene, *player.head, "PlayerMolnia", strike, faceSize);
    built.enemyStruck = &Overlay(scene, *enemy.head, "EnemyMolnia", strike, faceSize);
    const engine::TextureHandle bubble = Texture(scene, art::ShieldBubbleRequest{160});
    // 2.7 radii across against the head's 2, so the bubble stands 0.35 of a radius clear of the
    // head on each side.
    const engine::Vec2 bubbleSize{k_shieldOverHead * headRadius, k_shieldOverHead * headRadius};
    engine::SpriteRenderer& playerBubble = Overlay(scene, *player.head, "PlayerShield", bubble, bubbleSize);
    built.playerShield = &playerBubble.gameObject().AddComponent<Anim_Shield>(&playerBubble);
    engine::SpriteRenderer& enemyBubble = Overlay(scene, *enemy.head, "EnemyShield", bubble, bubbleSize);
    built.enemyShield = &enemyBubble.gameObject().AddComponent<Anim_Shield>(&enemyBubble);

    engine::GameObject& boltObject = scene.CreateGameObject("Lightning");
    boltObject.transform().SetPosition({tuning.pitch.centreX, k_boltSkyY});
    auto& bolt = boltObject.AddComponent<engine::TexturedLineRenderer>();
    bolt.texture = Texture(scene, art::BoltSheetRequest{2, 8, 128, 32});
    built.lightning = &boltObject.AddComponent<LighteningScript>(&bolt);
    built.lightning->lineScale = k_boltWidth;

    // The probe: its circle gives the search radius and takes no part in the physics.
    engine::GameObject& probeObject = scene.CreateGameObject("BonusSearch");
    // A valid starting place: the lower left corner of the rectangle from which the manager draws
    // its random places.
    probeObject.transform().SetPosition(tuning.markers.leftDownBonusTr);
    auto& probeCircle = probeObject.AddComponent<engine::CircleCollider2D>(tuning.bonusSearch.probeRadius);
    probeCircle.SetIsTrigger(true);
    probeCircle.SetEnabled(false);

    std::vector<const engine::Collider2D*> zones;
    const PitchTuning& p = tuning.pitch;
    // Both boxes are worked out as edges first; the centre is then half the sum of two opposite
    // edges and the size their difference. With a left pitch edge at -50 and a goal line at -40,
    // the inner edge is -34, which gives a box 16 wide centred on x = -42.
    const float zoneTop = p.groundTopY + p.crossbarHeight + k_goalMargin;
    const float zoneBottom = p.groundTopY;
    const float leftInner = p.leftGoalLineX + k_goalMargin;
    const float rightInner = p.rightGoalLineX - k_goalMargin;
    KeepOffZone(scene, built, zones, "BonusZoneLeft",
                {(p.leftEdgeX + leftInner) * 0.5f, (zoneTop + zoneBottom) * 0.5f},
                {leftInner - p.leftEdgeX, zoneTop - zoneBottom});
    KeepOffZone(scene, built, zones, "BonusZoneRight",
                {(rightInner + p.rightEdgeX) * 0.5f, (zoneTop + zoneBottom) * 0.5f},
                {p.rightEdgeX - rightInner, zoneTop - zoneBottom});

    for (engine::Transform* zone : in.goalZones)
    {
        // The goal is chosen by horizontal distance alone. With goal lines at -40 and 40, a zone
        // at x = -38 is 2 from the left and 78 from the right and goes to the left goal; a zone
        // exactly midway goes to the right one.
        const float x = zone->Position().x;
        GoalObjects const& goal = std::fabs(x - p.leftGoalLineX) < std::fabs(x - p.rightGoalLineX)
                                      ? pitch.leftGoal
                                      : pitch.rightGoal;
        zone->SetParent(&goal.root->transform(), true);
    }

    BonusObjManager::Setup setup;
    setup.tuning = t;
    setup.leftDown = tuning.markers.leftDownBonusTr;
    setup.rightUp = tuning.markers.rightUpBonusTr;
    setup.links = links;
    setup.searchForPosTr = &probeObject.transform();
    // The human's goal is the right one and the opponents' the left one. Swapping these two would
    // make the goal bonuses resize the wrong goal.
    setup.plGatTr = &pitch.rightGoal.root->transform();
    setup.enGatTr = &pitch.leftGoal.root->transform();
    setup.spr_PlayerMolnia = built.playerStruck;
    setup.spr_EnemyMolnia = built.enemyStruck;
    setup.molnia = built.lightning;
    // Kept for the second loop below, which adds the BonusObject components once the manager
    // exists.
    std::array<engine::GameObject*, k_bonusKindCount> pickupObjects{};
    for (int k = 0; k < k_bonusKindCount; ++k)
    {
        // The index is the bonus kind throughout: it picks the picture, the manager's slots and
        // the BonusObject's kind. The art enum must therefore list its pictures in the same order
        // as BonusType.
        const auto i = static_cast<std::size_t>(k);
        engine::GameObject& object = scene.CreateGameObject("Bonus" + std::to_string(k));
        object.SetLayer(k_bonusPickupLayer);
        // Kind 3, for instance, is parked 12 m to the right of the parking position. The manager's
        // Awake records this place as the one to return the pickup to, so it has to be set before
        // then.
        object.transform().SetPosition(t.parkingPosition +
                                       engine::Vec2{k_parkingStep * static_cast<float>(k), 0.0f});
        auto& trigger = object.AddComponent<engine::CircleCollider2D>(k_pickupTrigger);
        trigger.SetIsTrigger(true);
        // The picture is a child object so that the pulse can be given its transform instead of
        // the one that carries the trigger.
        engine::GameObject& picture = scene.CreateGameObject("Picture");
        picture.transform().SetParent(&object.transform(), false);
        auto& sprite = picture.AddComponent<engine::SpriteRenderer>(
            Texture(scene, art::BonusPickupRequest{static_cast<art::BonusPickup>(k), k_pickupPicturePx}));
        sprite.SetSize({k_pickupSize, k_pickupSize});
        sprite.orderInLayer = k_pickupOrder;
        setup.bonusTrs[i] = &object.transform();
        setup.anim_Bonuses[i] = &object.AddComponent<BonusPulse>(&picture.transform());
        pickupObjects[i] = &object;
    }
    engine::GameObject& managerObject = scene.CreateGameObject("BonusObjManager");
    // The manager's constructor throws on any empty slot, so the loop above must have filled both
    // arrays for the full range of kinds.
    built.manager = &managerObject.AddComponent<BonusObjManager>(std::move(setup));
    // A second pass is needed because a BonusObject takes the manager, while the manager had to be
    // given the pickups' transforms first.
    for (int k = 0; k < k_bonusKindCount; ++k)
    {
        BonusObject::Setup pickup;
        pickup.kind = k;
        pickup.manager = built.manager;
        pickup.ballCircle = ball.ballScript->_col;
        pickup.playerShield = built.playerShield;
        pickup.enemyShield = built.enemyShield;
        built.pickups[static_cast<std::size_t>(k)] =
            &pickupObjects[static_cast<std::size_t>(k)]->AddComponent<BonusObject>(pickup);
    }
    BonusSearch::Setup search;
    search.kratnost = tuning.bonusSearch.kratnost;
    search.manager = built.manager;
    search.links = links;
    search.circle = &probeCircle;
    search.topY = tuning.markers.rightUpBonusTr.y;
    // These are non-owning pointers to the boxes; the colliders belong to their scene objects.
    search.zones = zones;
    built.probe = &probeObject.AddComponent<BonusSearch>(std::move(search));

    // Slow motion: the button under the pause button, its remaining seconds under it.
    auto* cache = world.Service<art::ArtCache>();
    using level_ui::Node;
    // Measured from the top right corner to the button's centre: 24 + 44 = 68 to the left, and 24
    // + 132 + 20 = 176 down. The pause button above fills 24 to 112, the gap ends at 132, and this
    // button covers 132 to 220.
    engine::GameObject& buttonObject =
        Node(scene, *in.controlsCanvas, k_slowMotionButton, {1.0f, 0.0f},
             {-k_buttonMargin - 0.5f * k_buttonEdge, k_buttonMargin + 1.5f * k_buttonEdge + k_buttonGap},
             {k_buttonEdge, k_buttonEdge});
    auto& image = buttonObject.AddComponent<engine::ui::Image>();
    auto& button = buttonObject.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    // Centred at 24 + 176 + 20 + 24 = 244 and 34 high, so the text starts at 227, 7 units below
    // the button. It is 24 units wider than the button.
    engine::GameObject& textObject = Node(
        scene, *in.controlsCanvas, "SlowMotionTime", {1.0f, 0.0f},
        {-k_buttonMargin - 0.5f * k_buttonEdge, k_buttonMargin + 2.0f * k_buttonEdge + k_buttonGap + 24.0f},
        {k_buttonEdge + 24.0f, 34.0f});
    level_ui::TextStyle style;
    style.size = 26.0f;
    engine::ui::Text& text = level_ui::Label(textObject, "", style);

    TimeFreeze::Setup freeze;
    freeze.tuning = tuning.timeFreeze;
    freeze.links = std::make_shared<LevelTimeFreezeLinks>(in.flow, in.level, in.progress,
                                                          world.Service<engine::PreferenceStore>());
    freeze.text_FreezeTime = &text;
    freeze.obj_TimeFreezeButton = &buttonObject;
    freeze.sprRend_TimFrButton = &image;
    freeze.spr_TimFr_0 = ControlPicture(cache, art::IconKind::SlowMotion, k_slowFace, false);
    freeze.spr_TimFr_1 = ControlPicture(cache, art::IconKind::SlowMotion, k_slowFaceOn, true);
    // Without a picture the image is left as it was created.
    if (freeze.spr_TimFr_0)
    {
        image.SetSprite(freeze.spr_TimFr_0);
    }
    engine::GameObject& tint = level_ui::Cover(scene, *in.controlsCanvas, "SlowMotionTint");
    freeze.slowTint = &level_ui::Solid(tint, k_slowTint);
    // The tint covers the whole canvas, so as a raycast target it would catch the touches meant
    // for the controls.
    freeze.slowTint->SetRaycastTarget(false);
    freeze.timeSlow_In = in.audio->timeSlow_In;
    freeze.timeSlow_Out = in.audio->timeSlow_Out;
    engine::GameObject& freezeObject = scene.CreateGameObject("TimeFreeze");
    built.timeFreeze = &freezeObject.AddComponent<TimeFreeze>(std::move(freeze));
    // The click handler outlives this function, so it captures a copy of the pointer and not the
    // local `built`.
    TimeFreeze* timeFreeze = built.timeFreeze;
    button.OnClick().Add([timeFreeze] { timeFreeze->TimeFreeze_StartOrStop(); });
    built.slowMotionButton = &button;
    built.slowMotionText = &text;
    BindSlowMotionKey(world);
    return built;
}

} // namespace game
