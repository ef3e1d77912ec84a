/*
 * Builds a small playable scene entirely in code: first a physics world with a head, a
 * motor-driven leg, a ball, rain and looping crowd sound, then a canvas with a title, a kick image
 * and an animated help panel. Two behaviours on the head turn named input buttons into motion. One
 * writes the head's velocity on each fixed step, while the other reads the kick button per frame,
 * keeps it in a flag, and lets the fixed step choose the direction of the hinge motor that joins
 * leg to head.
 */
#include "scenes/SandboxScene.h"

#include "engine/anim/AnimationProperties.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <memory>

namespace scenes
{

namespace
{
using namespace engine;

// Sandbox geometry, world units.
constexpr float k_groundY = 0.0f;
// Shared by the collider, the start height, the sprite size and the jump test, so changing it
// keeps all four in step.
constexpr float k_headRadius = 1.2f;
constexpr float k_ballRadius = 0.45f;
constexpr float k_pitchHalfWidth = 16.0f;
constexpr int k_groundLayer = 12;
// The leg swings between these angles, degrees, driven by a motor of this speed (deg/s).
constexpr float k_legRestAngle = 0.0f;
constexpr float k_legKickAngle = 90.0f;
// At full speed the sweep from 0 to 90 degrees takes 90 / 900 = 0.1 s.
constexpr float k_legMotorSpeed = 900.0f;
constexpr float k_legMotorTorque = 4000.0f;

/// Swings the leg forward while "Kick" is held, back otherwise; plays the kick sound.
class SandboxKicker final : public Behaviour
{
public:
    SandboxKicker(HingeJoint2D& hinge, AudioSource& kickSound) : m_hinge(&hinge), m_kickSound(&kickSound) {}

    // Detects the press edge by comparing this frame's button with the last one, so holding the
    // button plays the sound once. Without an Input service the button counts as released.
    void Update() override
    {
        Input* input = world().Service<Input>();
        bool kicking = input && input->GetButton("Kick");
        if (kicking && !m_wasKicking && m_kickSound)
        {
            m_kickSound->Play();
        }
        // Must follow the edge test above, or a new press would never differ from the stored
        // state. FixedUpdate also reads this flag.
        m_wasKicking = kicking;
    }

    void FixedUpdate() override
    {
        if (HingeJoint2D* hinge = m_hinge.Get())
        {
            // The motor is never switched off: on release it runs backwards and holds the leg
            // against its rest limit.
            hinge->SetMotor({m_wasKicking ? k_legMotorSpeed : -k_legMotorSpeed, k_legMotorTorque});
        }
    }

private:
    // The hinge and the sound live on the leg while this behaviour sits on the head, so both
    // references are tested before use.
    Ref<HingeJoint2D> m_hinge;
    Ref<AudioSource> m_kickSound;
    bool m_wasKicking = false;
};

/// Moves the head with "Left" and "Right" and jumps with "Jump" when near the ground.
class SandboxMover final : public Behaviour
{
public:
    // Replaces horizontal velocity on each step, so sideways knocks do not build up and the head
    // stops at once on release. Vertical velocity is kept unless a jump starts, which leaves
    // falling to the physics. Holding both directions gives 1 - 1 = 0.
    void FixedUpdate() override
    {
        auto* body = gameObject().GetComponent<Rigidbody2D>();
        Input* input = world().Service<Input>();
        if (!body || !input)
        {
            return;
        }
        Vec2 v = body->Velocity();
        float direction =
            (input->GetButton("Right") ? 1.0f : 0.0f) - (input->GetButton("Left") ? 1.0f : 0.0f);
        v.x = direction * 7.0f;
        // Uses height, not contact: the head rests with its centre at 0 + 1.2 and may jump below
        // 1.25. Standing on something higher does not allow a jump.
        if (input->GetButton("Jump") && body->Position().y < k_groundY + k_headRadius + 0.05f)
        {
            v.y = 9.0f;
        }
        body->SetVelocity(v);
    }
};

// Takes the texture by value and moves it into the sprite. The returned reference lets a caller
// adjust the sprite further, as the leg does with flipX.
SpriteRenderer& AddSprite(GameObject& object, TextureHandle texture, Vec2 size, int layer, int order)
{
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetTexture(std::move(texture));
    sprite.SetSize(size);
    sprite.sortingLayer = layer;
    sprite.orderInLayer = order;
    return sprite;
}

// The first key of both states equals the position BuildInterface gives the panel, so nothing
// jumps when the animator takes over. No transition leaves "slide". The property name must match
// the one registered in BuildInterface.
constexpr const char* k_panelController = R"({
  "name": "sandbox_panel",
  "states": [
    { "name": "hidden", "length": 0.5, "tracks": [ {"property": "anchoredPosition", "keys": [ {"time": 0, "value": [0, -120]} ]} ] },
    { "name": "slide", "length": 0.6,
      "tracks": [ {"property": "anchoredPosition", "keys": [ {"time": 0, "value": [0, -120]}, {"time": 0.6, "value": [0, 140]} ]} ] }
  ],
  "transitions": [ {"from": "hidden", "to": "slide", "exitTime": 1.0} ]
})";

