/*
 * Turns the arguments of each painter into plain values that can be passed around, compared and
 * hashed before anything is drawn. A caller fills in one of the structs, wraps it in the
 * ArtRequest variant and hands it to Paint for the picture, to SizeOf for its dimensions or to
 * HashRequest for a lookup. The defaulted operators compare member by member, and the variant
 * compares the held alternative first, so requests for different painters are never equal even
 * when their numbers match.
 */
#pragma once

#include "engine/art/BallPainter.h"
#include "engine/art/BonusPainter.h"
#include "engine/art/BootPainter.h"
#include "engine/art/EffectPainter.h"
#include "engine/art/HeadPainter.h"
#include "engine/art/IconPainter.h"
#include "engine/art/PitchPainter.h"
#include "engine/art/StadiumPainter.h"
#include "engine/art/UiPainter.h"
#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <variant>

namespace engine::art
{

// One request per painter: its arguments, comparable and hashable, so that a cache can key on it.

struct HeadRequest
{
    HeadLook look;
    int sizePx = 128;
    // Takes part in ==, so the left and right facing pictures of one look are two separate keys.
    bool facingRight = false;
    Vec2 lookDir{}; ///< x right, y up; see PaintHead
    bool operator==(const HeadRequest&) const = default;
};

struct BootRequest
{
    Color main;
    Color stripe;
    int sizePx = 64;
    bool operator==(const BootRequest&) const = default;
};

struct BallRequest
{
    BallKind kind = BallKind::Normal;
    // Edge of the picture, not the ball's diameter: at 64 px PaintBall draws the normal ball with
    // a radius of 64 * 0.44 = 28.16 px and leaves the rest as margin.
    int sizePx = 64;
    bool operator==(const BallRequest&) const = default;
};

struct GoalRequest
{
    int widthPx = 96;
    int heightPx = 220;
    bool facingRight = true;
    bool operator==(const GoalRequest&) const = default;
};

struct PitchRequest
{
    int widthPx = 1280;
    int heightPx = 160;
    PitchLook look;
    bool operator==(const PitchRequest&) const = default;
};

struct StadiumRequest
{
    StadiumLook look;
    int widthPx = 1280;
    int heightPx = 720;
    bool operator==(const StadiumRequest&) const = default;
};

struct StandsRequest
{
    StandsLook look;
    int widthPx = 1280;
    int heightPx = 720;
    bool operator==(const StandsRequest&) const = default;
};

struct IconRequest
{
    IconKind kind = IconKind::Pause;
    int sizePx = 64;
    bool operator==(const IconRequest&) const = default;
};

struct PanelRequest
{
    PanelLook look;
    int widthPx = 640;
    int heightPx = 400;
    bool operator==(const PanelRequest&) const = default;
};

struct ButtonRequest
{
    ButtonLook look;
    int widthPx = 200;
    int heightPx = 72;
    // The pressed and the released button are distinct requests, since this flag is compared like
    // the sizes.
    bool pressed = false;
    bool operator==(const ButtonRequest&) const = default;
};

struct ParticleRequest
{
    ParticleKind kind = ParticleKind::SoftDot;
    int sizePx = 32;
    bool operator==(const ParticleRequest&) const = default;
};

struct ShadowRequest
{
    int widthPx = 96;
    int heightPx = 24;
    bool operator==(const ShadowRequest&) const = default;
};

struct LightningRequest
{
    int widthPx = 96;
    int heightPx = 256;
    // Part of the key: two requests of one size but with different seeds do not compare equal.
    std::uint32_t seed = 1;
    bool operator==(const LightningRequest&) const = default;
};

struct BonusPickupRequest
{
    BonusPickup kind = BonusPickup::BallBig;
    int sizePx = 96;
    bool operator==(const BonusPickupRequest&) const = default;
};

struct ShieldBubbleRequest
{
    int sizePx = 128;
    bool operator==(const ShieldBubbleRequest&) const = default;
};

// Sizes are given per frame, while the painted picture is the whole sheet. The defaults give 2 *
// 128 = 256 px across and 8 * 32 = 256 px down, holding 16 frames.
struct BoltSheetRequest
{
    int columns = 2;
    int rows = 8;
    int frameWidthPx = 128;
    int frameHeightPx = 32;
    bool operator==(const BoltSheetRequest&) const = default;
};

/// A level's sky layer of a stadium (PaintStadiumSky).
struct SkyRequest
{
    StadiumLook look;
    int widthPx = 1280;
    int heightPx = 720;
    bool operator==(const SkyRequest&) const = default;
};

struct BannerRequest
{
    BannerLook look;
    int widthPx = 64;
    int heightPx = 96;
    bool operator==(const BannerRequest&) const = default;
};

struct WallBandRequest
{
    int widthPx = 1280;
    int heightPx = 64;
    std::uint32_t seed = 1;
    bool operator==(const WallBandRequest&) const = default;
};

using ArtRequest = std::variant<HeadRequest, BootRequest, BallRequest, GoalRequest, PitchRequest,
                                StadiumRequest, StandsRequest, IconRequest, PanelRequest, ButtonRequest,
                                ParticleRequest, ShadowRequest, LightningRequest, SkyRequest, BannerRequest,
                                WallBandRequest, BonusPickupRequest, ShieldBubbleRequest, BoltSheetRequest>;

/// Paints what `request` describes with its painter (throws as that painter does).
Image Paint(const ArtRequest& request);

/// Width and height in pixels of the picture Paint(request) makes, found without painting.
struct PaintedSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PaintedSize&) const = default;
};
PaintedSize SizeOf(const ArtRequest& request);

/// A hash that agrees with ==: equal requests hash equal (+0 and -0 included).
std::size_t HashRequest(const ArtRequest& request);

// Function object for the hash parameter of an unordered container, whose default key comparison
// is the variant's ==. Lookups work only while HashRequest and that == agree, so a member added to
// a request must not make equal requests hash apart.
struct ArtRequestHash
{
    std::size_t operator()(const ArtRequest& request) const { return HashRequest(request); }
};

} // namespace engine::art
