/*
 * Assembles the match ball with its physics, pictures and effects, then the trigger zones that act
 * on it and the flash shown at a shot. BuildBall has to come first: the other builders take the
 * ball's circle collider from the BallScript it returns. The parts are joined by plain pointers
 * between components of the same scene, so they are meant to live and go together. Sizes of the
 * effects derive from the ball's radius, so a change to the tuning carries through to them.
 */
#include "game/match/ball/BallBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/ball/BallFireTrail.h"
#include "game/match/ball/BallScript.h"
#include "game/match/ball/BallShoot.h"
#include "game/match/ball/BallSlow.h"
#include "game/match/ball/BallTouchScript.h"
#include "game/match/ball/BarForce1.h"
#include "game/progression/shop/PickedBall.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace game
{

namespace
{

// Look of the ball and its effects; sizes of pictures in pixels.
constexpr int k_ballPicturePx = 128;
constexpr int k_sparkPicturePx = 64;
constexpr int k_ballSortingLayer = 0;
// Trail and flames (9), ball (10) and flash (12) share one sorting layer, so these numbers rank
// them against each other.
constexpr int k_ballOrder = 10;
constexpr int k_trailOrder = 9;
constexpr int k_flashOrder = 12;
// The rugby outline's points, half a step off the axes so that it lies on a flat side rather than
// balancing on a corner; 16 keep that side within 2 % of the half-width. The physics splits the
// outline into convex pieces.
constexpr int k_rugbyPoints = 16;
// Fire trail: flames live this long (s) and span this fraction of the ball's diameter.
constexpr float k_flameLifetime = 0.35f;
constexpr float k_flameEmissionRate = 180.0f;
constexpr float k_flameMinSize = 0.4f;
constexpr float k_flameMaxSize = 1.1f;
constexpr engine::Color k_flameStart = engine::Color::Hex(0xffd45a, 1.0f);
// The end colour has an opacity of 0, so a flame fades out rather than vanishing at the end of its
// life.
constexpr engine::Color k_flameEnd = engine::Color::Hex(0xe8412a, 0.0f);
// Shot flash: seconds and peak scale of its one swell.
constexpr float k_flashLength = 0.25f;
constexpr float k_flashPeak = 1.4f;

// Walks an ellipse anticlockwise from 11.25° in steps of 22.5°. Points 3 and 4 (78.75° and
// 101.25°) both lie at 0.98 of halfWidth and form the flat top; points 11 and 12 mirror them
// below.
std::vector<engine::Vec2> RugbyOutline(float halfLength, float halfWidth)
{
    std::vector<engine::Vec2> points;
    for (int i = 0; i < k_rugbyPoints; ++i)
    {
        const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / k_rugbyPoints;
        points.push_back({halfLength * std::cos(a), halfWidth * std::sin(a)});
    }
    return points;
}

// Both shapes of the ball get the same values, so switching between them leaves its bounce
// unchanged. A template, because the two collider types differ.
template <class T> void AddMaterial(T& collider, const BodiesTuning& bodies)
{
    collider.SetBounciness(bodies.ballBounciness);
    collider.SetRestitutionThreshold(bodies.ballRestitutionThreshold);
}

// A trigger box reports overlaps without pushing the ball away. The object has no parent, so the
// box's centre is a place in the scene.
engine::GameObject& Zone(engine::Scene& scene, std::string name, const ZoneBox& box)
{
    engine::GameObject& zone = scene.CreateGameObject(std::move(name));
    zone.transform().SetPosition(box.centre);
    zone.AddComponent<engine::BoxCollider2D>(box.size).SetIsTrigger(true);
    return zone;
}

// Built on the first call and shared by every flash afterwards; each Animator is handed the same
// constant controller.
std::shared_ptr<const engine::AnimatorController> FlashController()
{
    static const std::shared_ptr<const engine::AnimatorController> controller = []
    {
        auto c = std::make_shared<engine::AnimatorController>("shot_flash");
        c->AddTrigger(BallShoot::k_flashTrigger);
        engine::AnimatorState& idle = c->AddState("idle");
        // At rest the scale is zero, which hides the flash without disabling its object.
        idle.tracks.push_back(
            {"", "scale", engine::Interpolation::Step, {{0.0f, engine::AnimValue::Of(engine::Vec2{})}}});
        engine::AnimatorState& flash = c->AddState("flash");
        // Swells from 0.2 to 1.4 within 0.075 s, then shrinks to nothing at 0.25 s.
        flash.tracks.push_back(
            {"",
             "scale",
             engine::Interpolation::Linear,
             {{0.0f, engine::AnimValue::Of(engine::Vec2{0.2f, 0.2f})},
              {k_flashLength * 0.3f, engine::AnimValue::Of(engine::Vec2{k_flashPeak, k_flashPeak})},
              {k_flashLength, engine::AnimValue::Of(engine::Vec2{})}}});
        engine::AnimatorTransition& call = c->AddAnyStateTransition("flash");
        call.conditions.push_back({BallShoot::k_flashTrigger});
        // A second shot during a running flash starts it over instead of being ignored.
        call.canTransitionToSelf = true;
        // Leaves only after the full run, when the scale is already zero, so the change to "idle"
        // can't be seen.
        c->AddTransition("flash", "idle").exitTime = 1.0f;
        c->Validate();
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

} // namespace

BallObjects BuildBall(engine::Scene& scene, const MatchTuning& tuning, engine::Vec2 position)
{
    engine::World& world = scene.world();
    const BodiesTuning& bodies = tuning.bodies;
    const float radius = bodies.ballRadius;
    BallObjects built;

    engine::GameObject& ball = scene.CreateGameObject("Ball");
    ball.transform().SetPosition(position);
    auto& body = ball.AddComponent<engine::Rigidbody2D>();
    // Continuous collision: a fast ball could otherwise pass through a thin body between two
    // physics steps.
    body.SetBullet(true);
    body.SetGravityScale(bodies.ballGravityScale);
    auto& circle = ball.AddComponent<engine::CircleCollider2D>(radius);
    AddMaterial(circle, bodies);
    // The outline is as long as the circle is wide and narrower across: a radius of 1.3 with an
    // aspect of 0.6 would give half-widths of 1.3 and 0.78.
    auto& rugby =
        ball.AddComponent<engine::PolygonCollider2D>(RugbyOutline(radius, radius * bodies.rugbyBallAspect));
    AddMaterial(rugby, bodies);
    // Both shapes sit on one body, so only one may be enabled at a time; the ball starts round.
    rugby.SetEnabled(false);

    auto& sprite = ball.AddComponent<engine::SpriteRenderer>();
    // Every kind is painted at the normal ball's scale, so the beach ball looks a little larger.
    const float edge = radius / engine::art::BallRadiusFraction(engine::art::BallKind::Normal);
    // The square is larger than the ball because the picture has a margin: a ball radius of 0.4 of
    // the edge would turn 1.3 m into an edge of 3.25 m.
    sprite.SetSize({edge, edge});
    sprite.sortingLayer = k_ballSortingLayer;
    sprite.orderInLayer = k_ballOrder;

    engine::GameObject& trailObject = scene.CreateGameObject("BallTrail");
    trailObject.transform().SetParent(&ball.transform(), false);
    auto& trail = trailObject.AddComponent<engine::LineRenderer>();
    trail.startWidth = tuning.bonusObjManager.ballLineWidthNorm;
    trail.endWidth = 0.0f;
    trail.sortingLayer = k_ballSortingLayer;
    trail.orderInLayer = k_trailOrder;
    // As the camera's graphics set-up leaves it: the line hidden (its points and colours still
    // follow the ball), the fire trail shown.
    trail.SetEnabled(false);

    engine::GameObject& fire = scene.CreateGameObject("FireTrail");
    fire.transform().SetParent(&ball.transform(), false);
    auto& flames = fire.AddComponent<engine::ParticleSystem>();
    flames.emissionRate = k_flameEmissionRate;
    // At a steady rate 180 × 0.35 = 63 flames are alive at once; the 8 more leave room for uneven
    // frames.
    flames.maxParticles = static_cast<int>(k_flameEmissionRate * k_flameLifetime) + 8;
    flames.lifetime = {k_flameLifetime * 0.7f, k_flameLifetime};
    flames.startColor = k_flameStart;
    flames.endColor = k_flameEnd;
    flames.shapeHalfExtents = {radius * 0.3f, radius * 0.3f};
    flames.texture =
        engine::UploadArt(world, engine::art::ParticleRequest{engine::art::ParticleKind::SoftDot, 32});
    flames.sortingLayer = k_ballSortingLayer;
    flames.orderInLayer = k_trailOrder;
    auto& fireTrail = fire.AddComponent<BallFireTrail>(tuning.ballScript.fireTrailSpeed);
    // A radius of 1.3 m gives flames from 1.04 m to 2.86 m across.
    fireTrail.minSize = 2.0f * radius * k_flameMinSize;
    fireTrail.maxSize = 2.0f * radius * k_flameMaxSize;

    BallScript::Setup setup;
    // The set-up carries pointers into `tuning`, not copies, so the tuning has to outlive their
    // use by the script.
    setup.tuning = &tuning.ballScript;
    setup.restart = &tuning.playerMovement;
    // The normal ball wears the look of the ball the player picked in the shop.
    const auto* store = world.Service<engine::PreferenceStore>();
    // Without a preference store the ball is shop ball 0.
    const int picked = store ? PickedBall::Read(*store) : 0;
    engine::Logger::Default().Write(engine::LogSeverity::Log, "BallBuilder",
                                    "the match ball is shop ball " + std::to_string(picked));
    // Sprites are appended in kind order, so a sprite's index is the number of its kind. Apart
    // from SimpleBall, that number is also cast straight to the art's BallKind: both enumerations
    // must keep the same numbering.
    for (int kind = 0; kind < static_cast<int>(tuning.ballScript._bonusBalls.size()); ++kind)
    {
        const auto look = kind == static_cast<int>(BonusBall_0::SimpleBall)
                              ? PickedBall::Look(picked)
                              : static_cast<engine::art::BallKind>(kind);
        setup.sprites.push_back(engine::UploadArt(world, engine::art::BallRequest{look, k_ballPicturePx}));
    }
    // The set-up is moved into the script, so `setup` must not be read after this.
    auto& script = ball.AddComponent<BallScript>(std::move(setup));
    // Set here rather than found at creation: the zones built next take the collider from it.
    script._rb = &body;
    script._col = &circle;
    script._colRugby = &rugby;
    script.sprRend_Ball = &sprite;
    script.lineRend = &trail;

    built.ball = &ball;
    built.ballScript = &script;
    built.touch = &ball.AddComponent<BallTouchScript>(tuning.ballTouchScript.minVelDiff);
    built.trail = &trail;
    built.fireTrail = &fire;
    return built;
}

// The zones share one drag and come back in the tuning's order, "BallSlow_0" first; an empty
// tuning list gives an empty result. `ball` must already have its collider set, since the pointer
// is copied here once.
std::vector<BallSlow*> BuildBallSlowZones(engine::Scene& scene, const BallSlowTuning& tuning,
                                          const BallScript& ball)
{
    std::vector<BallSlow*> zones;
    for (std::size_t i = 0; i < tuning.zones.size(); ++i)
    {
        engine::GameObject& zone = Zone(scene, "BallSlow_" + std::to_string(i), tuning.zones[i]);
        auto& slow = zone.AddComponent<BallSlow>(tuning.drag);
        slow.ballCol = ball._col;
        zones.push_back(&slow);
    }
    return zones;
}

// Works like the slow zones, except that each zone brings its own force and direction type from
// the tuning.
std::vector<BarForce1*> BuildBarForceZones(engine::Scene& scene, const BarForce1Tuning& tuning,
                                           const BallScript& ball)
{
    std::vector<BarForce1*> zones;
    for (std::size_t i = 0; i < tuning.zones.size(); ++i)
    {
        const BarForceZone& z = tuning.zones[i];
        engine::GameObject& zone = Zone(scene, "BarForce_" + std::to_string(i), z.zone);
        auto& push = zone.AddComponent<BarForce1>(z.forceVal, z.forceVectType);
        push.ballCol = ball._col;
        zones.push_back(&push);
    }
    return zones;
}

BallShoot& BuildBallShoot(engine::Scene& scene, engine::GameObject& boot, bool isPlayer,
                          engine::Vec2 zoneSize, const BallScript& ball)
{
    engine::GameObject& zone = scene.CreateGameObject(isPlayer ? "PlayerShootZone" : "EnemyShootZone");
    // A child of the boot, so the zone moves along with it.
    zone.transform().SetParent(&boot.transform(), false);
    auto& box = zone.AddComponent<engine::BoxCollider2D>(zoneSize);
    box.SetIsTrigger(true);
    // Density 0 adds no mass, so the zone doesn't change the weight of a body it becomes part of.
    box.SetDensity(0.0f);

    engine::GameObject& flashObject = scene.CreateGameObject(isPlayer ? "PlayerShotFlash" : "EnemyShotFlash");
    // Starts at scale zero, so nothing shows before the first flash. The object is deliberately no
    // child of the boot: it doesn't swing along, and the shoot script gets its transform below.
    flashObject.transform().SetLocalScale({});
    auto& flashSprite = flashObject.AddComponent<engine::SpriteRenderer>(engine::UploadArt(
        scene.world(), engine::art::ParticleRequest{engine::art::ParticleKind::Spark, k_sparkPicturePx}));
    // Reads the collider unchecked, so `ball` must come from BuildBall. A radius of 1.3 m gives
    // 2.6 m, and 3.64 m at the peak scale of 1.4.
    const float flashSize = 2.0f * ball._col->Radius();
    flashSprite.SetSize({flashSize, flashSize});
    flashSprite.sortingLayer = k_ballSortingLayer;
    flashSprite.orderInLayer = k_flashOrder;
    auto& animator = flashObject.AddComponent<engine::Animator>(FlashController());

    auto& shoot = zone.AddComponent<BallShoot>(isPlayer);
    shoot.shotAnim = &animator;
    shoot.shotTr = &flashObject.transform();
    shoot.ballCol = ball._col;
    shoot.ballTr = &ball.transform();
    return shoot;
}

} // namespace game
