#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform
{

/// Where the parts of the house advertisement sit for an output of a given size, in pixels.
struct HouseAdLayout
{
    engine::RectF card;
    engine::RectF titleBand;
    /// Where the UI may write the title text (the title band without the close button).
    engine::RectF titleText;
    engine::RectF artwork;
    engine::RectF progressBar;
    engine::Vec2 closeCentre;
    float closeRadius = 0.0f;

    /// Layout for `outputSize` pixels; the card keeps its proportions and stays centred.
    static HouseAdLayout For(engine::Vec2 outputSize);
};

/// What the house advertisement shows at the moment, for the UI that draws its text.
struct HouseAdView
{
    bool visible = false;
    bool rewarded = false;
    std::string title;
    /// Whole seconds left on the countdown, rounded up; 0 once the close button is enabled.
    int secondsLeft = 0;
    bool closeEnabled = false;
    HouseAdLayout layout;
};

/// The full-screen "house advertisement" of the advertising SDK stand-in, drawn over the game: a dark
/// backdrop, a panel with the title in its title bar, the game's own artwork (a head and a ball on
/// a strip of pitch) and a countdown bar, and a round close button that shows the seconds left
/// until it may be pressed. Pictures come from the engine's art kit and text rasteriser, painted once
/// per size and kept as textures; where a texture cannot be made, plain shapes stand in. Clicking the
/// card is a click on the ad. Owned by the SDK; register it with the renderer and pass it pointer
/// presses. Draw and HandlePointer on the main thread; Present and Dismiss from any thread.
class HouseAdOverlay final : public engine::IRenderOverlay
{
public:
    /// Above the game's interface canvas (100), under the debug console (1000), which stays usable.
    static constexpr int k_overlayOrder = 500;

    /// `onClick` and `onClose` run on the main thread, inside HandlePointer.
    HouseAdOverlay(std::function<void()> onClick, std::function<void()> onClose);
    ~HouseAdOverlay() override;
    HouseAdOverlay(const HouseAdOverlay&) = delete;
    HouseAdOverlay& operator=(const HouseAdOverlay&) = delete;

    int OverlayOrder() const override { return k_overlayOrder; }
    /// Draws nothing while no ad is shown. Remembers the output size for HandlePointer.
    void Draw(engine::RenderContext& context) override;

    /// A press at `pixel` (output pixels, y down). While an ad is shown every press is consumed
    /// (the ad is modal): on the enabled close button it closes the ad, on the card it is a click.
    /// Returns false, touching nothing, when no ad is shown.
    bool HandlePointer(engine::Vec2 pixel);

    /// A key or controller button that went down. While an ad is shown the press is the ad's
    /// (returns true; the game under it must not see it), except F1, which keeps the debug console
    /// usable: Escape, Enter and the controller's A, B, Start and Back close the ad once its
    /// countdown has run out. Returns false when no ad is shown.
    bool HandlePress(engine::InputBinding press);

    /// Puts an ad on screen; its close button unlocks after `countdownSeconds`.
    void Present(bool rewarded, std::string title, double countdownSeconds);
    void Dismiss();
    bool Visible() const;
    HouseAdView View() const;

private:
    using Clock = std::chrono::steady_clock;
    /// Painted pictures as textures of the renderer last drawn with; main thread only.
    struct Art;

    double SecondsLeftLocked() const;

    std::function<void()> m_onClick;
    std::function<void()> m_onClose;
    mutable std::mutex m_mutex;
    bool m_visible = false;
    bool m_rewarded = false;
    std::string m_title;
    double m_countdownSeconds = 0.0;
    Clock::time_point m_shownAt{};
    engine::Vec2 m_outputSize{1280.0f, 720.0f};
    std::unique_ptr<Art> m_art;
};

} // namespace platform
