#include "game/match/player/HeadRig.h"

#include "engine/art/HeadPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/player/PlayerMovement.h"

#include <cmath>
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

} // namespace

HeadRig BuildHeadRig(engine::Scene& scene, const BodiesTuning& bodies, const HeadRigLayout& layout)
{
    const float r = bodies.headRadius;
    const float front = layout.facing < 0.0f ? -1.0f : 1.0f;
    HeadRig rig;

    engine::GameObject& head = scene.CreateGameObject(layout.headName);
    head.SetActive(false);
    head.transform().SetPosition(layout.position);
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
    engine::GameObject& leg = scene.CreateGameObject(layout.legName);
    leg.transform().SetParent(&general.transform(), false);
    leg.transform().SetLocalPosition(PlayerMovement::k_legRestPosition);
    auto& legBody = leg.AddComponent<engine::Rigidbody2D>();
    legBody.SetGravityScale(bodies.headGravityScale);

    const engine::Vec2 bootSize{bodies.legLength, bodies.legWidth};
    const engine::Vec2 bootCentre{front * ((1.0f + k_bootReach) * r - 0.5f * bootSize.x),
                                  -(1.0f - k_bootClearance) * r + 0.5f * bootSize.y};
    engine::GameObject& boot = scene.CreateGameObject(layout.bootName);
    boot.transform().SetParent(&leg.transform(), false);
    boot.transform().SetLocalPosition(bootCentre - PlayerMovement::k_legRestPosition);
    auto& bootCollider = boot.AddComponent<engine::BoxCollider2D>(bootSize);
    // A rounded toe: a ball met low on the toe leaves upwards.
    const float toeRadius = 0.5f * bootSize.y;
    boot.AddComponent<engine::CircleCollider2D>(toeRadius).SetOffset(
        {front * (0.5f * bootSize.x - toeRadius), 0.0f});
    auto& bootSprite = boot.AddComponent<engine::SpriteRenderer>();
    bootSprite.SetSize({bootSize.x, bootSize.x});
    bootSprite.sortingLayer = k_headSortingLayer;
    bootSprite.orderInLayer = k_bootOrder;
    // Boot pictures are drawn toe to the left.
    bootSprite.flipX = front > 0.0f;
    legBody.SetMass(bodies.legMass);

    auto& hinge = leg.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&body);
    hinge.SetUseLimits(true);
    hinge.SetUseMotor(true);

    rig.head = &head;
    rig.body = &body;
    rig.circle = &circle;
    rig.edgeSlide = &edgeSlide;
    rig.circSlide = &circSlide;
    rig.face = &face;
    rig.generalLeg = &general.transform();
    rig.leg = &leg;
    rig.legBody = &legBody;
    rig.legJoint = &hinge;
    rig.boot = &boot;
    rig.bootCollider = &bootCollider;
    rig.bootSprite = &bootSprite;
    return rig;
}

} // namespace game
