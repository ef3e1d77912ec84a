#pragma once

#include "game/content/MatchTuning.h"
#include "game/content/StadiumsContent.h"

#include <vector>

namespace engine
{
class Animator;
class GameObject;
class ParticleSystem;
class Scene;
class SpriteRenderer;
} // namespace engine

namespace game
{

class RainManager;
class SkyScript;
class StadiumChooseScript;

/// Sorting layers of the stadium. The pitch's grass belongs between k_stadiumSortingLayer and
/// k_groundWeatherSortingLayer; the heads and the ball (layer 0) in front of the grass weather.
inline constexpr int k_stadiumSortingLayer = -20;
inline constexpr int k_groundWeatherSortingLayer = -2;
inline constexpr int k_weatherSortingLayer = 20;

/// Dry ground of the level that the rain's wet ground takes the place of, each an object whose
/// colliders are all boxes (other colliders get no wet twin, and the dry ground then stays).
struct StadiumGrounds
{
    engine::GameObject* heads = nullptr;
    engine::GameObject* ball = nullptr; ///< may be `heads` itself
};

struct StadiumBuildOptions
{
    StadiumGrounds dryGround;
    /// Texture pixels per metre; 0: the renderer's output height over the view from the ground top to
    /// the sky's top. Pictures are capped at 4096 px.
    float pixelsPerUnit = 0.0f;
};

/// What BuildStadium made; all owned by the scene.
struct StadiumObjects
{
    engine::GameObject* root = nullptr;
    StadiumChooseScript* chooser = nullptr;
    SkyScript* sky = nullptr;
    RainManager* rain = nullptr;
    /// The sky layer of each stadium, by number; all hidden until the chooser shows one.
    std::vector<engine::GameObject*> stadiums;
    engine::GameObject* blackBackground = nullptr;
    engine::SpriteRenderer* stands = nullptr;
    engine::SpriteRenderer* wall = nullptr;
    engine::Animator* bannersAnim = nullptr;
    engine::GameObject* bannerGroup1 = nullptr;
    engine::GameObject* bannerGroup2 = nullptr;
    /// Camera flashes in the crowd.
    engine::GameObject* flashes = nullptr;
    engine::ParticleSystem* rainEffect = nullptr;
    /// Splashes and the wet sheen on the grass.
    engine::GameObject* rainOnGrass = nullptr;
    /// Wet twins of the dry grounds; null where none could be made.
    engine::GameObject* wetGround = nullptr;
    engine::GameObject* wetGround4Ball = nullptr;
    engine::GameObject* snow = nullptr;
};

/// Builds the level's stadium in `scene` from `content`: the eighteen sky layers (each painted when
/// first shown), the stands, the wall band, two banner groups with their waving animation, the camera
/// flashes, rain with its splashes and wet ground, snow, a black background, and the behaviours that
/// show the stored stadium and stands with their weather (StadiumChooseScript, SkyScript,
/// RainManager). `pitch` gives the ground top the weather falls to.
StadiumObjects BuildStadium(engine::Scene& scene, const StadiumsContent& content, const PitchTuning& pitch,
                            const StadiumBuildOptions& options = {});

} // namespace game
