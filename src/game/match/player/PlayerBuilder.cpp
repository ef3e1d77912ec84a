#include "game/match/player/PlayerBuilder.h"

#include "engine/art/HeadPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace game
{

namespace
{

// Geometry of the head's rig, as fractions of the head radius so that it scales with the head.
// The boot's toe reaches this far in front of the head's circle, and its sole stays this far above
// the ground, so that it meets a ball lying in front of the head before the head does.
constexpr float k_bootReach = 0.15f;
constexpr float k_bootClearance = 0.06f;
// The top slide arc spans this many degrees either side of straight up, in this many segments,
// just outside the head's circle so that a ball falling on the head meets it first.
constexpr float k_slideArcHalfAngle = 70.0f;
constexpr int k_slideArcSegments = 8;
constexpr float k_slideArcRadius = 1.01f;
// The bottom slide circle: radius and centre below the head's centre. It stays clear of flat
// ground, so the head grips the pitch, and lets a head landing on a ball or a head slide off.
constexpr float k_slideCircleRadius = 0.45f;
constexpr float k_slideCircleDepth = 0.5f;
// Sorting of the head's pictures: the boot behind the face.
constexpr int k_headSortingLayer = 0;
constexpr int k_faceOrder = 6;
constexpr int k_bootOrder = 5;
// The face picture's head circle sits at this height from the picture's bottom.
constexpr float k_faceCircleFromBottom = 1.0f - engine::art::k_headCircleCentreY;

// On-screen controls, canvas units: button edge, gap between buttons, margin from the corner.
constexpr float k_buttonEdge = 130.0f;
constexpr float k_buttonGap = 24.0f;
constexpr float k_buttonMargin = 40.0f;
constexpr engine::Color k_buttonColor = engine::Color::Hex(0xfdfcf7, 0.45f);

std::vector<engine::Vec2> TopArc(float radius)
{
    std::vector<engine::Vec2> points;
    for (int i = 0; i <= k_slideArcSegments; ++i)
    {
        const float degrees = 90.0f + k_slideArcHalfAngle -
                              2.0f * k_slideArcHalfAngle * static_cast<float>(i) / k_slideArcSegments;
        const float a = degrees * engine::k_degToRad;
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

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
    const BodiesTuning& bodies = tuning.bodies;
    const float r = bodies.headRadius;
    PlayerObjects built;

    engine::GameObject& head = scene.CreateGameObject("Player");
    // Woken once every reference is set.
    head.SetActive(false);
    head.transform().SetPosition(tuning.markers.plStartTr);
    auto& body = head.AddComponent<engine::Rigidbody2D>();
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    body.SetGravityScale(bodies.headGravityScale);
    body.SetAngularDrag(bodies.headAngularDrag);
    auto& circle = head.AddComponent<engine::CircleCollider2D>(r);
    auto& edgeSlide = head.AddComponent<engine::EdgeCollider2D>(TopArc(k_slideArcRadius * r));
    edgeSlide.SetFriction(0.0f);
    auto& circSlide = head.AddComponent<engine::CircleCollider2D>(k_slideCircleRadius * r);
    circSlide.SetOffset({0.0f, -k_slideCircleDepth * r});
    circSlide.SetFriction(0.0f);
    body.SetMass(bodies.headMass);

    engine::GameObject& faceObject = scene.CreateGameObject("Face");
    faceObject.transform().SetParent(&head.transform(), false);
    auto& face = faceObject.AddComponent<engine::SpriteRenderer>();
    const float faceEdge = r / engine::art::k_headCircleRadius;
    face.SetSize({faceEdge, faceEdge});
    face.pivot = {engine::art::k_headCircleCentreX, k_faceCircleFromBottom};
    face.sortingLayer = k_headSortingLayer;
    face.orderInLayer = k_faceOrder;

    engine::GameObject& general = scene.CreateGameObject("GeneralLeg");
    general.transform().SetParent(&head.transform(), false);

    // The leg's origin is the hinge's pivot; the boot hangs at the front, below the head's centre.
    engine::GameObject& leg = scene.CreateGameObject("PlayerLeg");
    leg.transform().SetParent(&general.transform(), false);
    leg.transform().SetLocalPosition(PlayerMovement::k_legRestPosition);
    auto& legBody = leg.AddComponent<engine::Rigidbody2D>();
    legBody.SetGravityScale(bodies.headGravityScale);

    const engine::Vec2 bootSize{bodies.legLength, bodies.legWidth};
    const engine::Vec2 bootCentre{-(1.0f + k_bootReach) * r + 0.5f * bootSize.x,
                                  -(1.0f - k_bootClearance) * r + 0.5f * bootSize.y};
    engine::GameObject& boot = scene.CreateGameObject("PlayerBoot");
    boot.transform().SetParent(&leg.transform(), false);
    boot.transform().SetLocalPosition(bootCentre - PlayerMovement::k_legRestPosition);
    auto& bootCollider = boot.AddComponent<engine::BoxCollider2D>(bootSize);
    // A rounded toe: a ball met low on the toe leaves upwards.
    const float toeRadius = 0.5f * bootSize.y;
    boot.AddComponent<engine::CircleCollider2D>(toeRadius).SetOffset({-0.5f * bootSize.x + toeRadius, 0.0f});
    auto& bootSprite = boot.AddComponent<engine::SpriteRenderer>();
    bootSprite.SetSize({bootSize.x, bootSize.x});
    bootSprite.sortingLayer = k_headSortingLayer;
    bootSprite.orderInLayer = k_bootOrder;
    legBody.SetMass(bodies.legMass);

    auto& hinge = leg.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&body);
    hinge.SetUseLimits(true);
    hinge.SetLimits({0.0f, PlayerMovement::k_restMaxAngle});
    hinge.SetUseMotor(true);

    PlayerMovement::Setup setup;
    setup.tuning = tuning.playerMovement;
    setup.markers = tuning.markers;
    auto& movement = head.AddComponent<PlayerMovement>(setup);
    movement._rb = &body;
    movement.plHead = &circle;
    movement.col_EdgeSlide = &edgeSlide;
    movement.col_CircSlide = &circSlide;
    movement.HJPlayerLeg = &hinge;
    movement.tr_GeneralLeg = &general.transform();
    movement.plSpr = &face;
    built.playerGoalMarker = &Marker(scene, "PlayerGoalMarker", tuning.markers.plGatesTrigg);
    built.enemyGoalMarker = &Marker(scene, "EnemyGoalMarker", tuning.markers.enGatesTrigg);
    movement.plGatesTrigg = built.playerGoalMarker;
    movement.enGatesTrigg = built.enemyGoalMarker;

    head.SetActive(true);

    built.head = &head;
    built.body = &body;
    built.headCircle = &circle;
    built.movement = &movement;
    built.generalLeg = &general.transform();
    built.leg = &leg;
    built.legBody = &legBody;
    built.legJoint = &hinge;
    built.boot = &boot;
    built.bootCollider = &bootCollider;
    built.bootSprite = &bootSprite;
    built.face = &face;
    return built;
}

GroundTrigger1& BuildGroundTrigger(engine::Scene& scene, const MatchTuning& tuning,
                                   engine::Collider2D& player, engine::Collider2D& ballGround)
{
    engine::GameObject& object = scene.CreateGameObject("GroundTrigger");
    object.SetActive(false);
    auto& ground = object.AddComponent<GroundTrigger1>(tuning.groundTrigger1, tuning.pitch.groundLayer);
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
    ceiling.zone = &box;
    ceiling.playerColl = &player;
    object.SetActive(true);
    return ceiling;
}

PlayerButtons& BuildPlayerButtons(engine::Scene& scene, engine::GameObject& parent)
{
    const float step = k_buttonEdge + k_buttonGap;
    const float low = k_buttonMargin + 0.5f * k_buttonEdge;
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
    buttons.overHead = &ControlButton(scene, object, PlayerButtons::k_overHead, bottomRight,
                                      {-low - 0.5f * step, -low - step});
    object.SetActive(true);
    return buttons;
}

} // namespace game
