#pragma once

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::art
{

enum class HairStyle
{
    Short,
    Spiky,
    Curly,
    Long,
    Bald,
    Mohawk,
    Bun,
    Cap,
};

enum class BrowStyle
{
    Soft,
    Thick,
    Angry,
    Raised,
};

enum class MouthStyle
{
    Grin,
    Grit,
    Open,
};

/// Everything that decides how a head looks; the same record always paints the same head.
struct HeadLook
{
    int skinTone = 2; ///< 0 to 7, light to dark (k_skinTones)
    HairStyle hair = HairStyle::Short;
    int hairColour = 1; ///< 0 to 5 (k_hairColours); coaches are grey whatever it says
    int eyeColour = 0;  ///< 0 to 4 (k_eyeColours)
    BrowStyle brows = BrowStyle::Soft;
    MouthStyle mouth = MouthStyle::Grin;
    bool beard = false;
    bool headband = false;
    bool glasses = false;
    /// Older look: grey hair, wrinkles, and glasses unless the hair style is a cap.
    bool coach = false;
    /// Colour of the cap, the headband and a bun's tie.
    Color accent = Color::Hex(0xe0463c);

    bool operator==(const HeadLook&) const = default;
};

/// Where the head circle sits in a painted head, as fractions of the picture's edge: the renderer
/// places the picture so that this circle covers the physics circle. Hair and cap brims may reach
/// outside it.
inline constexpr float k_headCircleCentreX = 0.5f;
inline constexpr float k_headCircleCentreY = 0.56f;
inline constexpr float k_headCircleRadius = 0.37f;

/// Paints a head into a `sizePx` x `sizePx` picture (1 to 4096 px). The face looks to the left;
/// `facingRight` gives its exact mirror image. `lookDir` is where the eyes look, x right and y up
/// (the ball's position minus the head's); a zero vector looks straight ahead. Throws
/// std::invalid_argument naming the field when the size or an index of `look` is out of range.
Image PaintHead(const HeadLook& look, int sizePx, bool facingRight = false, Vec2 lookDir = {});

/// A plausible look drawn from `seed` (same seed, same look), for rosters without authored looks.
HeadLook MakeHeadLook(std::uint64_t seed, bool coach = false);

/// Names as content files write them: "short", "spiky", ..., "grin", "soft", ...
std::string_view ToString(HairStyle style);
std::string_view ToString(BrowStyle style);
std::string_view ToString(MouthStyle style);
std::optional<HairStyle> ParseHairStyle(std::string_view name);
std::optional<BrowStyle> ParseBrowStyle(std::string_view name);
std::optional<MouthStyle> ParseMouthStyle(std::string_view name);

} // namespace engine::art
