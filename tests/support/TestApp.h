#pragma once

#include "engine/app/Application.h"
#include "support/HookErrors.h"
#include "support/TempDir.h"

#include <functional>
#include <memory>

namespace testing_support
{

/// The engine in test mode: a manual clock, no window, saves and log in a temporary folder.
/// Register scenes, load one, step frames with the frame time the test chooses, look at objects.
/// An exception a behaviour throws while it lives fails the test.
class TestApp
{
public:
    explicit TestApp(std::uint32_t seed = 1) : m_dir(std::make_unique<TempDir>()) { Open(seed); }
    /// `adjust` changes the test configuration before the application opens (output size, ...).
    TestApp(std::uint32_t seed, std::function<void(engine::AppConfig&)> adjust)
        : m_dir(std::make_unique<TempDir>()), m_adjust(std::move(adjust))
    {
        Open(seed);
    }

    engine::Application& app() { return *m_app; }
    engine::World& world() { return m_app->world(); }
    const std::filesystem::path& dataDir() const { return m_dir->path(); }

    /// Runs `count` frames of `seconds` each.
    void Frames(int count, double seconds = engine::Application::k_headlessFrameSeconds)
    {
        for (int i = 0; i < count; ++i)
        {
            m_app->Step(seconds);
        }
    }
    /// Ends the application (as at quit) and opens a new one on the same data folder.
    void Restart(std::uint32_t seed = 1)
    {
        m_app.reset();
        Open(seed);
    }

private:
    void Open(std::uint32_t seed)
    {
        engine::AppConfig config;
        config.mode = engine::AppMode::Test;
        config.seed = seed;
        config.dataDir = m_dir->path();
        config.logToFile = false;
        if (m_adjust)
        {
            m_adjust(config);
        }
        m_app = std::make_unique<engine::Application>(config);
    }

    // First in, last out: it also hears the exceptions of the application's teardown.
    HookErrors m_hookErrors;
    std::unique_ptr<TempDir> m_dir;
    std::function<void(engine::AppConfig&)> m_adjust;
    std::unique_ptr<engine::Application> m_app;
};

} // namespace testing_support
