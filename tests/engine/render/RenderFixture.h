#pragma once

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace render_test
{

constexpr double k_frame = 1.0 / 120.0;
/// The test output: 200 x 100 pixels, camera half-height 1 at the origin, so 50 pixels per unit
/// and world (0, 0) at pixel (100, 50).
constexpr int k_width = 200;
constexpr int k_height = 100;

/// An image of one colour (straight alpha in, premultiplied pixels out).
inline engine::Image SolidImage(int w, int h, engine::Color c)
{
    auto byte = [](float v)
    {
        return static_cast<std::uint32_t>(std::lround(v * 255.0f));
    };
    engine::Image image(w, h);
    std::uint32_t a = byte(c.a);
    std::uint32_t pixel = (a << 24) | (byte(c.r * c.a) << 16) | (byte(c.g * c.a) << 8) | byte(c.b * c.a);
    image.pixels.assign(image.pixels.size(), pixel);
    return image;
}

struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    bool Near(const Rgb& o, int tolerance = 3) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

/// A PNG read back with IMG_Load.
class Shot
{
public:
    explicit Shot(const std::filesystem::path& file)
    {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str()))
        {
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot()
    {
        if (m_surface)
        {
            SDL_FreeSurface(m_surface);
        }
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool Loaded() const { return m_surface != nullptr; }
    int Width() const { return m_surface->w; }
    int Height() const { return m_surface->h; }
    Rgb At(int x, int y) const
    {
        auto* row = static_cast<const std::uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
        std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }

private:
    SDL_Surface* m_surface = nullptr;
};

enum class Output
{
    Headless,          ///< software renderer on a surface, textures un-premultiplied at upload
    OffscreenWindowed, ///< a window on SDL's offscreen driver with a GL renderer, premultiplied blending
};

inline std::string OutputName(const ::testing::TestParamInfo<Output>& info)
{
    return info.param == Output::Headless ? "Headless" : "OffscreenWindow";
}

/// A World with a renderer registered as system and service and a camera on blue.
class RenderFixture
{
public:
    static constexpr engine::Color k_background{0.0f, 0.0f, 1.0f, 1.0f};

    /// Returns false (and leaves no renderer) when the output cannot be opened on this machine.
    bool Open(Output output = Output::Headless)
    {
        engine::RendererConfig config;
        config.width = k_width;
        config.height = k_height;
        config.vsync = false;
        config.headless = output == Output::Headless;
        if (!config.headless)
        {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        try
        {
            renderer = std::make_unique<engine::Renderer>(config);
        }
        catch (const std::exception&)
        {
            return false;
        }
        world.AddSystem(*renderer);
        world.SetService<engine::Renderer>(renderer.get());
        camera = &world.CreateGameObject("camera").AddComponent<engine::Camera>();
        camera->SetOrthographicSize(1.0f);
        camera->backgroundColor = k_background;
        return true;
    }

    void Close()
    {
        world.Shutdown();
        if (renderer)
        {
            world.RemoveSystem(*renderer);
            world.SetService<engine::Renderer>(nullptr);
            renderer.reset();
        }
    }

    engine::SpriteRenderer& AddSprite(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                      engine::Color color, engine::TextureHandle texture = {})
    {
        engine::GameObject& object = world.CreateGameObject(name);
        object.transform().SetPosition(position);
        auto& sprite = object.AddComponent<engine::SpriteRenderer>(std::move(texture));
        sprite.SetSize(size);
        sprite.color = color;
        return sprite;
    }

    /// Runs one frame with a screenshot requested for it and loads the PNG.
    std::unique_ptr<Shot> ShootNextFrame(const std::string& name = "shot.png")
    {
        std::filesystem::path file = dir.path() / name;
        renderer->RequestScreenshot(file, renderer->FrameIndex() + 1);
        world.RunFrame(k_frame);
        return std::make_unique<Shot>(file);
    }

    engine::World world{7};
    std::unique_ptr<engine::Renderer> renderer;
    engine::Camera* camera = nullptr;
    testing_support::TempDir dir;
};

/// The fixture on the headless output, for the tests that need no GL.
class HeadlessRenderTest : public ::testing::Test, public RenderFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(Open(Output::Headless)); }
    void TearDown() override { Close(); }
};

} // namespace render_test
