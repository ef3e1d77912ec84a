/*
 * Assembles the human's side of a match in the scene: the playable head with its controller and
 * goal markers, the ground detector, the ceiling zone and the on-screen buttons. Each builder
 * wires plain pointers between objects that the scene owns and hands back what it made, so the
 * caller can link the rest. The objects that carry a behaviour are kept inactive while their
 * components and references are filled in and are activated last, so the behaviour wakes with
 * those references in place.
 */
#include "game/match/player/PlayerBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/HeadRig.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"

namespace game
{

namespace
{

// On-screen controls, canvas units: button edge, gap between buttons, margin from the corner.
constexpr float k_buttonEdge = 130.0f;
constexpr float k_buttonGap = 24.0f;
constexpr float k_buttonMargin = 40.0f;
constexpr engine::Color k_buttonColor = engine::Color::Hex(0xfdfcf7, 0.45f);

// Markers get no parent, so their position is a world position and they stay put when the head
// moves.
engine::Transform& Marker(engine::Scene& scene, const char* name, engine::Vec2 position)
{
    engine::GameObject& marker = scene.CreateGameObject(name);
    marker.transform().SetPosition(position);
    return marker.transform();
}

engine::ui::Button& ControlButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                  engine::Vec2 anchor, engine::Vec2 position)
{
    engine::GameObject& object = scene.CreateGameObject(name);
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Place(anchor, position, {k_buttonEdge, k_buttonEdge});
    auto& image = object.AddComponent<engine::ui::Image>();
    image.SetColor(k_buttonColor);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    return button;
}

} // namespace

PlayerObjects BuildPlayer(engine::Scene& scene, const MatchTuning& tuning)
{
    PlayerObjects built;
    // Facing -1 puts the boot on the left of the head and leaves its picture unflipped, as boot
    // pictures are drawn toe to the left.
    const HeadRig rig = BuildHeadRig(scene, tuning.bodies,
                                     {"Player", "PlayerLeg", "PlayerBoot", tuning.markers.plStartTr, -1.0f});
    engine::GameObject& head = *rig.head;
    engine::HingeJoint2D& hinge = *rig.legJoint;
    // The rig comes with limits switched on but no range, so the range is given here, before the
    // head wakes: from 0 at rest up to the largest rest angle.
    hinge.SetLimits({0.0f, PlayerMovement::k_restMaxAngle});

    PlayerMovement::Setup setup;
    // Setup receives addresses inside `tuning`, not copies, which is why the overload taking a
    // temporary is deleted.
    setup.tuning = &tuning.playerMovement;
    setup.markers = &tuning.markers;
    auto& movement = head.AddComponent<PlayerMovement>(setup);
    movement._rb = rig.body;
    movement.plHead = rig.circle;
    movement.col_EdgeSlide = rig.edgeSlide;
    movement.col_CircSlide = rig.circSlide;
    movement.HJPlayerLeg = &hinge;
    movement.tr_GeneralLeg = rig.generalLeg;
    movement.plSpr = rig.face;
    built.playerGoalMarker = &Marker(scene, "PlayerGoalMarker", tuning.markers.plGatesTrigg);
    built.enemyGoalMarker = &Marker(scene, "EnemyGoalMarker", tuning.markers.enGatesTrigg);
    movement.plGatesTrigg = built.playerGoalMarker;
    movement.enGatesTrigg = built.enemyGoalMarker;

    // The rig left the head inactive; it may wake only now that the controller has its body,
    // colliders, hinge, face and goal markers.
    head.SetActive(true);

    built.head = &head;
    built.body = rig.body;
    built.headCircle = rig.circle;
    built.movement = &movement;
    built.generalLeg = rig.generalLeg;
    built.leg = rig.leg;
    built.legBody = rig.legBody;
    built.legJoint = &hinge;
    built.boot = rig.boot;
    built.bootCollider = rig.bootCollider;
    built.bootSprite = rig.bootSprite;
    built.face = rig.face;
    return built;
}

GroundTrigger1& BuildGroundTrigger(engine::Scene& scene, const MatchTuning& tuning,
                                   engine::Collider2D& player, engine::Collider2D& ballGround)
{
    engine::GameObject& object = scene.CreateGameObject("GroundTrigger");
    object.SetActive(false);
    auto& ground = object.AddComponent<GroundTrigger1>(tuning.groundTrigger1, tuning.pitch.groundLayer);
    // Both colliders are set while the object is still inactive, so the detector does not start
    // without them.
    ground.playerCollider1 = &player;
    ground.col_BallGr = &ballGround;
    object.SetActive(true);
    return ground;
}

MaxHeight& BuildMaxHeight(engine::Scene& scene, const MatchTuning& tuning, engine::Collider2D& player)
{
    engine::GameObject& object = scene.CreateGameObject("MaxHeight");
    object.SetActive(false);
    object.transform().SetPosition(tuning.maxHeight.zone.centre);
    auto& box = object.AddComponent<engine::BoxCollider2D>(tuning.maxHeight.zone.size);
    box.SetIsTrigger(true);
    auto& ceiling = object.AddComponent<MaxHeight>(tuning.maxHeight);
    // With the zone given here, MaxHeight::Awake has no need to search for the box.
    ceiling.zone = &box;
    // The two opponent colliders stay null here. A null one matches no collider in FlagOf and is
    // skipped by Push, so opponents can be set later or not at all.
    ceiling.playerColl = &player;
    object.SetActive(true);
    return ceiling;
}

PlayerButtons& BuildPlayerButtons(engine::Scene& scene, engine::GameObject& parent)
{
    // With an edge of 130, a gap of 24 and a margin of 40, step is 154 and low is 105: the margin
    // plus half an edge, as positions are those of button centres.
    const float step = k_buttonEdge + k_buttonGap;
    const float low = k_buttonMargin + 0.5f * k_buttonEdge;
    // An anchor y of 1 is the bottom edge, so y grows downwards and the negative y offsets below
    // lift the buttons into view.
    const engine::Vec2 bottomLeft{0.0f, 1.0f};
    const engine::Vec2 bottomRight{1.0f, 1.0f};
    engine::GameObject& object = scene.CreateGameObject("PlayerControls");
    object.SetActive(false);
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& buttons = object.AddComponent<PlayerButtons>();
    buttons.moveLeft = &ControlButton(scene, object, PlayerButtons::k_left, bottomLeft, {low, -low});
    buttons.moveRight = &ControlButton(scene, object, PlayerButtons::k_right, bottomLeft, {low + step, -low});
    buttons.leftAction =
        &ControlButton(scene, object, PlayerButtons::k_leftAction, bottomRight, {-low - step, -low});
    buttons.rightAction =
        &ControlButton(scene, object, PlayerButtons::k_rightAction, bottomRight, {-low, -low});
    // Centred between the two action buttons and one row up: they sit at x -259 and -105, so this
    // one is at x -182, with y -259 against their -105.
    buttons.overHead = &ControlButton(scene, object, PlayerButtons::k_overHead, bottomRight,
                                      {-low - 0.5f * step, -low - step});
    // Activation comes after all five buttons are assigned, so that PlayerButtons::Awake finds
    // every one of them to bind.
    object.SetActive(true);
    return buttons;
}

} // namespace game