void BuildWorld(Scene& scene)
{
    World& world = scene.world();

    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0.0f, 5.0f});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographicSize(7.5f);

    auto& backdrop = scene.CreateGameObject("Backdrop");
    backdrop.transform().SetPosition({0.0f, 6.5f});
    // 28 by 15.75 units keeps the 16:9 shape of the 1280 by 720 texture.
    AddSprite(backdrop, UploadArt(world, art::StadiumRequest{art::StadiumLookPreset(3), 1280, 720}),
              {28.0f, 15.75f}, -10, 0);

    auto& pitch = scene.CreateGameObject("Pitch");
    pitch.transform().SetPosition({0.0f, k_groundY - 1.0f});
    AddSprite(pitch, UploadArt(world, art::PitchRequest{2048, 160, {}}), {2.0f * k_pitchHalfWidth, 2.0f}, -5,
              0);

    auto& ground = scene.CreateGameObject("Ground");
    ground.SetLayer(k_groundLayer);
    // One open line: down the left wall from height 12, along the ground, up the right wall. With
    // one-sided edges the point order matters, so do not reverse it.
    auto& edge = ground.AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-k_pitchHalfWidth, 12.0f},
                                                                       {-k_pitchHalfWidth, k_groundY},
                                                                       {k_pitchHalfWidth, k_groundY},
                                                                       {k_pitchHalfWidth, 12.0f}});
    edge.SetOneSided(true);

    auto& head = scene.CreateGameObject("Head");
    head.transform().SetPosition({-4.0f, k_groundY + k_headRadius});
    auto& headBody = head.AddComponent<Rigidbody2D>();
    // Keeps the round head from rolling, which would also turn the frame the leg's hinge angle is
    // measured against.
    headBody.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    headBody.SetMass(5.0f);
    head.AddComponent<CircleCollider2D>(k_headRadius);
    art::HeadLook look = art::MakeHeadLook(7);
    // The head circle fills only part of the texture, so the sprite is enlarged until that circle
    // matches the collider. If k_headCircleRadius were 0.4 of the texture, the size would be 2.4 /
    // 0.8 = 3 units.
    AddSprite(head, UploadArt(world, art::HeadRequest{look, 256, true, {1.0f, 0.0f}}),
              {2.0f * k_headRadius / (2.0f * art::k_headCircleRadius),
               2.0f * k_headRadius / (2.0f * art::k_headCircleRadius)},
              0, 2);
    head.AddComponent<SandboxMover>();

    auto& leg = scene.CreateGameObject("Leg");
    leg.transform().SetPosition({-3.2f, k_groundY + 0.3f});
    auto& legBody = leg.AddComponent<Rigidbody2D>();
    legBody.SetMass(1.0f);
    leg.AddComponent<BoxCollider2D>(Vec2{0.9f, 0.45f});
    AddSprite(leg, UploadArt(world, art::BootRequest{Color::Hex(0xd62828), Color::Hex(0xfcbf49), 128}),
              {1.0f, 0.6f}, 0, 1)
        .flipX = true;
    auto& hinge = leg.AddComponent<HingeJoint2D>();
    hinge.SetConnectedBody(&headBody);
    // The middle of the box's left edge horizontally, slightly above its centre. In the world this
    // is (-3.65, 0.45), inside the head's circle around (-4, 1.2).
    hinge.SetAnchor({-0.45f, 0.15f});
    hinge.SetUseLimits(true);
    hinge.SetLimits({k_legRestAngle, k_legKickAngle});
    hinge.SetUseMotor(true);
    // Same value SandboxKicker writes while the button is up, so the leg starts out held at rest.
    hinge.SetMotor({-k_legMotorSpeed, k_legMotorTorque});

    auto& kickSound = leg.AddComponent<AudioSource>(std::string("kick"));
    // Needs the hinge and the sound, so it is added after the leg is complete.
    head.AddComponent<SandboxKicker>(hinge, kickSound);

    auto& ball = scene.CreateGameObject("Ball");
    ball.transform().SetPosition({0.0f, 4.0f});
    auto& ballBody = ball.AddComponent<Rigidbody2D>();
    // Continuous collision helps a hard-kicked ball avoid passing through things between steps.
    ballBody.SetBullet(true);
    ballBody.SetMass(0.4f);
    auto& ballCollider = ball.AddComponent<CircleCollider2D>(k_ballRadius);
    ballCollider.SetBounciness(0.7f);
    AddSprite(ball, UploadArt(world, art::BallRequest{art::BallKind::Normal, 96}),
              {2.0f * k_ballRadius, 2.0f * k_ballRadius}, 0, 4);

    auto& rain = scene.CreateGameObject("Rain");
    rain.transform().SetPosition({0.0f, 14.0f});
    auto& particles = rain.AddComponent<ParticleSystem>();
    particles.emissionRate = 220.0f;
    // At most about 220 * 1.6 = 352 drops live at once, so this cap does not thin the rain.
    particles.maxParticles = 600;
    // Even the slowest, shortest-lived drop falls 12 * 1.2 = 14.4 units from around height 14,
    // enough to reach about ground level.
    particles.lifetime = {1.2f, 1.6f};
    particles.startVelocityMin = {-2.5f, -16.0f};
    particles.startVelocityMax = {-1.5f, -12.0f};
    particles.startSize = {0.06f, 0.09f};
    particles.shapeHalfExtents = {16.0f, 0.5f};
    particles.startColor = Color::Hex(0xcfe3ff, 0.7f);
    particles.endColor = Color::Hex(0xcfe3ff, 0.3f);
    particles.velocityStretch = 0.05f;
    particles.sortingLayer = 5;

    auto& crowd = scene.CreateGameObject("Crowd");
    auto& crowdSound = crowd.AddComponent<AudioSource>(std::string("crowd_1"));
    crowdSound.SetLoop(true);
    crowdSound.SetVolume(0.5f);
    crowdSound.SetPlayOnAwake(true);
}

