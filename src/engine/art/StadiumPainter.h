#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"

#include <cstdint>

namespace engine::art
{

enum class SkyKind
{
    Day,
    Dusk,
    Night, ///< with the floodlights on
};

/// What shows above the stands.
enum class SkylineKind
{
    City,
    Towers,
    Hills,
    OldTown,
};

/// The weather of a stands record, numbered as content numbers it.
enum class Weather
{
    Clear,
    Rain,
    Snow,
    Sun,
    RainAndSnow,
};

/// One stadium backdrop: sky, skyline, stands with their crowd, and the wall band along the pitch.
struct StadiumLook
{
    SkyKind sky = SkyKind::Day;
    SkylineKind skyline = SkylineKind::City;
    std::uint32_t skylineSeed = 1;          ///< places buildings, clouds, stars and the crowd
    Color structure = Color::Hex(0x8f98aa); ///< concrete and roof of the stands
    Color seats = Color::Hex(0x2f6fd0);
    Color crowdA = Color::Hex(0xe0463c); ///< the colours most fans wear
    Color crowdB = Color::Hex(0xf2efe6);
    Color wall = Color::Hex(0x2b7fd4); ///< the band of boards along the pitch
    float crowdDensity = 0.85f;        ///< share of seats taken, 0 to 1
    bool roof = true;

    bool operator==(const StadiumLook&) const = default;
};

/// The stands alone, to lay over a backdrop: transparent above the stands.
struct StandsLook
{
    int tiers = 2; ///< 1 to 3
    Color structure = Color::Hex(0x9aa2b3);
    Color seats = Color::Hex(0xd8423a);
    Color crowdA = Color::Hex(0x2f6fd0);
    Color crowdB = Color::Hex(0xffd03a);
    Color wall = Color::Hex(0x2b7fd4);
    float crowdDensity = 0.85f;       ///< 0 to 1
    bool banners = true;              ///< pennants and flags along the tier fronts
    Weather weather = Weather::Clear; ///< tints the stands and dresses them (umbrellas, snow caps)
    std::uint32_t seed = 1;

    bool operator==(const StandsLook&) const = default;
};

/// A cloth banner the fans hang over the front of the stands.
struct BannerLook
{
    Color main = Color::Hex(0xd8423a);
    Color second = Color::Hex(0xf2efe6);
    int pattern = 0;        ///< 0 a stripe across, 1 halves, 2 a chevron
    std::uint32_t seed = 1; ///< picks the emblem

    bool operator==(const BannerLook&) const = default;
};
inline constexpr int k_bannerPatternCount = 3;

/// Number of stadium presets and stands presets.
inline constexpr int k_stadiumPresetCount = 18;
inline constexpr int k_standsPresetCount = 6;

/// Eighteen distinct stadiums (0 to 17): every sky, skyline and palette differs between them.
/// Throws std::invalid_argument for another index.
StadiumLook StadiumLookPreset(int index);
/// Six stands (0 to 5) with the weather of each: 0 clear without banners, 1 rain, 2 snow, 3 sun,
/// 4 rain and snow, 5 clear. Throws std::invalid_argument for another index.
StandsLook StandsLookPreset(int index);

/// Paints an opaque backdrop of `widthPx` x `heightPx` (each 1 to 4096 px); the wall band fills
/// the bottom seventh, where the pitch begins. Throws std::invalid_argument for a bad size, an
/// enumeration out of range or a crowd density outside 0 to 1.
Image PaintStadiumBackdrop(const StadiumLook& look, int widthPx, int heightPx);

/// Paints the sky layer of a level, `widthPx` x `heightPx` (each 1 to 4096 px), opaque: sky,
/// skyline, floodlights and, from 62 % of the height down, the stadium's own stand, smaller and
/// further away than PaintStands' stands, which are laid in front of its lower part. No wall band.
/// Throws as PaintStadiumBackdrop does.
Image PaintStadiumSky(const StadiumLook& look, int widthPx, int heightPx);

/// The share of a PaintStands picture's height that its wall band takes, at the bottom.
inline constexpr double k_standsWallBandShare = 0.14;
/// The share of a PaintStands picture's height left transparent above stands of `tiers` tiers
/// (clamped to 1 to 3).
double StandsClearTopShare(int tiers);

/// Paints stands of `widthPx` x `heightPx` (each 1 to 4096 px) with the wall band at the bottom,
/// transparent above the top tier. Throws std::invalid_argument as PaintStadiumBackdrop does.
Image PaintStands(const StandsLook& look, int widthPx, int heightPx);

/// Paints the band of boards along the pitch, `widthPx` x `heightPx` (each 1 to 4096 px), opaque
/// and in greys only, so that a sprite's tint gives it the wall colour; `seed` places the boards.
/// Throws std::invalid_argument for a bad size.
Image PaintWallBand(int widthPx, int heightPx, std::uint32_t seed);

/// Paints a banner hanging from its rod at the top, `widthPx` x `heightPx` (each 1 to 4096 px),
/// transparent around the cloth. Throws std::invalid_argument for a bad size or pattern.
Image PaintBanner(const BannerLook& look, int widthPx, int heightPx);

} // namespace engine::art
