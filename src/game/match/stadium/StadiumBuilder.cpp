/*
 * Builds the whole stadium as one object tree: background, skies, stands, flashes, banners, wall
 * and weather, sized in metres from the scene's edges. Large pictures share one pixel scale and
 * are stored as requests that are painted when shown. Objects that depend on a later choice start
 * inactive. The behaviours are added near the end, because they are handed pointers to the objects
 * built before them; from then on StadiumChooseScript, SkyScript and RainManager hold the parts
 * they work with. The returned StadiumObjects points at the same parts.
 */
#include "game/match/stadium/StadiumBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/art/StadiumPainter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/stadium/PaintedSprite.h"
#include "game/match/stadium/RainManager.h"
#include "game/match/stadium/SkyScript.h"
#include "game/match/stadium/StadiumChooseScript.h"
#include "game/match/stadium/WeatherPrewarm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace game
{

namespace
{

using engine::Color;
using engine::Vec2;

// Drawing order inside k_stadiumSortingLayer, back to front.
constexpr int k_blackOrder = -1;
constexpr int k_skyOrder = 0;
// Between sky and stands, so the rain's overcast and the snow's haze tint the sky but not the
// stands, flashes, banners or wall in front of it.
constexpr int k_gloomOrder = 1;
constexpr int k_standsOrder = 2;
constexpr int k_flashOrder = 3;
constexpr int k_bannerOrder = 4;
constexpr int k_wallOrder = 5;
// Inside k_groundWeatherSortingLayer.
constexpr int k_sheenOrder = 0;
constexpr int k_splashOrder = 1;

// Longest picture side in pixels. PixelsPerUnit lowers the common scale to respect it, and Px
// clamps each side as a last bound.
constexpr int k_maxPicturePx = 4096;
// Banner pictures are small whatever the screen: they are a few metres wide.
constexpr float k_bannerPixelsPerMetre = 24.0f;
constexpr float k_bannerRaise = 0.2f; // m above the wall top, where the banners hang from the rail

constexpr Color k_blackBackground = Color::Hex(0x1b1b24);
// The overcast over the sky in rain, and the haze in snow.
constexpr Color k_rainGloom = Color::Hex(0x34405a, 0.32f);
constexpr Color k_snowHaze = Color::Hex(0xe8eef5, 0.2f);
// The wet sheen on the grass.
constexpr Color k_wetSheen = Color::Hex(0x2c4a7a, 0.2f);
// Splashes: short hops of spray off the grass.
constexpr engine::FloatRange k_splashLife{0.18f, 0.3f};
constexpr Vec2 k_splashVelocityMin{-1.5f, 1.5f};
constexpr Vec2 k_splashVelocityMax{1.5f, 3.5f};
// A splash that leaves at 3.5 m/s peaks after 0.14 s, about 0.25 m up, and is back at its starting
// height after 0.28 s, within the longest life of 0.3 s.
constexpr Vec2 k_splashGravity{0.0f, -25.0f};
constexpr engine::FloatRange k_splashSize{0.3f, 0.5f};
// Camera flashes.
constexpr engine::FloatRange k_flashLife{0.06f, 0.12f};
constexpr engine::FloatRange k_flashSize{0.5f, 0.9f};
constexpr Color k_flashColour = Color::Hex(0xfffbe6);
// Weather falls from a little above the top, so that no drop is born in view.
constexpr float k_weatherStartAbove = 2.0f;

// Banner colours: the fans of many sides.
constexpr std::array<std::array<std::uint32_t, 2>, 6> k_bannerColours{{{0xd8423a, 0xf2efe6},
                                                                       {0x2f6fd0, 0xffd03a},
                                                                       {0x2fae5a, 0xf2efe6},
                                                                       {0xf2b630, 0x3a3d4c},
                                                                       {0x8a4fd8, 0xf2efe6},
                                                                       {0xf07a28, 0x2f6fd0}}};
// The wave after a goal: seconds, and the swing (degrees) and lift (m) at its keys.
constexpr float k_waveLength = 1.6f;
// The three tables run in parallel, one entry per key, so they must keep the same length. The last
// time equals k_waveLength, and swing and lift begin and end at 0, so a wave starts and finishes
// with the banners at rest.
constexpr std::array<float, 6> k_waveTimes{0.0f, 0.25f, 0.55f, 0.9f, 1.25f, 1.6f};
constexpr std::array<float, 6> k_waveSwing{0.0f, 8.0f, -6.0f, 4.0f, -2.0f, 0.0f};
constexpr std::array<float, 6> k_waveLift{0.0f, 0.9f, 0.2f, 0.6f, 0.1f, 0.0f};

/// A picture edge in pixels for `metres` at `ppu`.
int Px(float metres, float ppu)
{
    // 2.5 m at 24 pixels per metre gives 60. The lower bound of 1 keeps a very thin strip from
    // becoming an empty picture.
    return std::clamp(static_cast<int>(std::lround(metres * ppu)), 1, k_maxPicturePx);
}

// Pixels per metre for the large pictures. A positive `asked` is taken as it is; otherwise the
// output height is spread over the metres from the ground top to the scene's top, so 1080 pixels
// over 13.5 m give 80. Without a renderer the scale is 1. The scene's top must lie above the
// ground top and its right edge beyond the left, as both differences are divisors.
float PixelsPerUnit(engine::World& world, const StadiumScene& s, const PitchTuning& pitch, float asked)
{
    float ppu = asked;
    if (ppu <= 0.0f)
    {
        const auto* renderer = world.Service<engine::Renderer>();
        ppu = renderer ? renderer->OutputSize().y / (s.top - pitch.groundTopY) : 1.0f;
    }
    const float widest = s.right - s.left;
    const float tallest = std::max(s.top - s.skyBottom, s.standsHeight);
    // Lowers the scale itself rather than one side, so a picture keeps its proportions. A scene 40
    // m wide allows at most 4096 / 40 = 102.4, and an asked 120 becomes 102.4.
    return std::min({ppu, k_maxPicturePx / widest, k_maxPicturePx / tallest});
}

/// A sprite of `size` m centred on its object, or a solid quad of `colour` without a picture.
engine::SpriteRenderer& Quad(engine::GameObject& object, Vec2 size, int layer, int order,
                             Color colour = Color{})
{
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSize(size);
    sprite.sortingLayer = layer;
    sprite.orderInLayer = order;
    sprite.color = colour;
    return sprite;
}

engine::GameObject& Child(engine::Scene& scene, engine::GameObject& parent, std::string name)
{
    engine::GameObject& child = scene.CreateGameObject(std::move(name));
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

/// The layer's rectangle: x from left to right, y from `bottom` to `top`.
void PlaceRect(engine::GameObject& object, const StadiumScene& s, float bottom, float top)
{
    // Places only the centre. The caller gives the quad or emitter its size and must work it out
    // from the same edges, or the two drift apart.
    object.transform().SetPosition({0.5f * (s.left + s.right), 0.5f * (bottom + top)});
}

// Makes the banners' animation: an idle state without tracks and a wave state with a swing and a
// lift track for each banner. `paths` and `restY` run in parallel, one entry per banner.
std::shared_ptr<const engine::AnimatorController> BannerController(const std::vector<std::string>& paths,
                                                                   const std::vector<float>& restY)
{
    auto c = std::make_shared<engine::AnimatorController>("banners");
    c->AddTrigger(std::string(SkyScript::k_bannerTrigger));
    c->AddState("idle");
    engine::AnimatorState& wave = c->AddState("wave");
    wave.length = k_waveLength;
    for (std::size_t b = 0; b < paths.size(); ++b)
    {
        // Neighbours swing against each other.
        const float side = b % 2 == 0 ? 1.0f : -1.0f;
        engine::PropertyTrack swing{paths[b], "rotation", engine::Interpolation::Linear, {}};
        engine::PropertyTrack lift{paths[b], "position.y", engine::Interpolation::Linear, {}};
        for (std::size_t k = 0; k < k_waveTimes.size(); ++k)
        {
            // At 0.25 s banner 0 is turned by 8 degrees and banner 1 by -8.
            swing.keys.push_back({k_waveTimes[k], engine::AnimValue::Of(side * k_waveSwing[k])});
            // The key holds the height itself and not an offset, so the resting height is added: a
            // banner hung at 5 m is at 5.9 m after 0.25 s. Without it the banners would jump down
            // to around 0.
            lift.keys.push_back({k_waveTimes[k], engine::AnimValue::Of(restY[b] + k_waveLift[k])});
        }
        wave.tracks.push_back(std::move(swing));
        wave.tracks.push_back(std::move(lift));
    }
    engine::AnimatorTransition& call = c->AddAnyStateTransition("wave");
    call.conditions.push_back({std::string(SkyScript::k_bannerTrigger)});
    // A goal scored during a wave starts the wave again instead of being ignored until it ends.
    call.canTransitionToSelf = true;
    c->AddTransition("wave", "idle").exitTime = 1.0f;
    c->Validate();
    return c;
}

/// A copy of `dry`'s box colliders on the same layer and in the same place, with the wet grip;
/// null (and a warning) when `dry` has another kind of collider or a body of its own.
engine::GameObject* WetTwin(engine::Scene& scene, engine::GameObject& dry, float friction)
{
    const std::vector<engine::BoxCollider2D*> boxes = dry.GetComponents<engine::BoxCollider2D>();
    const std::vector<engine::Collider2D*> all = dry.GetComponents<engine::Collider2D>();
    // The second list holds colliders of every kind, so equal counts mean that all of them are
    // boxes; two boxes and a circle give 2 against 3. The copy below knows only the properties of
    // boxes, and a body would not be copied at all.
    if (boxes.empty() || boxes.size() != all.size() || dry.GetComponent<engine::Rigidbody2D>())
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "BuildStadium: the ground \"" + dry.Name() +
                                            "\" is not made of box colliders alone; it stays dry in rain");
        return nullptr;
    }
    engine::GameObject& wet = scene.CreateGameObject(dry.Name() + " (wet)");
    // Switched off before it gets any collider, so that wet and dry ground do not both carry the
    // heads and the ball until RainManager swaps them.
    wet.SetActive(false);
    wet.SetLayer(dry.Layer());
    wet.SetTag(dry.Tag());
    engine::Transform& t = wet.transform();
    // Same parent and same local values put the twin exactly over the dry ground, even when that
    // ground is moved, turned or scaled.
    t.SetParent(dry.transform().Parent(), false);
    t.SetLocalPosition(dry.transform().LocalPosition());
    t.SetLocalRotation(dry.transform().LocalRotation());
    t.SetLocalScale(dry.transform().LocalScale());
    for (const engine::BoxCollider2D* box : boxes)
    {
        auto& copy = wet.AddComponent<engine::BoxCollider2D>(box->Size());
        copy.SetOffset(box->Offset());
        copy.SetIsTrigger(box->IsTrigger());
        copy.SetBounciness(box->Bounciness());
        copy.SetRestitutionThreshold(box->RestitutionThreshold());
        copy.SetDensity(box->Density());
        // Friction is the one value not taken from the dry box. A property that is later set on
        // the dry ground has to be copied in this loop too, or the pitch will behave differently
        // in rain.
        copy.SetFriction(friction);
    }
    return &wet;
}

/// Falling weather over the whole stadium: drops or flakes reach the ground top before they die,
/// and the emitter leans against the drift so that the whole width is covered at every height.
engine::ParticleSystem& Fall(engine::GameObject& object, const StadiumScene& s, const PitchTuning& pitch,
                             Vec2 velocityMin, Vec2 velocityMax, float emissionRate, float peakIntensity)
{
    const float startY = s.top + k_weatherStartAbove;
    // velocityMax.y is the slowest fall and must be below 0. From 18 m down to a ground at 0 with
    // -20 m/s the life is 0.9 s, so the slowest drop just arrives and faster ones pass below the
    // ground top.
    const float lifetime = (startY - pitch.groundTopY) / -velocityMax.y;
    // Average sideways travel during one life; positive means to the right.
    const float drift = 0.5f * (velocityMin.x + velocityMax.x) * lifetime;
    // Half the drift goes into the shift and half into the wider emitter below. For a scene from
    // -20 to 20 and a drift of 4, the centre is -2 and the half width 22: particles are born over
    // -24 to 20 and end over -20 to 24, so -20 to 20 stays covered all the way down.
    object.transform().SetPosition({0.5f * (s.left + s.right) - 0.5f * drift, startY});
    auto& fall = object.AddComponent<engine::ParticleSystem>();
    fall.emissionRate = emissionRate;
    // Room for the particles alive at once, a quarter more, and 16 spare. A rate of 300 at
    // intensity 0.5 with a life of 0.9 s has 135 alive; 168.75 rounds up to 169, which makes 185.
    fall.maxParticles = static_cast<int>(std::ceil(emissionRate * peakIntensity * lifetime * 1.25f)) + 16;
    fall.lifetime = {lifetime, lifetime};
    fall.startVelocityMin = velocityMin;
    fall.startVelocityMax = velocityMax;
    fall.shapeHalfExtents = {0.5f * (s.right - s.left + std::abs(drift)), 0.5f};
    fall.sortingLayer = k_weatherSortingLayer;
    return fall;
}

// Builds the drops with their overcast, the splashes with the wet sheen and the wet grounds, all
// hidden, and hands them to `rain`, which shows and hides them from then on.
void BuildRain(engine::Scene& scene, engine::GameObject& root, const StadiumScene& s,
               const PitchTuning& pitch, const StadiumGrounds& dry, RainManager& rain, StadiumObjects& built)
{
    const RainLook& look = s.rain;
    engine::GameObject& rainObject = Child(scene, root, "Rain");
    rainObject.SetActive(false);
    // The pool is sized for the strongest graphics setting. Raising k_highIntensity therefore
    // raises it too, and weaker settings fit inside.
    engine::ParticleSystem& drops = Fall(rainObject, s, pitch, look.velocityMin, look.velocityMax,
                                         look.emissionRate, RainManager::k_highIntensity);
    drops.startSize = {look.dropSize.x, look.dropSize.y};
    drops.startColor = look.colour;
    drops.endColor = look.colour;
    drops.velocityStretch = look.streak;
    rainObject.AddComponent<WeatherPrewarm>(drops.lifetime.max);
    // A child of the rain object, so the overcast comes and goes with the drops when RainManager
    // switches that one object.
    engine::GameObject& gloom = Child(scene, rainObject, "RainGloom");
    gloom.transform().SetPosition({0.5f * (s.left + s.right), 0.5f * (s.skyBottom + s.top)});
    Quad(gloom, {s.right - s.left, s.top - s.skyBottom}, k_stadiumSortingLayer, k_gloomOrder, k_rainGloom);

    engine::GameObject& onGrass = Child(scene, root, "RainOnGrass");
    onGrass.SetActive(false);
    PlaceRect(onGrass, s, pitch.groundTopY, s.wallBottom);
    auto& splashes = onGrass.AddComponent<engine::ParticleSystem>();
    splashes.emissionRate = look.splashRate;
    // Sized by the longest life: 75 splashes a second for 0.3 s are 22.5 alive, rounded up to 23,
    // plus 16 spare.
    splashes.maxParticles = static_cast<int>(std::ceil(look.splashRate * k_splashLife.max)) + 16;
    splashes.lifetime = k_splashLife;
    splashes.startVelocityMin = k_splashVelocityMin;
    splashes.startVelocityMax = k_splashVelocityMax;
    splashes.gravity = k_splashGravity;
    splashes.startSize = k_splashSize;
    splashes.startColor = look.colour;
    splashes.endColor = look.colour.WithAlpha(0.0f);
    splashes.shapeHalfExtents = {0.5f * (s.right - s.left), 0.5f * (s.wallBottom - pitch.groundTopY)};
    splashes.sortingLayer = k_groundWeatherSortingLayer;
    splashes.orderInLayer = k_splashOrder;
    engine::GameObject& sheen = Child(scene, onGrass, "WetSheen");
    // Covers the same strip as the splashes, from the ground top to the foot of the wall, and lies
    // under them by its lower order.
    Quad(sheen, {s.right - s.left, s.wallBottom - pitch.groundTopY}, k_groundWeatherSortingLayer,
         k_sheenOrder, k_wetSheen);

    rain.rainScr = &drops;
    rain.rainCollObj = &onGrass;
    rain.grObj = dry.heads;
    rain.gr4BallObj = dry.ball;
    if (dry.heads)
    {
        // May be null when the ground cannot be copied; RainManager then leaves the dry ground in
        // place.
        rain.rainGrObj = WetTwin(scene, *dry.heads, look.wetFriction);
    }
    // One object serving both heads and ball gets one twin. Two twins would lie on top of each
    // other, and RainManager swaps a shared ground only once because it compares both pairs.
    if (dry.ball == dry.heads)
    {
        rain.rainGr4BallObj = rain.rainGrObj;
    }
    else if (dry.ball)
    {
        rain.rainGr4BallObj = WetTwin(scene, *dry.ball, look.wetFriction);
    }
    built.rainEffect = &drops;
    built.rainOnGrass = &onGrass;
    built.wetGround = rain.rainGrObj;
    built.wetGround4Ball = rain.rainGr4BallObj;
}

engine::GameObject& BuildSnow(engine::Scene& scene, engine::GameObject& root, const StadiumScene& s,
                              const PitchTuning& pitch)
{
    const SnowLook& look = s.snow;
    engine::GameObject& snow = Child(scene, root, "Snow");
    snow.SetActive(false);
    // Snow has no intensity setting here, so its pool is sized for the full emission rate.
    engine::ParticleSystem& flakes =
        Fall(snow, s, pitch, look.velocityMin, look.velocityMax, look.emissionRate, 1.0f);
    flakes.startSize = {look.flakeSize.x, look.flakeSize.y};
    flakes.startColor = look.colour;
    flakes.endColor = look.colour;
    snow.AddComponent<WeatherPrewarm>(flakes.lifetime.max);
    engine::GameObject& haze = Child(scene, snow, "SnowHaze");
    haze.transform().SetPosition({0.5f * (s.left + s.right), 0.5f * (s.skyBottom + s.top)});
    // Uses the same drawing order as the rain's overcast; with rain and snow together both lie
    // over the sky.
    Quad(haze, {s.right - s.left, s.top - s.skyBottom}, k_stadiumSortingLayer, k_gloomOrder, k_snowHaze);
    return snow;
}

void BuildBanners(engine::Scene& scene, engine::GameObject& root, const StadiumScene& s,
                  const PitchTuning& pitch, StadiumObjects& built)
{
    engine::GameObject& banners = Child(scene, root, "Banners");
    std::vector<std::string> paths;
    std::vector<float> restY;
    // Height of the rod, the banner's upper edge. With a wall top at 2 m and banners 1.5 m tall it
    // is 3.7 m, which leaves the lower edge 0.2 m above the wall.
    const float hangY = s.WallTop() + k_bannerRaise + s.bannerSize.y;
    std::array<engine::GameObject*, 2> groups{};
    for (int g = 0; g < 2; ++g)
    {
        const std::string groupName = "BannerGroup" + std::to_string(g + 1);
        engine::GameObject& group = Child(scene, banners, groupName);
        groups[static_cast<std::size_t>(g)] = &group;
        // Each group hangs along its half of the pitch.
        const float from = g == 0 ? pitch.leftEdgeX : pitch.centreX;
        const float to = g == 0 ? pitch.centreX : pitch.rightEdgeX;
        for (int b = 0; b < s.bannersPerGroup; ++b)
        {
            // Counts on across both groups, so colours, pattern and seed do not start again in the
            // second one, while the object names do.
            const int index = g * s.bannersPerGroup + b;
            const std::string name = "Banner_" + std::to_string(b);
            engine::GameObject& banner = Child(scene, group, name);
            // Centres each banner in an equal share of the half. From -12 to 0 with three banners
            // they hang at -10, -6 and -2. With no banners the loop does not run, so there is no
            // division by zero.
            const float x =
                from + (static_cast<float>(b) + 0.5f) * (to - from) / static_cast<float>(s.bannersPerGroup);
            // The groups are given no position of their own, so pitch coordinates serve as local
            // ones. Moving a group would shift its banners away from the wall.
            banner.transform().SetLocalPosition({x, hangY});
            auto& sprite = Quad(banner, s.bannerSize, k_stadiumSortingLayer, k_bannerOrder);
            sprite.pivot = {0.5f, 1.0f}; // swings from its rod
            // After six banners the colour pairs repeat: index 7 takes pair 1 again.
            const auto& colours = k_bannerColours[static_cast<std::size_t>(index) % k_bannerColours.size()];
            engine::art::BannerLook look;
            look.main = Color::Hex(colours[0]);
            look.second = Color::Hex(colours[1]);
            look.pattern = index % engine::art::k_bannerPatternCount;
            look.seed = static_cast<std::uint32_t>(index + 1);
            const int w = Px(s.bannerSize.x, k_bannerPixelsPerMetre);
            const int h = Px(s.bannerSize.y, k_bannerPixelsPerMetre);
            banner.AddComponent<PaintOnShow>(sprite, PaintedSprite(engine::art::BannerRequest{look, w, h}));
            // The animation finds a banner by this path below the \"Banners\" object, so it must
            // match the names given above. The group name is needed because both groups have a
            // Banner_0.
            paths.push_back(groupName + "/" + name);
            restY.push_back(hangY);
        }
    }
    // Comes after the loops because the controller needs the path and resting height of every
    // banner.
    built.bannersAnim = &banners.AddComponent<engine::Animator>(BannerController(paths, restY));
    built.bannerGroup1 = groups[0];
    built.bannerGroup2 = groups[1];
}

engine::GameObject& BuildFlashes(engine::Scene& scene, engine::GameObject& crowd, const StadiumScene& s,
                                 float lowestStandsTop)
{
    engine::GameObject& flashes = Child(scene, crowd, "Flashes");
    // The band runs from the wall top to the top of the lowest stands, so a flash appears in front
    // of the crowd whichever stands are shown, not in the sky above a low one.
    PlaceRect(flashes, s, s.WallTop(), lowestStandsTop);
    auto& pops = flashes.AddComponent<engine::ParticleSystem>();
    pops.emissionRate = s.flashRate;
    pops.maxParticles = static_cast<int>(std::ceil(s.flashRate * k_flashLife.max)) + 8;
    pops.lifetime = k_flashLife;
    pops.startSize = k_flashSize;
    pops.startColor = k_flashColour;
    pops.endColor = k_flashColour.WithAlpha(0.0f);
    pops.shapeHalfExtents = {0.5f * (s.right - s.left), 0.5f * (lowestStandsTop - s.WallTop())};
    pops.sortingLayer = k_stadiumSortingLayer;
    pops.orderInLayer = k_flashOrder;
    return flashes;
}

} // namespace

