// Rendering cost at 1280 x 720 on the headless (software) output, drawing forced.
// [SECTION] Sprites: 30 sprites through World, Camera and Renderer, against a bare loop of
//           SDL_RenderCopy calls drawing the same textures at the same places. Goal: at most 1.5x.
// [SECTION] Interface text: belongs with the interface layer; its cases go at the end.

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int k_sprites = 30;
constexpr int k_width = 1280;
constexpr int k_height = 720;
constexpr double k_frameSeconds = 1.0 / 120.0;
/// Half-height 3.6 over 720 pixels: 100 pixels per unit, so textures draw at their own size.
constexpr float k_orthographicSize = 3.6f;

/// A soft-edged disc like the painted heads and balls, premultiplied.
engine::Image Disc(int w, int h, std::uint32_t rgb)
{
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float dx = (x + 0.5f - 0.5f * w) / (0.5f * w);
            float dy = (y + 0.5f - 0.5f * h) / (0.5f * h);
            float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 0.5f * w, 0.0f, 1.0f);
            auto ch = [&](int shift)
            {
                return static_cast<std::uint32_t>(((rgb >> shift) & 0xff) * a) << shift;
            };
            image.At(x, y) = (static_cast<std::uint32_t>(a * 255.0f) << 24) | ch(16) | ch(8) | ch(0);
        }
    }
    return image;
}

struct Placed
{
    engine::Image image;
    SDL_Rect dst; ///< output pixels
};

/// Thirty sprites of the game's sizes (balls, boots, heads, goals) spread over the output.
std::vector<Placed> Layout()
{
    const int sizes[][2] = {{64, 64}, {96, 64}, {128, 128}, {160, 160}, {120, 300}, {192, 96}};
    const std::uint32_t colours[] = {0xf2c9a0, 0x1f5fbf, 0xfdfcf7, 0xd94a3a, 0x3aa655};
    std::vector<Placed> placed;
    for (int i = 0; i < k_sprites; ++i)
    {
        int w = sizes[i % 6][0];
        int h = sizes[i % 6][1];
        int cx = 100 + (i % 6) * 216;
        int cy = 120 + (i / 6) * 120;
        placed.push_back({Disc(w, h, colours[i % 5]), SDL_Rect{cx - w / 2, cy - h / 2, w, h}});
    }
    return placed;
}

class EngineScene
{
public:
    EngineScene() : m_renderer(engine::RendererConfig{.headless = true, .width = k_width, .height = k_height})
    {
        m_renderer.SetDrawHeadless(true);
        m_world.AddSystem(m_renderer);
        m_world.SetService<engine::Renderer>(&m_renderer);
        auto& camera = m_world.CreateGameObject("camera").AddComponent<engine::Camera>();
        camera.SetOrthographicSize(k_orthographicSize);
        const float ppu = static_cast<float>(k_height) / (2.0f * k_orthographicSize);
        int n = 0;
        for (const Placed& p : Layout())
        {
            auto& object = m_world.CreateGameObject("sprite");
            float cx = p.dst.x + 0.5f * p.dst.w;
            float cy = p.dst.y + 0.5f * p.dst.h;
            object.transform().SetPosition({(cx - 0.5f * k_width) / ppu, (0.5f * k_height - cy) / ppu});
            auto& sprite = object.AddComponent<engine::SpriteRenderer>(m_renderer.Upload(p.image));
            sprite.orderInLayer = n++ % 3;
        }
        m_world.RunFrame(k_frameSeconds);
    }
    ~EngineScene()
    {
        m_world.Shutdown();
        m_world.RemoveSystem(m_renderer);
    }
    void Frame() { m_world.RunFrame(k_frameSeconds); }
    const engine::Renderer& renderer() const { return m_renderer; }

private:
    engine::World m_world{1};
    engine::Renderer m_renderer;
};

/// The same textures, blend mode and destination rectangles, drawn with nothing around them.
class BareScene
{
public:
    BareScene()
    {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, k_width, k_height, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        for (Placed& p : Layout())
        {
            // Straight alpha, as the engine uploads for the software renderer.
            for (std::uint32_t& px : p.image.pixels)
            {
                std::uint32_t a = px >> 24;
                if (a != 0 && a != 255)
                {
                    auto ch = [&](int s)
                    {
                        return std::min(255u, (((px >> s) & 0xffu) * 255u + a / 2) / a) << s;
                    };
                    px = (a << 24) | ch(16) | ch(8) | ch(0);
                }
            }
            SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                               p.image.width, p.image.height);
            SDL_UpdateTexture(t, nullptr, p.image.pixels.data(), p.image.width * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            m_textures.push_back(t);
            m_rects.push_back(p.dst);
        }
    }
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
        SDL_RenderFlush(m_renderer);
    }

private:
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
    std::vector<SDL_Rect> m_rects;
};

// [SECTION] Sprites ----------------------------------------------------------------------------

void BM_SpritesEngineFrame(benchmark::State& state)
{
    EngineScene scene;
    for (auto _ : state)
    {
        scene.Frame();
    }
    state.counters["drawn"] = static_cast<double>(scene.renderer().DrawnFrameCount());
}
BENCHMARK(BM_SpritesEngineFrame)->Unit(benchmark::kMicrosecond);

void BM_SpritesBareRenderCopy(benchmark::State& state)
{
    BareScene scene;
    for (auto _ : state)
    {
        scene.Frame();
    }
}
BENCHMARK(BM_SpritesBareRenderCopy)->Unit(benchmark::kMicrosecond);

/// Both in turn within each iteration, so drift on the machine hits them alike; reports the ratio.
void BM_SpritesEngineOverBare(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    EngineScene engineScene;
    BareScene bareScene;
    double engineSeconds = 0.0;
    double bareSeconds = 0.0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        engineScene.Frame();
        auto t1 = Clock::now();
        bareScene.Frame();
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["ratio"] = bareSeconds > 0.0 ? engineSeconds / bareSeconds : 0.0;
}
BENCHMARK(BM_SpritesEngineOverBare)->Unit(benchmark::kMicrosecond);

// [SECTION] Interface text ---------------------------------------------------------------------
// The interface layer's text cases (canvas texts against bare SDL_ttf rendering) go here.

} // namespace

BENCHMARK_MAIN();
