#pragma once

#include "engine/art/StadiumPainter.h"
#include "engine/core/Color.h"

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

struct StadiumsContent
{
    static constexpr int k_stadiumCount = 18;
    static constexpr int k_tribunesCount = 6;

    std::vector<StadiumEntry> stadiums; ///< by stadium number
    std::vector<Tribunes> _tribunes;    ///< by stands index
    std::vector<engine::Color> randCol; ///< candidate wall colours, at least one
};

} // namespace game