StadiumObjects BuildStadium(engine::Scene& scene, const StadiumsContent& content, const PitchTuning& pitch,
                            const StadiumBuildOptions& options)
{
    const StadiumScene& s = content.scene;
    const float ppu = PixelsPerUnit(scene.world(), s, pitch, options.pixelsPerUnit);
    const float width = s.right - s.left;
    const int widthPx = Px(width, ppu);
    StadiumObjects built;

    engine::GameObject& root = scene.CreateGameObject("Stadium");
    built.root = &root;

    engine::GameObject& black = Child(scene, root, "BlackBackground");
    black.SetActive(false);
    PlaceRect(black, s, pitch.groundTopY, s.top);
    Quad(black, {width, s.top - pitch.groundTopY}, k_stadiumSortingLayer, k_blackOrder, k_blackBackground);
    built.blackBackground = &black;

    engine::GameObject& skies = Child(scene, root, "Stadiums");
    const int skyHeightPx = Px(s.top - s.skyBottom, ppu);
    for (std::size_t i = 0; i < content.stadiums.size(); ++i)
    {
        engine::GameObject& stadium = Child(scene, skies, "Stadium_" + std::to_string(i));
        // Inactive from the start, which keeps PaintOnShow from painting: the tree holds a request
        // for each sky, and a picture is made only for one that gets shown.
        stadium.SetActive(false);
        PlaceRect(stadium, s, s.skyBottom, s.top);
        auto& sprite = Quad(stadium, {width, s.top - s.skyBottom}, k_stadiumSortingLayer, k_skyOrder);
        const engine::art::StadiumLook look = content.stadiums[i].look;
        stadium.AddComponent<PaintOnShow>(sprite,
                                          PaintedSprite(engine::art::SkyRequest{look, widthPx, skyHeightPx}));
        built.stadiums.push_back(&stadium);
    }

    engine::GameObject& stands = Child(scene, root, "Stands");
    PlaceRect(stands, s, s.wallBottom, s.wallBottom + s.standsHeight);
    // Gets no PaintOnShow, because its picture depends on the stored stands:
    // SkyScript::SetTribunes sets the texture from the matching record.
    built.stands = &Quad(stands, {width, s.standsHeight}, k_stadiumSortingLayer, k_standsOrder);

    const float lowestStandsTop = s.StandsTop(content.FewestTiers());
    // The flashes under a parent of their own: the black background hides and shows the parent,
    // and the sky's choice for the flashes survives that.
    engine::GameObject& crowd = Child(scene, root, "Crowd");
    built.flashes = &BuildFlashes(scene, crowd, s, lowestStandsTop);
    BuildBanners(scene, root, s, pitch, built);

    engine::GameObject& wall = Child(scene, root, "Wall");
    PlaceRect(wall, s, s.wallBottom, s.WallTop());
    built.wall = &Quad(wall, {width, s.WallTop() - s.wallBottom}, k_stadiumSortingLayer, k_wallOrder);
    const int wallHeightPx = Px(s.WallTop() - s.wallBottom, ppu);
    wall.AddComponent<PaintOnShow>(*built.wall,
                                   PaintedSprite(engine::art::WallBandRequest{widthPx, wallHeightPx, 1}));

    // The behaviours, wired here; the hub finds them by type.
    auto& chooser = root.AddComponent<StadiumChooseScript>();
    chooser.backgr = &black;
    // Lists whole groups, so switching one takes its children along. The banners' object is
    // reached through the animator, which BuildBanners must have filled in before.
    chooser.sceneObjects = {&skies, &stands, &crowd, &built.bannersAnim->gameObject(), &wall};
    chooser.stadiums = built.stadiums;
    built.chooser = &chooser;

    auto& sky = root.AddComponent<SkyScript>();
    const int standsHeightPx = Px(s.standsHeight, ppu);
    for (const Tribunes& record : content._tribunes)
    {
        const engine::art::StandsLook look = record.look;
        // Keeps the order of the content's list, since SkyScript uses the stored stands number as
        // an index into it. Only the request is stored here; the picture is painted when
        // SetTribunes asks for it.
        sky._tribunes.push_back(
            {record._weather, PaintedSprite(engine::art::StandsRequest{look, widthPx, standsHeightPx})});
    }
    sky.randCol = content.randCol;
    sky.wallSprs = {built.wall};
    sky.stadiumSprR = built.stands;
    sky.bannersAnim = built.bannersAnim;
    sky.bannerGroup1 = built.bannerGroup1;
    sky.bannerGroup2 = built.bannerGroup2;
    // The flashes themselves and not their \"Crowd\" parent, so that hiding them for stands 0 is
    // independent of the chooser's switch.
    sky.obj_Splashes = built.flashes;
    built.snow = &BuildSnow(scene, root, s, pitch);
    sky.obj_Snow = built.snow;
    built.sky = &sky;

    auto& rain = root.AddComponent<RainManager>();
    BuildRain(scene, root, s, pitch, options.dryGround, rain, built);
    built.rain = &rain;
    return built;
}

} // namespace game
