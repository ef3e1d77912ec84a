#pragma once

#include "engine/art/StadiumPainter.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace game
{

struct StadiumEntry
{
    std::string name;
    engine::art::StadiumLook look;
};

/// A stands record: the stands' look and their weather.
struct Tribunes
{
    enum class Weather
    {
        clear = 0,
        rain = 1,
        snow = 2,
        sun = 3,
        rain_and_snow = 4,
    };

    Weather _weather = Weather::clear;
    engine::art::StandsLook look; ///< look.weather follows `_weather`
};

/// The rain of the rainy stands: drops over the whole stadium, splashes on the grass, and the grip
/// of the wet ground.
struct RainLook
{
    float emissionRate = 0.0f; ///< drops per second over the whole width at intensity 1
    engine::Vec2 velocityMin;  ///< m/s; y below 0, so that drops fall
    engine::Vec2 velocityMax;  ///< m/s; y below 0
    engine::Vec2 dropSize;     ///< m, the smallest and the largest
    float streak = 0.0f;       ///< s of travel a drop is drawn stretched over
    engine::Color colour;      ///< of a drop
    float splashRate = 0.0f;   ///< splashes per second over the whole width
    float wetFriction = 0.0f;  ///< friction of the wet ground's colliders
};

/// The snowfall of the snowy stands.
struct SnowLook
{
    float emissionRate = 0.0f; ///< flakes per second over the whole width
    engine::Vec2 velocityMin;  ///< m/s; y below 0
    engine::Vec2 velocityMax;  ///< m/s; y below 0
    engine::Vec2 flakeSize;    ///< m, the smallest and the largest
    engine::Color colour;
};

/// Where the level's stadium lies, in metres of the world, and how its weather and crowd look.
/// From back to front: the sky layer (sky, skyline, floodlights and the stadium's own stand), the
/// stands, the wall band along the far side of the grass.
struct StadiumScene
{
    float left = 0.0f;  ///< x where every layer begins
    float right = 0.0f; ///< x where every layer ends
    float top = 0.0f;   ///< top of the sky
    /// Bottom of the sky layer; the lowest stands hide it.
    float skyBottom = 0.0f;
    /// The grass's far edge, where the wall band and the stands stand; above the ground top.
    float wallBottom = 0.0f;
    /// Height of the stands picture, its wall band included (engine::art::k_standsWallBandShare).
    float standsHeight = 0.0f;
    RainLook rain;
    SnowLook snow;
    int bannersPerGroup = 0; ///< banners in each of the two banner groups
    engine::Vec2 bannerSize; ///< m
    float flashRate = 0.0f;  ///< camera flashes per second in the crowd

    /// Top of the wall band.
    float WallTop() const;
    /// Top of the highest row of stands of `tiers` tiers (1 to 3).
    float StandsTop(int tiers) const;
};

struct StadiumsContent
{
    static constexpr int k_stadiumCount = 18;
    static constexpr int k_tribunesCount = 6;

    std::vector<StadiumEntry> stadiums; ///< by stadium number
    std::vector<Tribunes> _tribunes;    ///< by stands index
    std::vector<engine::Color> randCol; ///< candidate wall colours, at least one
    StadiumScene scene;

    /// The fewest tiers of any stands record (3 without records).
    int FewestTiers() const;
};

} // namespace game
