#pragma once

#include "engine/core/Color.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"
#include "engine/render/WindowPlacement.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine
{

class Camera;
class Drawable;

/// Thrown when a window is asked for but there is no display to show it on.
class NoDisplayError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// How the renderer opens its output.
struct RendererConfig
{
    /// True: no window; frames go to an off-screen surface of width x height (for screenshots).
    bool headless = false;
    /// Window size in screen points, or the off-screen surface size in pixels when headless.
    int width = 1280;
    int height = 720;
    std::string title = "Noggin League";
    /// Wait for the display's refresh when presenting, where the driver offers it.
    bool vsync = true;
    /// Windowed: the client position remembered from the last run (kept when the window fits there).
    std::optional<int> x = std::nullopt;
    std::optional<int> y = std::nullopt;
    /// Windowed: open in desktop fullscreen.
    bool fullscreen = false;
};

/// Draws the world through the first enabled Camera (drawables sorted by sorting layer, order
/// in layer, then creation), then the overlays in ascending OverlayOrder(), then presents.
/// Windowed: a resizable high-DPI window, drawn at its pixel size, placed by PlaceWindow so that it
/// fits the usable display area; F11 toggles desktop fullscreen.
/// Headless: a software renderer on an off-screen surface; frames are only drawn when a
/// screenshot is due or SetDrawHeadless(true), so simulations stay fast.
/// Main thread only. Create one per World; register it with AddSystem and SetService<Renderer>.
class Renderer final : public FrameSystem
{
public:
    /// Throws std::runtime_error naming the cause when the window or the renderer cannot be made,
    /// NoDisplayError when a window is asked for and no display is there (SDL could only start its
    /// offscreen or dummy driver without SDL_VIDEODRIVER asking for it).
    explicit Renderer(RendererConfig config);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Headless() const { return m_config.headless; }

    /// Takes every SDL event the application pumps: F11, window and render-reset events.
    void HandleEvent(const SDL_Event& event);
    /// Draws (and presents) one frame; counts it in FrameIndex().
    void OnRender() override;

    /// Uploads a premultiplied image as a new texture; the renderer keeps a copy of the pixels
    /// to restore the texture after a device reset. The handle may outlive the renderer (it then
    /// draws nothing). An empty image gives a null handle and a warning.
    TextureHandle Upload(const Image& image);
    /// As Upload(image), sharing the caller's image for restores instead of copying it.
    TextureHandle Upload(std::shared_ptr<const Image> image);
    /// As Upload(image), keeping no pixels: a restore calls `repaint`, which must give the same
    /// picture (the painters are deterministic). The texture is then the only copy in memory.
    TextureHandle Upload(const Image& image, std::function<Image()> repaint);
    /// A `width` x `height` texture painted by `paint` only when it is first drawn or updated, and
    /// repainted by it after a reset; until then it holds no pixels. For headless runs, which draw
    /// few frames or none. `paint` must give that size; a failure is logged when it is drawn.
    TextureHandle UploadDeferred(int width, int height, std::function<Image()> paint);
    /// Replaces the pixels of a texture made by this renderer (sizes may differ).
    void UpdateTexture(const TextureHandle& texture, const Image& image);
    /// A soft white round dot (premultiplied), painted once; particles use it by default.
    TextureHandle SoftDotTexture();
    /// Re-creates every live texture from its kept image or its painter; called on SDL's render
    /// reset events.
    void RestoreTextures();

    /// Output size in pixels: the window's drawable size (high-DPI aware) or the surface size.
    Vec2 OutputSize() const;
    /// Window size in screen points (mouse coordinates); the surface size when headless.
    Vec2 WindowSize() const;

    /// Colour behind everything when there is no camera (each camera clears with its own).
    void SetClearColor(Color color) { m_clearColor = color; }
    Color ClearColor() const { return m_clearColor; }
    void SetTitle(const std::string& title);
    /// The window's icon (premultiplied pixels, as the art kit paints them); ignored when headless.
    void SetWindowIcon(const Image& icon);
    /// The client rectangle of the window when last windowed (neither fullscreen nor maximised),
    /// in screen points; nullopt when headless.
    std::optional<ScreenRect> WindowedRect() const;
    /// Reads the window's rectangle now (when windowed); window events do it as they come.
    void RefreshWindowedRect();
    /// Desktop fullscreen on or off; headless only remembered (Fullscreen() reads it back).
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return m_fullscreen; }
    /// Waits for the display's refresh at each present, or not; ignored when headless.
    void SetVsync(bool vsync);
    /// Headless only: draw every frame although no screenshot is due (tests, benchmarks).
    void SetDrawHeadless(bool draw) { m_drawHeadless = draw; }

    /// Writes frame number `frame` (1 = the first OnRender; a frame already past means the next
    /// one) to `path` as PNG; the folder is created. Several requests may be pending.
    void RequestScreenshot(std::filesystem::path path, std::uint64_t frame);
    bool ScreenshotPending() const { return !m_screenshots.empty(); }

    /// Overlays are not owned; remove one before it dies. Adding one twice has no effect.
    void AddOverlay(IRenderOverlay& overlay);
    void RemoveOverlay(IRenderOverlay& overlay);

    /// The enabled camera created first, or null.
    Camera* MainCamera() const;

    /// OnRender calls so far (drawn or skipped).
    std::uint64_t FrameIndex() const { return m_frameIndex; }
    /// Seconds spent in the present call so far (mostly the wait for the display's refresh).
    double PresentSeconds() const { return m_presentSeconds; }
    /// Frames actually drawn.
    std::uint64_t DrawnFrameCount() const { return m_drawnFrames; }
    /// Textures created or refilled from images (uploads, updates, restores).
    std::uint64_t TextureUploadCount() const;
    /// True when textures keep premultiplied pixels and blend with (ONE, ONE_MINUS_SRC_ALPHA);
    /// false when the renderer lacks that blend mode and pixels are un-premultiplied at upload.
    bool PremultipliedBlending() const;

    /// The drawing calls of the current frame's output; valid during OnRender only.
    RenderContext& Context();

    /// For engine backends that need SDL itself (the debug console); the window is null when headless.
    SDL_Window* NativeWindow() const;
    SDL_Renderer* NativeRenderer() const;

private:
    friend class Camera;
    friend class Drawable;
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Drawable& drawable);
    void Unregister(Drawable& drawable);
    void DrawWorld();
    void DrawOverlays();
    void TakeDueScreenshots();
    void OpenWindow();

    struct Impl;
    struct Screenshot
    {
        std::filesystem::path path;
        std::uint64_t frame = 0;
    };

    RendererConfig m_config;
    std::unique_ptr<Impl> m_impl;
    std::vector<Camera*> m_cameras;
    std::vector<Drawable*> m_drawables;
    std::vector<Drawable*> m_sorted; ///< reused each frame
    std::vector<IRenderOverlay*> m_overlays;
    std::vector<Screenshot> m_screenshots;
    TextureHandle m_softDot;
    Color m_clearColor = Color::Hex(0x2e8b3e);
    std::optional<ScreenRect> m_windowedRect;
    std::uint64_t m_frameIndex = 0;
    std::uint64_t m_drawnFrames = 0;
    double m_presentSeconds = 0.0;
    bool m_fullscreen = false;
    bool m_drawHeadless = false;
    bool m_warnedNoCamera = false;
};

} // namespace engine
