/*
 * Gives an art request its three operations: hash it, paint it and tell its size. Each one hands
 * the variant to a visitor that picks the code for the request type held. The hash feeds the
 * fields one after another into a running state that starts from the type's index; painting passes
 * the fields on to the matching painter; the size is read from the fields alone. A new request
 * type needs an overload in the hash and paint visitors, or std::visit does not compile.
 */
#include "engine/art/ArtRequest.h"

#include "engine/art/detail/Canvas.h"

#include <cstring>
#include <type_traits>

namespace engine::art
{
namespace
{

// Each Add mixes one value into the state and returns the object, so calls can be chained. Structs
// are broken down into their fields, and in the end each number, flag and enum goes through the
// 64-bit overload. Since the state carries over, the order of the calls is part of the result.
class Hasher
{
public:
    // The kind goes in before any field, so that types with the same fields start from different
    // states.
    explicit Hasher(std::uint64_t kind) : m_state(detail::HashMix(0x61727421ull, kind)) {}

    Hasher& Add(std::uint64_t v)
    {
        m_state = detail::HashMix(m_state, v);
        return *this;
    }
    // Widened with its sign: -1 becomes 64 set bits.
    Hasher& Add(int v) { return Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
    Hasher& Add(std::uint32_t v) { return Add(static_cast<std::uint64_t>(v)); }
    Hasher& Add(bool v) { return Add(static_cast<std::uint64_t>(v ? 1 : 0)); }
    Hasher& Add(float v)
    {
        // +0 and -0 compare equal, so they must hash equal.
        if (v == 0.0f)
        {
            v = 0.0f;
        }
        std::uint32_t bits = 0;
        // Hashes the exact bit pattern, so floats that differ only in the last bit count as
        // different values. The copy avoids reading a float through an integer pointer, which the
        // language does not allow.
        std::memcpy(&bits, &v, sizeof bits);
        return Add(static_cast<std::uint64_t>(bits));
    }
    // Takes enums by their numeric value. The constraint keeps the template to enums and leaves
    // structs to their own overloads.
    template <class E>
    requires std::is_enum_v<E> Hasher& Add(E v) { return Add(static_cast<std::uint64_t>(v)); }
    Hasher& Add(Color c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Hasher& Add(Vec2 v) { return Add(v.x).Add(v.y); }
    Hasher& Add(const HeadLook& l)
    {
        // Equal looks must give equal hashes, which holds as long as only fields that take part in
        // the comparison are mixed in. Leaving a field out does not break the map; it only puts
        // looks that differ in that field alone into the same bucket.
        return Add(l.skinTone)
            .Add(l.hair)
            .Add(l.hairColour)
            .Add(l.eyeColour)
            .Add(l.brows)
            .Add(l.mouth)
            .Add(l.beard)
            .Add(l.headband)
            .Add(l.glasses)
            .Add(l.coach)
            .Add(l.accent);
    }
    Hasher& Add(const PitchLook& l) { return Add(l.stripeCount).Add(l.light).Add(l.dark).Add(l.markings); }
    Hasher& Add(const StadiumLook& l)
    {
        // Members that are structs themselves, such as colours, resolve to their own overload, so
        // a nested value is hashed field by field and padding bytes never get in.
        return Add(l.sky)
            .Add(l.skyline)
            .Add(l.skylineSeed)
            .Add(l.structure)
            .Add(l.seats)
            .Add(l.crowdA)
            .Add(l.crowdB)
            .Add(l.wall)
            .Add(l.crowdDensity)
            .Add(l.roof);
    }
    Hasher& Add(const StandsLook& l)
    {
        return Add(l.tiers)
            .Add(l.structure)
            .Add(l.seats)
            .Add(l.crowdA)
            .Add(l.crowdB)
            .Add(l.wall)
            .Add(l.crowdDensity)
            .Add(l.banners)
            .Add(l.weather)
            .Add(l.seed);
    }
    Hasher& Add(const PanelLook& l)
    {
        return Add(l.top)
            .Add(l.bottom)
            .Add(l.titleBar)
            .Add(l.titleBarPx)
            .Add(l.cornerRadiusPx)
            .Add(l.outlinePx);
    }
    Hasher& Add(const BannerLook& l) { return Add(l.main).Add(l.second).Add(l.pattern).Add(l.seed); }
    Hasher& Add(const ButtonLook& l) { return Add(l.face).Add(l.cornerRadiusPx).Add(l.outlinePx); }

    // Where size_t has 32 bits, this keeps the lower half of the state.
    std::size_t Value() const { return static_cast<std::size_t>(m_state); }

private:
    std::uint64_t m_state;
};

// One overload for each request type, each starting a new Hasher from the same kind value. The
// visitor is built anew for every request, because kind has to be the index of the type being
// visited.
struct HashVisitor
{
    std::uint64_t kind;
    std::size_t operator()(const HeadRequest& r) const
    {
        // The look direction goes in as two exact floats, so only directions that are equal share
        // a hash. The art cache snaps the direction before its lookup, which is what lets nearby
        // ones meet.
        return Hasher(kind).Add(r.look).Add(r.sizePx).Add(r.facingRight).Add(r.lookDir).Value();
    }
    std::size_t operator()(const BootRequest& r) const
    {
        return Hasher(kind).Add(r.main).Add(r.stripe).Add(r.sizePx).Value();
    }
    std::size_t operator()(const BallRequest& r) const
    {
        return Hasher(kind).Add(r.kind).Add(r.sizePx).Value();
    }
    std::size_t operator()(const GoalRequest& r) const
    {
        return Hasher(kind).Add(r.widthPx).Add(r.heightPx).Add(r.facingRight).Value();
    }
    std::size_t operator()(const PitchRequest& r) const
    {
        return Hasher(kind).Add(r.widthPx).Add(r.heightPx).Add(r.look).Value();
    }
    std::size_t operator()(const StadiumRequest& r) const
    {
        return Hasher(kind).Add(r.look).Add(r.widthPx).Add(r.heightPx).Value();
    }
    std::size_t operator()(const StandsRequest& r) const
    {
        return Hasher(kind).Add(r.look).Add(r.widthPx).Add(r.heightPx).Value();
    }
    std::size_t operator()(const IconRequest& r) const
    {
        // Icons, balls, particles and bonus pickups all hash a kind and a size. Without the index
        // at the start, an icon and a ball with the same two numbers would always collide.
        return Hasher(kind).Add(r.kind).Add(r.sizePx).Value();
    }
    std::size_t operator()(const PanelRequest& r) const
    {
        return Hasher(kind).Add(r.look).Add(r.widthPx).Add(r.heightPx).Value();
    }
    std::size_t operator()(const ButtonRequest& r) const
    {
        // The pressed state is part of the key, so a button's two states are separate pictures.
        return Hasher(kind).Add(r.look).Add(r.widthPx).Add(r.heightPx).Add(r.pressed).Value();
    }
    std::size_t operator()(const ParticleRequest& r) const
    {
        return Hasher(kind).Add(r.kind).Add(r.sizePx).Value();
    }
    std::size_t operator()(const ShadowRequest& r) const
    {
        return Hasher(kind).Add(r.widthPx).Add(r.heightPx).Value();
    }
    std::size_t operator()(const LightningRequest& r) const
    {
        return Hasher(kind).Add(r.widthPx).Add(r.heightPx).Add(r.seed).Value();
    }
    std::size_t operator()(const SkyRequest& r) const
    {
        return Hasher(kind).Add(r.look).Add(r.widthPx).Add(r.heightPx).Value();
    }
    std::size_t operator()(const BannerRequest& r) const
    {
        return Hasher(kind).Add(r.look).Add(r.widthPx).Add(r.heightPx).Value();
    }
    std::size_t operator()(const WallBandRequest& r) const
    {
        // The seed counts as well: two bands of equal size but different seeds are different
        // requests.
        return Hasher(kind).Add(r.widthPx).Add(r.heightPx).Add(r.seed).Value();
    }
    std::size_t operator()(const BonusPickupRequest& r) const
    {
        return Hasher(kind).Add(r.kind).Add(r.sizePx).Value();
    }
    std::size_t operator()(const ShieldBubbleRequest& r) const { return Hasher(kind).Add(r.sizePx).Value(); }
    std::size_t operator()(const BoltSheetRequest& r) const
    {
        return Hasher(kind).Add(r.columns).Add(r.rows).Add(r.frameWidthPx).Add(r.frameHeightPx).Value();
    }
};

// Unpacks each request into its painter's arguments. Many of these are plain ints side by side, so
// two swapped by mistake would still compile and paint the wrong shape.
struct PaintVisitor
{
    Image operator()(const HeadRequest& r) const
    {
        return PaintHead(r.look, r.sizePx, r.facingRight, r.lookDir);
    }
    Image operator()(const BootRequest& r) const { return PaintBoot(r.main, r.stripe, r.sizePx); }
    Image operator()(const BallRequest& r) const { return PaintBall(r.kind, r.sizePx); }
    Image operator()(const GoalRequest& r) const { return PaintGoal(r.widthPx, r.heightPx, r.facingRight); }
    Image operator()(const PitchRequest& r) const { return PaintPitch(r.widthPx, r.heightPx, r.look); }
    Image operator()(const StadiumRequest& r) const
    {
        return PaintStadiumBackdrop(r.look, r.widthPx, r.heightPx);
    }
    Image operator()(const StandsRequest& r) const { return PaintStands(r.look, r.widthPx, r.heightPx); }
    Image operator()(const IconRequest& r) const { return PaintIcon(r.kind, r.sizePx); }
    Image operator()(const PanelRequest& r) const { return PaintPanel(r.look, r.widthPx, r.heightPx); }
    Image operator()(const ButtonRequest& r) const
    {
        return PaintButton(r.look, r.widthPx, r.heightPx, r.pressed);
    }
    Image operator()(const ParticleRequest& r) const { return PaintParticle(r.kind, r.sizePx); }
    Image operator()(const ShadowRequest& r) const { return PaintDropShadow(r.widthPx, r.heightPx); }
    Image operator()(const LightningRequest& r) const
    {
        return PaintLightningStrike(r.widthPx, r.heightPx, r.seed);
    }
    Image operator()(const BonusPickupRequest& r) const { return PaintBonusPickup(r.kind, r.sizePx); }
    Image operator()(const ShieldBubbleRequest& r) const { return PaintShieldBubble(r.sizePx); }
    Image operator()(const BoltSheetRequest& r) const
    {
        // The grid comes first, then the size of one frame; all four are ints, so only the order
        // tells them apart.
        return PaintBoltSheet(r.columns, r.rows, r.frameWidthPx, r.frameHeightPx);
    }
    Image operator()(const SkyRequest& r) const { return PaintStadiumSky(r.look, r.widthPx, r.heightPx); }
    Image operator()(const BannerRequest& r) const { return PaintBanner(r.look, r.widthPx, r.heightPx); }
    Image operator()(const WallBandRequest& r) const { return PaintWallBand(r.widthPx, r.heightPx, r.seed); }
};

// Chooses the rule at compile time by the names of the request's fields, so a new type gets its
// size here without an overload. One that has none of the expected fields does not compile.
struct SizeVisitor
{
    template <class R> PaintedSize operator()(const R& r) const
    {
        if constexpr (requires { r.sizePx; })
        {
            // A single size means a square picture.
            return {r.sizePx, r.sizePx};
        }
        else if constexpr (requires { r.frameWidthPx; })
        {
            // A sheet is as large as all its frames together: 4 columns and 2 rows of 64 x 96
            // frames make 256 x 192.
            return {r.columns * r.frameWidthPx, r.rows * r.frameHeightPx};
        }
        else
        {
            return {r.widthPx, r.heightPx};
        }
    }
};

} // namespace

// Needs no painting, so it is cheap enough for planning a layout. Nothing is checked here: a size
// the painter would refuse is returned as it stands.
PaintedSize SizeOf(const ArtRequest& request)
{
    return std::visit(SizeVisitor{}, request);
}

// Paints anew on every call and lets the painter's exceptions through; sharing pictures is the
// cache's work.
Image Paint(const ArtRequest& request)
{
    return std::visit(PaintVisitor{}, request);
}

std::size_t HashRequest(const ArtRequest& request)
{
    // The index is the type's place in the variant, so reordering the variant changes the hashes.
    // They suit a map in memory, not a stored file.
    return std::visit(HashVisitor{static_cast<std::uint64_t>(request.index())}, request);
}

} // namespace engine::art
