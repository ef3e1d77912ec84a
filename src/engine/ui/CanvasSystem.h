#pragma once

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextRasteriser.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class Component;
class GameObject;
} // namespace engine

namespace engine::ui
{

class Button;
class FocusNavigator;
class PointerHandler;

/// Draws the canvases and routes pointers and virtual buttons to their widgets.
///
/// Scaling: the 1280 x 720 reference canvas is scaled by the smaller of output width / 1280 and
/// output height / 720, so the whole reference layout stays visible; the other axis grows (a
/// wider output gives a wider canvas) and anchors spread over it.
///
/// Wiring (the Application): create the Input first, then `CanvasSystem canvases(&input);`,
/// `world.AddSystem(canvases); world.SetService<ui::CanvasSystem>(&canvases);
/// renderer.AddOverlay(canvases);` and tear down in reverse. Without a Renderer (tests,
/// benchmarks) pass a `contextProvider`: OnRender then draws into the context it returns.
///
/// Pointers are handled while the Input dispatches (its OnInput), so button calls happen before
/// the frame's updates. A button whose object is named like a virtual button ("Jump") is
/// pressed and released by that virtual button too. Main thread only.
class CanvasSystem : public FrameSystem, public IRenderOverlay
{
public:
    /// Order among the renderer's overlays: over the world, under the debug console.
    static constexpr int k_overlayOrder = 100;
    /// Pointer travel, output pixels, after which a press in a scroll view becomes a drag.
    static constexpr float k_dragThresholdPixels = 10.0f;
    /// Source id of presses made by virtual buttons.
    static constexpr PointerId k_virtualPointer = -2;

    /// `input` may be null (nothing is interactive then); it must outlive this system.
    /// While `blocked` returns true, new presses do not reach the canvases (a full-screen overlay
    /// of another system is up); moves and releases still do, so held buttons let go.
    void SetPointerBlocker(std::function<bool()> blocked) { m_pointerBlocker = std::move(blocked); }
    /// True while the pointer blocker holds the pointer (a modal overlay is up).
    bool PointerBlocked() const { return m_pointerBlocker && m_pointerBlocker(); }

    explicit CanvasSystem(Input* input, std::function<RenderContext*()> contextProvider = {});
    ~CanvasSystem() override;
    CanvasSystem(const CanvasSystem&) = delete;
    CanvasSystem& operator=(const CanvasSystem&) = delete;

    /// Keyboard and controller focus: moves and presses after the Input's dispatch.
    void OnInput() override;
    void OnRender() override;
    int OverlayOrder() const override { return k_overlayOrder; }
    /// Draws every enabled canvas, in sort order, each in hierarchy order (parents first).
    void Draw(RenderContext& context) override;

    /// Output size in pixels the canvases are laid out for: the render context's at each draw,
    /// the Input's when it reports one; the reference size before either.
    Vec2 OutputSize() const { return m_output; }
    void SetOutputSize(Vec2 pixels);
    /// Canvas units to output pixels.
    float Scale() const { return ScaleFor(m_output); }
    /// Canvas size in canvas units.
    Vec2 CanvasSize() const { return CanvasSizeFor(m_output); }
    static float ScaleFor(Vec2 outputPixels);
    static Vec2 CanvasSizeFor(Vec2 outputPixels);

    /// The topmost raycast target under `pixels` (output pixels) in the enabled canvases; null if none.
    GameObject* HitTest(Vec2 pixels) const;

    /// Text rasterisations since start; a frame of unchanged texts adds none.
    std::uint64_t RasterisationCount() const { return m_rasterisations; }
    TextRasteriser& Rasteriser() { return m_rasteriser; }
    /// Counted by Text when it rasterises.
    void CountRasterisation() { ++m_rasterisations; }
    /// The texture of a shared image, uploaded on first use and kept while the image lives.
    TextureHandle TextureOf(const std::shared_ptr<const engine::Image>& image, RenderContext& context);

    /// The keyboard and controller focus over the buttons.
    FocusNavigator& Focus() { return *m_focus; }

    /// Called by Canvas.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    friend class FocusNavigator;
    std::function<bool()> m_pointerBlocker;
    struct Capture
    {
        PointerId id = k_mousePointer;
        Ref<Component> press;
        PointerHandler* pressHandler = nullptr;
        Ref<Component> drag;
        PointerHandler* dragHandler = nullptr;
        Vec2 pressPixels;
        Vec2 pressCanvas;
        Vec2 lastCanvas;
        bool dragging = false;
    };
    struct SpriteTexture
    {
        std::weak_ptr<const engine::Image> image;
        TextureHandle texture;
    };

    std::vector<Canvas*> SortedCanvases() const;
    void OnPointer(const PointerEvent& event);
    void OnVirtualButton(const VirtualButtonEvent& event);
    void PointerDown(const PointerEvent& event, Vec2 position);
    void PointerMove(const PointerEvent& event, Vec2 position);
    void PointerUp(const PointerEvent& event, Vec2 position);
    template <class F> void CallHandler(const Ref<Component>& component, const char* hook, F&& call);

    Input* m_input;
    std::function<RenderContext*()> m_contextProvider;
    EventList<const PointerEvent&>::Id m_pointerSubscription = 0;
    EventList<const VirtualButtonEvent&>::Id m_virtualSubscription = 0;
    std::vector<Ref<Canvas>> m_canvases;
    std::uint64_t m_nextSequence = 1;
    Vec2 m_output = k_referenceSize;
    std::vector<Capture> m_captures;
    std::map<std::string, std::vector<Ref<Button>>, std::less<>> m_virtualPressed;
    TextRasteriser m_rasteriser;
    std::uint64_t m_rasterisations = 0;
    std::map<const engine::Image*, SpriteTexture> m_sprites;
    std::unique_ptr<FocusNavigator> m_focus;
};

} // namespace engine::ui
