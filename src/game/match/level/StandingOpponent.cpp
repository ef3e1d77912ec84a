#include "game/match/level/StandingOpponent.h"

#include "engine/art/HeadPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/player/PlayerMovement.h"

#include <string>

namespace game
{

namespace
{
// As the human's rig has them, in head radii: how far the boot's toe reaches in front of the head
// and how far its sole stays above the ground.
constexpr float k_bootReach = 0.15f;
constexpr float k_bootClearance = 0.06f;
constexpr int k_faceOrder = 6;
constexpr int k_bootOrder = 5;
} // namespace

OpponentObjects BuildStandingOpponent(engine::Scene& scene, const MatchTuning& tuning, int num,
                                      engine::Vec2 start)
{
    const BodiesTuning& bodies = tuning.bodies;
    const float r = bodies.headRadius;
    const std::string suffix = num == 0 ? "" : "_" + std::to_string(num);
    OpponentObjects built;

    engine::GameObject& head = scene.CreateGameObject("Enemy" + suffix);
    head.transform().SetPosition(start);
    auto& body = head.AddComponent<engine::Rigidbody2D>();
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    body.SetGravityScale(bodies.headGravityScale);
    body.SetAngularDrag(bodies.headAngularDrag);
    auto& circle = head.AddComponent<engine::CircleCollider2D>(r);

    engine::GameObject& faceObject = scene.CreateGameObject("EnemyFace" + suffix);
    faceObject.transform().SetParent(&head.transform(), false);
    auto& face = faceObject.AddComponent<engine::SpriteRenderer>();
    const float faceEdge = r / engine::art::k_headCircleRadius;
    face.SetSize({faceEdge, faceEdge});
    face.pivot = {engine::art::k_headCircleCentreX, 1.0f - engine::art::k_headCircleCentreY};
    face.orderInLayer = k_faceOrder;

    engine::GameObject& leg = scene.CreateGameObject("EnemyLeg" + suffix);
    leg.transform().SetParent(&head.transform(), false);
    leg.transform().SetLocalPosition(PlayerMovement::k_legRestPosition);

    // The boot is part of the head's body: it stands, so it needs no joint of its own.
    const engine::Vec2 bootSize{bodies.legLength, bodies.legWidth};
    const engine::Vec2 bootCentre{(1.0f + k_bootReach) * r - 0.5f * bootSize.x,
                                  -(1.0f - k_bootClearance) * r + 0.5f * bootSize.y};
    engine::GameObject& boot = scene.CreateGameObject("EnemyBoot" + suffix);
    boot.transform().SetParent(&leg.transform(), false);
    boot.transform().SetLocalPosition(bootCentre - PlayerMovement::k_legRestPosition);
    auto& bootCollider = boot.AddComponent<engine::BoxCollider2D>(bootSize);
    auto& bootSprite = boot.AddComponent<engine::SpriteRenderer>();
    bootSprite.SetSize({bootSize.x, bootSize.x});
    // Boots are painted with the toe to the left; opponents face right.
    bootSprite.flipX = true;
    bootSprite.orderInLayer = k_bootOrder;
    body.SetMass(bodies.headMass);

    built.head = &head;
    built.body = &body;
    built.headCircle = &circle;
    built.leg = &leg;
    built.boot = &boot;
    built.bootCollider = &bootCollider;
    built.bootSprite = &bootSprite;
    built.face = &face;
    return built;
}

} // namespace game