void BuildInterface(Scene& scene)
{
    World& world = scene.world();
    // Registers the property only when absent, so building the scene again does not register it
    // twice. It comes before the controller that names the property is parsed.
    if (!AnimationProperties::Find("anchoredPosition"))
    {
        AnimationProperties::RegisterComponent<ui::RectTransform>(
            "anchoredPosition", AnimValueKind::Vec2,
            [](const ui::RectTransform& rect) { return AnimValue::Of(rect.AnchoredPosition()); },
            [](ui::RectTransform& rect, const AnimValue& value)
            { rect.SetAnchoredPosition(value.AsVec2()); });
    }

    auto& canvasObject = scene.CreateGameObject("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::RectTransform>().Stretch();

    auto& title = scene.CreateGameObject("Title");
    title.transform().SetParent(&canvasObject.transform());
    title.AddComponent<ui::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 48.0f}, {900.0f, 64.0f});
    auto& titleText = title.AddComponent<ui::Text>();
    titleText.SetText("Noggin League sandbox");
    titleText.SetFace(ui::FontFace::Bold);
    titleText.SetFontSize(44.0f);
    titleText.SetOutline(3.0f);
    titleText.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);

    auto& kick = scene.CreateGameObject("Kick");
    kick.transform().SetParent(&canvasObject.transform());
    kick.AddComponent<ui::RectTransform>().Place({1.0f, 1.0f}, {-110.0f, -90.0f}, {140.0f, 110.0f});
    auto& kickImage = kick.AddComponent<ui::Image>();
    // Without an ArtCache service the image gets a null sprite and the rest of the interface is
    // still built.
    kickImage.SetSprite(world.Service<art::ArtCache>()
                            ? world.Service<art::ArtCache>()->Get(art::IconRequest{art::IconKind::Kick, 128})
                            : nullptr);
    kick.AddComponent<ui::Button>().SetTargetGraphic(&kickImage);

    auto& panel = scene.CreateGameObject("Panel");
    panel.transform().SetParent(&canvasObject.transform());
    panel.AddComponent<ui::RectTransform>().Place({0.5f, 0.0f}, {0.0f, -120.0f}, {560.0f, 72.0f});
    auto& panelImage = panel.AddComponent<ui::Image>();
    panelImage.SetColor(Color::Hex(0x1b1b24, 0.78f));
    auto& panelText = scene.CreateGameObject("PanelText");
    panelText.transform().SetParent(&panel.transform());
    panelText.AddComponent<ui::RectTransform>().Stretch(8.0f);
    auto& label = panelText.AddComponent<ui::Text>();
    label.SetText("Arrows move, W jumps, K kicks");
    label.SetFontSize(26.0f);
    label.SetAlignment(ui::HorizontalAlign::Center, ui::VerticalAlign::Middle);
    auto controller = std::make_shared<const AnimatorController>(
        AnimatorController::FromJson(k_panelController, "sandbox_panel"));
    // Sits on the panel because it drives that object's RectTransform; the text is a child and
    // moves along.
    panel.AddComponent<Animator>(controller);
}
} // namespace

// Neither half uses objects made by the other; they share only the scene and its world.
void BuildSandbox(engine::Scene& scene)
{
    BuildWorld(scene);
    BuildInterface(scene);
}

} // namespace scenes
