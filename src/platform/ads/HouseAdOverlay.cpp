/*
 * Shows a modal advertisement card over the game and turns presses into click and close callbacks.
 * Present stores what to show and starts the countdown; Draw then renders the card every frame,
 * while HandlePointer and HandlePress consume input and allow closing once the countdown has run
 * out. Drawing and hit testing both compute their rectangles with HouseAdLayout::For, from the
 * output size that Draw records, so presses match what is on screen. One mutex guards this shared
 * state; it is released before painting and before callbacks.
 */
#include "platform/ads/HouseAdOverlay.h"

#include "engine/art/BallPainter.h"
#include "engine/art/HeadPainter.h"
#include "engine/art/IconPainter.h"
#include "engine/art/Palette.h"
#include "engine/art/UiPainter.h"
#include "engine/core/Color.h"
#include "engine/log/Logger.h"
#include "engine/ui/TextRasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace platform
{

namespace
{

using engine::Color;
using engine::RectF;
using engine::Vec2;

constexpr Color k_backdrop = Color::Hex(0x0b0b14, 0.78f);
// Used for the plain-shape card in Draw; the painted panel is not given this colour.
constexpr Color k_card = engine::art::k_offWhite;
constexpr Color k_band = Color::Hex(0x2b6cd4);
constexpr Color k_sky = Color::Hex(0x8fd0f5);
constexpr Color k_grass = Color::Hex(0x3f9b3a);
constexpr Color k_grassStripe = Color::Hex(0x4aad44);
constexpr Color k_closeLocked = Color::Hex(0x55596a);
constexpr Color k_closeOpen = Color::Hex(0xe0483e);
constexpr Color k_progress = Color::Hex(0xf2b531);
constexpr Color k_progressTrack = Color::Hex(0xc9c5ba);
constexpr float k_pi = 3.14159265358979323846f;

bool Contains(const RectF& rect, Vec2 p)
{
    return p.x >= rect.x && p.x <= rect.x + rect.w && p.y >= rect.y && p.y <= rect.y + rect.h;
}

/// A convex polygon as a triangle fan around its first point.
void FillConvex(engine::RenderContext& context, const std::vector<Vec2>& outline, Color color)
{
    // Fewer than three points enclose no area. Otherwise n points give n - 2 triangles: five
    // points yield (0,1,2), (0,2,3) and (0,3,4), which is the nine indices reserved below. The fan
    // covers the shape correctly because the outline is convex.
    if (outline.size() < 3)
    {
        return;
    }
    std::vector<engine::Vertex> vertices;
    vertices.reserve(outline.size());
    for (Vec2 p : outline)
    {
        vertices.push_back({p, color, {}});
    }
    std::vector<int> indices;
    indices.reserve((outline.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(outline.size()); ++i)
    {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    context.DrawTriangles(nullptr, vertices, indices);
}

void FillCircle(engine::RenderContext& context, Vec2 centre, float radius, Color color)
{
    constexpr int k_segments = 32;
    std::vector<Vec2> outline;
    outline.reserve(k_segments);
    for (int i = 0; i < k_segments; ++i)
    {
        // The last point lies one step short of a full turn, since repeating the first point would
        // add an empty triangle.
        const float a = 2.0f * k_pi * static_cast<float>(i) / k_segments;
        outline.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    FillConvex(context, outline, color);
}

void FillRoundedRect(engine::RenderContext& context, const RectF& rect, float radius, Color color)
{
    constexpr int k_cornerSegments = 6;
    // A radius above half the shorter side would make the corner arcs overlap. A 100 by 40
    // rectangle with radius 30 gets 20, which turns its short ends into half circles.
    radius = std::clamp(radius, 0.0f, std::min(rect.w, rect.h) * 0.5f);
    const std::array<Vec2, 4> centres{Vec2{rect.x + rect.w - radius, rect.y + radius},
                                      Vec2{rect.x + rect.w - radius, rect.y + rect.h - radius},
                                      Vec2{rect.x + radius, rect.y + rect.h - radius},
                                      Vec2{rect.x + radius, rect.y + radius}};
    std::vector<Vec2> outline;
    outline.reserve(4 * (k_cornerSegments + 1));
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corners clockwise on screen from the top right, each a quarter turn.
        const float start = -0.5f * k_pi + 0.5f * k_pi * static_cast<float>(corner);
        // Both ends of the quarter turn are included, giving 7 points per corner and 28 in all.
        // The straight sides need no points of their own, because the end of one arc connects
        // directly to the start of the next.
        for (int i = 0; i <= k_cornerSegments; ++i)
        {
            const float a = start + 0.5f * k_pi * static_cast<float>(i) / k_cornerSegments;
            outline.push_back(
                {centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a)});
        }
    }
    FillConvex(context, outline, color);
}

/// A bar of `thickness` from `a` to `b`.
void FillBar(engine::RenderContext& context, Vec2 a, Vec2 b, float thickness, Color color)
{
    const Vec2 along = (b - a).Normalized();
    // The direction turned by 90 degrees and scaled to half the thickness, so the bar extends
    // equally to both sides of the line from a to b.
    const Vec2 side = Vec2{-along.y, along.x} * (thickness * 0.5f);
    FillConvex(context, {a + side, b + side, b - side, a - side}, color);
}

/// Draws `texture` centred in `box`, scaled down (never up) to fit it, keeping its proportions.
void DrawFitted(engine::RenderContext& context, const engine::Texture& texture, const RectF& box,
                bool alignLeft = false)
{
    const float w = static_cast<float>(texture.Width());
    const float h = static_cast<float>(texture.Height());
    // An empty texture would cause a division by zero in the scale below.
    if (w <= 0.0f || h <= 0.0f)
    {
        return;
    }
    // The tightest of the three limits wins. A 400 by 50 texture in a 200 by 50 box gets scale
    // 0.5, is drawn at 200 by 25 and sits 12.5 below the top of the box.
    const float scale = std::min({1.0f, box.w / w, box.h / h});
    const float x = alignLeft ? box.x : box.x + (box.w - w * scale) * 0.5f;
    context.DrawTexture(texture, nullptr, {x, box.y + (box.h - h * scale) * 0.5f, w * scale, h * scale});
}

int Pixels(float value)
{
    // The lower bound keeps a tiny window from asking for a picture of zero size: 0.3 rounds to 0
    // and becomes 1. The upper bound caps how large a picture can be requested.
    return std::clamp(static_cast<int>(std::lround(value)), 1, 4096);
}

} // namespace

HouseAdLayout HouseAdLayout::For(Vec2 outputSize)
{
    HouseAdLayout layout;
    // The card is limited by width on narrow outputs and by height on wide ones. At 1920 by 1080
    // the candidates are 1344 and 1296, so the card is 1296 wide and about 803.5 high, with its
    // top left corner at (312, 138.2). The remaining sizes are fractions of the card, so the
    // layout scales as a whole.
    const float cardW = std::min(outputSize.x * 0.7f, outputSize.y * 1.2f);
    const float cardH = cardW * 0.62f;
    layout.card = {(outputSize.x - cardW) * 0.5f, (outputSize.y - cardH) * 0.5f, cardW, cardH};
    const float pad = cardH * 0.05f;
    const float bandH = cardH * 0.2f;
    layout.titleBand = {layout.card.x, layout.card.y, cardW, bandH};
    layout.closeRadius = bandH * 0.34f;
    layout.closeCentre = {layout.card.x + cardW - pad - layout.closeRadius, layout.card.y + bandH * 0.5f};
    // The width leaves out three pads and the button's diameter: one pad left of the text, one
    // between text and button, and one right of the button. A long title therefore shrinks instead
    // of running under the button.
    layout.titleText = {layout.card.x + pad, layout.card.y, cardW - 3.0f * pad - 2.0f * layout.closeRadius,
                        bandH};
    const float barH = cardH * 0.04f;
    layout.progressBar = {layout.card.x + pad, layout.card.y + cardH - pad - barH, cardW - 2.0f * pad, barH};
    // The artwork takes whatever height remains between the title band and the progress bar, less
    // one pad on each side, so changing either of those resizes it.
    const float artTop = layout.card.y + bandH + pad;
    layout.artwork = {layout.card.x + pad, artTop, cardW - 2.0f * pad, layout.progressBar.y - pad - artTop};
    return layout;
}

/// Each picture is painted when its key (what it shows and its size) changes, then reused.
struct HouseAdOverlay::Art
{
    struct Slot
    {
        std::string key;
        engine::TextureHandle texture;
    };

    /// The texture of `slot` for `key`, painting it with `paint` first when the key changed; null
    /// when it cannot be made (the caller draws plain shapes instead).
    template <class Paint>
    const engine::Texture* Get(engine::RenderContext& context, Slot& slot, const std::string& key,
                               Paint&& paint)
    {
        if (&context != owner)
        {
            // Textures belong to the renderer that made them.
            owner = &context;
            // A new slot must be added to this list, or it would keep a texture made by the
            // previous renderer.
            for (Slot* each : {&panel, &title, &head, &ball, &close, &count})
            {
                *each = {};
            }
        }
        if (slot.key != key)
        {
            // The key is stored before painting, so a picture that fails is not attempted and
            // logged again on every frame. The slot stays null until the key or the renderer
            // changes.
            slot.key = key;
            slot.texture.reset();
            try
            {
                const engine::Image image = paint();
                if (!image.Empty())
                {
                    slot.texture = context.CreateTexture(image);
                }
            }
            catch (const std::exception& error)
            {
                engine::Logger::Default().Write(engine::LogSeverity::Warning, "ADSK",
                                                std::string("House ad picture not painted: ") + error.what());
            }
        }
        // The slot keeps ownership. The pointer is good until a later call repaints this slot or
        // arrives with another renderer, so callers fetch it anew for each frame.
        return slot.texture.get();
    }

    engine::Image Text(const std::string& text, int pixelSize)
    {
        engine::ui::TextRasterRequest request;
        request.text = text;
        request.face = engine::ui::FontFace::Bold;
        request.pixelSize = pixelSize;
        request.color = engine::art::k_offWhite;
        // Integer division gives 0 below 12 pixels, so small text still gets an outline of 1; text
        // of 36 pixels gets 3.
        request.outlinePixels = std::max(1, pixelSize / 12);
        request.outlineColor = engine::art::k_outlineColour;
        return rasteriser.Rasterise(request);
    }

    const engine::RenderContext* owner = nullptr;
    Slot panel;
    Slot title;
    Slot head;
    Slot ball;
    Slot close;
    Slot count;
    engine::ui::TextRasteriser rasteriser;
};

HouseAdOverlay::HouseAdOverlay(std::function<void()> onClick, std::function<void()> onClose)
    : m_onClick(std::move(onClick)), m_onClose(std::move(onClose))
{
}

// Defined here because destroying the owned Art needs its complete type.
HouseAdOverlay::~HouseAdOverlay() = default;

void HouseAdOverlay::Present(bool rewarded, std::string title, double countdownSeconds)
{
    std::lock_guard lock(m_mutex);
    m_visible = true;
    m_rewarded = rewarded;
    m_title = std::move(title);
    // A negative countdown counts as zero, which makes the close button usable immediately.
    m_countdownSeconds = std::max(0.0, countdownSeconds);
    // Presenting again while visible restarts the countdown from this moment.
    m_shownAt = Clock::now();
}

void HouseAdOverlay::Dismiss()
{
    std::lock_guard lock(m_mutex);
    m_visible = false;
}

bool HouseAdOverlay::Visible() const
{
    std::lock_guard lock(m_mutex);
    return m_visible;
}

// The caller must hold m_mutex, since this reads the countdown and start time without locking.
double HouseAdOverlay::SecondsLeftLocked() const
{
    const double shown = std::chrono::duration<double>(Clock::now() - m_shownAt).count();
    return std::max(0.0, m_countdownSeconds - shown);
}

HouseAdView HouseAdOverlay::View() const
{
    std::lock_guard lock(m_mutex);
    HouseAdView view;
    view.visible = m_visible;
    view.rewarded = m_rewarded;
    view.title = m_title;
    const double left = m_visible ? SecondsLeftLocked() : 0.0;
    // Rounded up so that the number matches the one Draw paints: 3.8 seconds left reads 4, and 0
    // appears only once closing is allowed.
    view.secondsLeft = static_cast<int>(std::ceil(left));
    view.closeEnabled = m_visible && left <= 0.0;
    view.layout = HouseAdLayout::For(m_outputSize);
    return view;
}

void HouseAdOverlay::Draw(engine::RenderContext& context)
{
    double left = 0.0;
    double countdown = 0.0;
    std::string title;
    {
        std::lock_guard lock(m_mutex);
        // Recorded even while hidden, because View and HandlePointer build their layout from it
        // and have no renderer to ask.
        m_outputSize = context.OutputSize();
        if (!m_visible)
        {
            return;
        }
        // Read once per frame, so the progress bar, the number and the button's state agree with
        // each other.
        left = SecondsLeftLocked();
        countdown = m_countdownSeconds;
        title = m_title;
    }
    // Created on the first visible draw and used without the lock from here on, so Draw must not
    // run on two threads at once.
    if (!m_art)
    {
        m_art = std::make_unique<Art>();
    }
    Art& art = *m_art;
    const Vec2 size = context.OutputSize();
    const HouseAdLayout layout = HouseAdLayout::For(size);
    const float radius = layout.card.h * 0.06f;
    const float border = std::max(2.0f, layout.card.h * 0.006f);
    const int cardW = Pixels(layout.card.w);
    const int cardH = Pixels(layout.card.h);
    const int bandH = Pixels(layout.titleBand.h);

    context.FillRect({0.0f, 0.0f, size.x, size.y}, k_backdrop);

    // The size is enough as a key, because the band height, corner radius and outline all follow
    // from the same card height and the colours are fixed.
    const engine::Texture* panel =
        art.Get(context, art.panel, std::to_string(cardW) + "x" + std::to_string(cardH),
                [&]
                {
                    engine::art::PanelLook look;
                    look.titleBar = k_band;
                    look.titleBarPx = bandH;
                    look.cornerRadiusPx = radius;
                    look.outlinePx = border;
                    return engine::art::PaintPanel(look, cardW, cardH);
                });
    if (panel != nullptr)
    {
        context.DrawTexture(*panel, nullptr, layout.card);
    }
    else
    {
        // The outline is a larger rounded rectangle behind the card. Its radius grows by the
        // border as well, which keeps the rim equally thick around the corners.
        FillRoundedRect(context,
                        {layout.card.x - border, layout.card.y - border, layout.card.w + 2 * border,
                         layout.card.h + 2 * border},
                        radius + border, engine::art::k_outlineColour);
        FillRoundedRect(context, layout.card, radius, k_card);
        FillRoundedRect(context, layout.titleBand, radius, k_band);
        // Square off the band's lower corners, where it meets the body.
        context.FillRect({layout.titleBand.x, layout.titleBand.y + layout.titleBand.h - radius,
                          layout.titleBand.w, radius},
                         k_band);
    }

    const int titlePx = Pixels(layout.titleBand.h * 0.42f);
    // The key holds both text and pixel size, so a new title or a resized window repaints it. If
    // painting fails, the band stays without text.
    if (const engine::Texture* text = art.Get(context, art.title, title + "@" + std::to_string(titlePx),
                                              [&] { return art.Text(title, titlePx); }))
    {
        DrawFitted(context, *text, layout.titleText, true);
    }

    // The game advertising itself: a head and a ball on a strip of pitch under a sky.
    const RectF& box = layout.artwork;
    context.FillRect(box, k_sky);
    const float grassTop = box.y + box.h * 0.7f;
    context.FillRect({box.x, grassTop, box.w, box.y + box.h - grassTop}, k_grass);
    constexpr int k_stripes = 8;
    // Every second eighth of the width gets the lighter green, which makes four stripes over the
    // darker base.
    for (int i = 0; i < k_stripes; i += 2)
    {
        const float w = box.w / k_stripes;
        context.FillRect({box.x + w * static_cast<float>(i), grassTop, w, box.y + box.h - grassTop},
                         k_grassStripe);
    }
    const int headPx = Pixels(box.h * 0.8f);
    // Centred at 32 percent of the width, with 93 percent of the picture's height above the grass
    // line and the rest overlapping the grass.
    const RectF headBox{box.x + box.w * 0.32f - headPx * 0.5f, grassTop - headPx * 0.93f,
                        static_cast<float>(headPx), static_cast<float>(headPx)};
    if (const engine::Texture* head = art.Get(
            context, art.head, std::to_string(headPx),
            [&] {
                return engine::art::PaintHead(engine::art::MakeHeadLook(7), headPx, true, {1.0f, -0.2f});
            }))
    {
        context.DrawTexture(*head, nullptr, headBox);
    }
    else
    {
        // The circle's lowest point is at 0.56 + 0.37 = 0.93 of the box height, exactly on the
        // grass line.
        FillCircle(context, {headBox.x + headBox.w * 0.5f, headBox.y + headBox.h * 0.56f}, headPx * 0.37f,
                   engine::art::k_skinTones[2]);
    }
    const int ballPx = Pixels(box.h * 0.28f);
    const RectF ballBox{box.x + box.w * 0.66f - ballPx * 0.5f, grassTop - ballPx * 0.9f,
                        static_cast<float>(ballPx), static_cast<float>(ballPx)};
    if (const engine::Texture* ball =
            art.Get(context, art.ball, std::to_string(ballPx),
                    [&] { return engine::art::PaintBall(engine::art::BallKind::Normal, ballPx); }))
    {
        context.DrawTexture(*ball, nullptr, ballBox);
    }
    else
    {
        // This circle ends at 0.95 of its box while the grass line is at 0.9, so it sinks slightly
        // into the pitch.
        FillCircle(context, {ballBox.x + ballBox.w * 0.5f, ballBox.y + ballBox.h * 0.5f}, ballPx * 0.45f,
                   engine::art::k_offWhite);
    }

    // A zero countdown counts as finished, which also avoids dividing by zero. With 5 seconds in
    // total and 2 left, the bar is 0.6 full.
    const float done = countdown > 0.0 ? static_cast<float>(1.0 - left / countdown) : 1.0f;
    context.FillRect(layout.progressBar, k_progressTrack);
    context.FillRect({layout.progressBar.x, layout.progressBar.y,
                      layout.progressBar.w * std::clamp(done, 0.0f, 1.0f), layout.progressBar.h},
                     k_progress);

    const Vec2 c = layout.closeCentre;
    const float r = layout.closeRadius;
    const RectF closeBox{c.x - r, c.y - r, 2.0f * r, 2.0f * r};
    if (left > 0.0)
    {
        FillCircle(context, c, r + border, engine::art::k_outlineColour);
        FillCircle(context, c, r, k_closeLocked);
        const int seconds = static_cast<int>(std::ceil(left));
        const int countPx = Pixels(r * 1.1f);
        // The whole second is part of the key, so the number is repainted when it changes and not
        // on each frame. Without a texture the locked button is a plain disc.
        if (const engine::Texture* number =
                art.Get(context, art.count, std::to_string(seconds) + "@" + std::to_string(countPx),
                        [&] { return art.Text(std::to_string(seconds), countPx); }))
        {
            DrawFitted(context, *number, closeBox);
        }
        // Leaves before the close icon is drawn, so the button shows either the number or the
        // cross.
        return;
    }
    const int closePx = Pixels(2.0f * r);
    if (const engine::Texture* icon =
            art.Get(context, art.close, std::to_string(closePx),
                    [&] { return engine::art::PaintIcon(engine::art::IconKind::Close, closePx); }))
    {
        FillCircle(context, c, r + border, engine::art::k_outlineColour);
        FillCircle(context, c, r, k_closeOpen);
        context.DrawTexture(*icon, nullptr, closeBox);
        return;
    }
    FillCircle(context, c, r + border, engine::art::k_outlineColour);
    FillCircle(context, c, r, k_closeOpen);
    // The cross reaches 0.45 of the radius along each axis, about 0.64 along the diagonal, so it
    // stays inside the disc.
    const float arm = r * 0.45f;
    FillBar(context, c + Vec2{-arm, -arm}, c + Vec2{arm, arm}, r * 0.22f, engine::art::k_offWhite);
    FillBar(context, c + Vec2{-arm, arm}, c + Vec2{arm, -arm}, r * 0.22f, engine::art::k_offWhite);
}

bool HouseAdOverlay::HandlePointer(Vec2 pixel)
{
    bool onClose = false;
    bool onCard = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_visible)
        {
            return false;
        }
        // Uses the size from the latest Draw, so the pixel must be in that same output space.
        const HouseAdLayout layout = HouseAdLayout::For(m_outputSize);
        // Comparing squared lengths tests the round button without a square root; the corners of
        // its bounding box count as card.
        const bool inCloseButton =
            (pixel - layout.closeCentre).SqrLength() <= layout.closeRadius * layout.closeRadius;
        onClose = inCloseButton && SecondsLeftLocked() <= 0.0;
        // A press on the locked close button is not a click on the ad.
        onCard = !inCloseButton && Contains(layout.card, pixel);
    }
    // Outside the lock: closing dismisses the overlay, which locks again.
    if (onClose && m_onClose)
    {
        m_onClose();
    }
    else if (onCard && m_onClick)
    {
        m_onClick();
    }
    // Presses on the backdrop or the locked button are reported as handled too, so nothing beneath
    // the ad reacts while it is up.
    return true;
}

bool HouseAdOverlay::HandlePress(engine::InputBinding press)
{
    using engine::ControllerButton;
    using engine::InputBinding;
    using engine::Key;
    // This key is passed back to the caller even while an ad is visible, unlike the other presses.
    if (press == InputBinding::Of(Key::F1))
    {
        return false;
    }
    bool closes = false;
    {
        std::lock_guard lock(m_mutex);
        if (!m_visible)
        {
            return false;
        }
        // Each of these six bindings acts as the close button. Other keys are swallowed without
        // effect.
        for (const InputBinding& key :
             {InputBinding::Of(Key::Escape), InputBinding::Of(Key::Return),
              InputBinding::Of(ControllerButton::A), InputBinding::Of(ControllerButton::B),
              InputBinding::Of(ControllerButton::Start), InputBinding::Of(ControllerButton::Back)})
        {
            closes = closes || press == key;
        }
        // During the countdown a closing key does nothing, but it still returns true below, so
        // Escape cannot reach the game behind the ad.
        closes = closes && SecondsLeftLocked() <= 0.0;
    }
    // Outside the lock: closing dismisses the overlay, which locks again.
    if (closes && m_onClose)
    {
        m_onClose();
    }
    return true;
}

} // namespace platform
