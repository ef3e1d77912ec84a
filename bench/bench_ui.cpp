// Interface text at 1280 x 720 on the headless (software) output, drawing forced: fifty
// unchanged labels drawn each frame through World, CanvasSystem and Renderer, against a bare loop
// of SDL_RenderCopy calls drawing the same label textures at the same places. Unchanged labels
// must not be rasterised again: the canvas runs report rasterisations per frame and fail if
// there are any.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasteriser.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

namespace
{

// Fifty labels fill the grid of LabelPlace exactly, five columns by ten rows. The last one starts
// at (1020, 632), so its 240 x 60 rectangle ends at (1260, 692), still inside the output.
constexpr int k_labels = 50;
constexpr int k_width = 1280;
constexpr int k_height = 720;
constexpr double k_frameSeconds = 1.0 / 120.0;
// Keep the font size and the outline whole: the canvas texts take them as floats, while BareScene
// casts them to int, and a fraction would make the two scenes draw different pixels.
constexpr float k_fontSize = 28.0f;
constexpr float k_outline = 2.0f;

// Depends on the index alone, so both scenes get the same strings; label 30 reads "Player 30:
// 110", since 30 * 37 = 1110 and the remainder is kept.
std::string LabelText(int i)
{
    return "Player " + std::to_string(i) + ": " + std::to_string(i * 37 % 1000);
}

// The remainder picks the column and the integer division the row: label 7 is in column 2, row 1,
// at (520, 88).
engine::Vec2 LabelPlace(int i)
{
    return {20.0f + static_cast<float>(i % 5) * 250.0f, 20.0f + static_cast<float>(i / 5) * 68.0f};
}

/// The labels as interface texts on a canvas, drawn by the renderer as an overlay.
class CanvasScene
{
public:
    CanvasScene() : m_renderer(engine::RendererConfig{true, k_width, k_height, "bench", false})
    {
        m_renderer.SetDrawHeadless(true);
        m_world.AddSystem(m_canvases);
        m_world.AddSystem(m_renderer);
        m_world.SetService<engine::ui::CanvasSystem>(&m_canvases);
        m_world.SetService<engine::Renderer>(&m_renderer);
        m_renderer.AddOverlay(m_canvases);
        engine::GameObject& root = m_world.CreateGameObject("Canvas");
        root.AddComponent<engine::ui::Canvas>();
        for (int i = 0; i < k_labels; ++i)
        {
            engine::GameObject& o = m_world.CreateGameObject("Label");
            o.transform().SetParent(&root.transform(), false);
            o.AddComponent<engine::ui::RectTransform>().Place({0, 0}, LabelPlace(i), {240, 60});
            auto& text = o.AddComponent<engine::ui::Text>();
            text.SetText(LabelText(i));
            text.SetFace(engine::ui::FontFace::Bold);
            text.SetFontSize(k_fontSize);
            text.SetOutline(k_outline);
        }
        Frame(); // rasterises every label once
        // Taken after the first frame, so the rasterisations needed to show the labels at all do
        // not count as repeats.
        m_baseline = m_canvases.RasterisationCount();
    }
    // Detaches in the reverse of the constructor's order while all members are still alive. The
    // members are then destroyed last declared first, so the renderer goes before the canvas
    // system it drew as an overlay.
    ~CanvasScene()
    {
        m_world.Shutdown();
        m_renderer.RemoveOverlay(m_canvases);
        m_world.RemoveSystem(m_renderer);
        m_world.RemoveSystem(m_canvases);
    }
    void Frame() { m_world.RunFrame(k_frameSeconds); }
    std::uint64_t RasterisedAgain() const { return m_canvases.RasterisationCount() - m_baseline; }

private:
    engine::World m_world{1};
    engine::ui::CanvasSystem m_canvases{nullptr};
    engine::Renderer m_renderer;
    std::uint64_t m_baseline = 0;
};

/// The same label pixels as textures, drawn with nothing around them.
class BareScene
{
public:
    // Does all the text work up front: each label is rasterised and uploaded here once, which
    // leaves only clearing and copying for Frame(). The software renderer draws into m_surface, so
    // no window is needed.
    BareScene()
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, k_width, k_height, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        engine::ui::TextRasteriser rasteriser;
        for (int i = 0; i < k_labels; ++i)
        {
            engine::ui::TextRasterRequest request;
            const std::string text = LabelText(i);
            request.text = text;
            request.face = engine::ui::FontFace::Bold;
            request.pixelSize = static_cast<int>(k_fontSize);
            request.outlinePixels = static_cast<int>(k_outline);
            engine::Image image = rasteriser.Rasterise(request);
            // Straight alpha, as the engine uploads for the software renderer.
            for (std::uint32_t& px : image.pixels)
            {
                const std::uint32_t a = px >> 24;
                // Alpha 0 would divide by zero, and at 255 both alpha forms are equal, so these
                // pixels stay as they are.
                if (a != 0 && a != 255)
                {
                    auto ch = [&](int s)
                    {
                        // Undoes the premultiplication, with a / 2 added to round to nearest:
                        // channel 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap keeps a
                        // channel larger than its alpha from spilling into the neighbouring byte
                        // after the shift.
                        return std::min(255u, (((px >> s) & 0xffu) * 255u + a / 2) / a) << s;
                    };
                    // The lambda reads px by reference, so all three channels must be computed
                    // before px is overwritten, as this single expression does.
                    px = (a << 24) | ch(16) | ch(8) | ch(0);
                }
            }
            SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               image.width, image.height);
            // The last argument is the row length in bytes, four per ARGB pixel. SDL copies the
            // pixels, so the image may go out of scope afterwards.
            SDL_UpdateTexture(t, nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            m_textures.push_back(t);
            const engine::Vec2 at = LabelPlace(i);
            // The rectangle takes the image's own size, so the copy is drawn without scaling.
            m_rects.push_back({static_cast<int>(at.x), static_cast<int>(at.y), image.width, image.height});
        }
    }
    // Textures go before the renderer that owns them, and the surface goes last because the
    // renderer draws into it.
    ~BareScene()
    {
        for (SDL_Texture* t : m_textures)
        {
            SDL_DestroyTexture(t);
        }
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    void Frame()
    {
        SDL_SetRenderDrawColor(m_renderer, 0x2e, 0x8b, 0x3e, 0xff);
        SDL_RenderClear(m_renderer);
        for (std::size_t i = 0; i < m_textures.size(); ++i)
        {
            SDL_RenderCopy(m_renderer, m_textures[i], nullptr, &m_rects[i]);
        }
        // SDL may queue draw commands; flushing executes them inside the timed frame instead of
        // leaving their cost to a later one.
        SDL_RenderFlush(m_renderer);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
    std::vector<SDL_Rect> m_rects;
};

// Call it after the timing loop, when the iteration count is final. The lower bound of 1 avoids
// dividing by zero if no iteration ran.
void ReportRasterisations(benchmark::State& state, const CanvasScene& scene)
{
    const double again = static_cast<double>(scene.RasterisedAgain());
    state.counters["rasterisations_per_frame"] =
        again / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    if (again != 0.0)
    {
        state.SkipWithError("unchanged labels were rasterised again");
    }
}

void BM_LabelsCanvasFrame(benchmark::State& state)
{
    // Built outside the loop, so setup and the first rasterisation are not timed.
    CanvasScene scene;
    for (auto _ : state)
    {
        scene.Frame();
    }
    ReportRasterisations(state, scene);
}
BENCHMARK(BM_LabelsCanvasFrame)->Unit(benchmark::kMicrosecond);

void BM_LabelsBareRenderCopy(benchmark::State& state)
{
    BareScene scene;
    for (auto _ : state)
    {
        scene.Frame();
    }
}
BENCHMARK(BM_LabelsBareRenderCopy)->Unit(benchmark::kMicrosecond);

/// Both in turn within each iteration, so drift on the machine hits them alike; reports the ratio.
void BM_LabelsCanvasOverBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    CanvasScene canvasScene;
    BareScene bareScene;
    double canvasSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        canvasScene.Frame();
        // One reading ends the canvas frame and starts the bare one, so nothing falls between the
        // two measurements.
        const auto t1 = Clock::now();
        bareScene.Frame();
        const auto t2 = Clock::now();
        canvasSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    // Total seconds become microseconds per iteration: 0.5 s over 1000 iterations reports 500. The
    // benchmark's own time column covers both scenes together, so these counters are what
    // separates them.
    state.counters["canvas_us"] = canvasSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    // A ratio of 1.5 means the canvas frame took half as long again as the bare copies; 0 stands
    // for no measured bare time.
    state.counters["ratio"] = bareSeconds > 0.0 ? canvasSeconds / bareSeconds : 0.0;
    ReportRasterisations(state, canvasScene);
}
BENCHMARK(BM_LabelsCanvasOverBare)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
