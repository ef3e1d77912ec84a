#include "engine/app/Application.h"

#include "engine/log/Logger.h"

#include <SDL.h>
#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace engine
{

namespace
{
/// Commits the frame's preference writes in one transaction, last in every frame.
class PrefsCommitter final : public FrameSystem
{
public:
    explicit PrefsCommitter(PreferenceStore& prefs) : m_prefs(prefs) {}
    void OnFrameEnd() override { m_prefs.Save(); }

private:
    PreferenceStore& m_prefs;
};
} // namespace

struct Application::Window
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    ~Window()
    {
        if (renderer)
        {
            SDL_DestroyRenderer(renderer);
        }
        if (window)
        {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

Application::Application(AppConfig config)
    : m_config(std::move(config)), m_paths(Paths::Resolve(m_config.dataDir)),
      m_info(AppInfo::Collect(m_paths)), m_seed(m_config.seed ? *m_config.seed : std::random_device{}())
{
    if (m_config.logToFile)
    {
        Logger::Default().OpenFile(m_paths.logFile);
    }
    m_world = std::make_unique<World>(m_seed);
    m_prefs = std::make_unique<PreferenceStore>(m_paths.persistentData / "prefs.sqlite");
    m_prefsCommitter = std::make_unique<PrefsCommitter>(*m_prefs);
    m_world->AddSystem(*m_prefsCommitter);
    m_world->SetService<Application>(this);
    m_world->SetService<PreferenceStore>(m_prefs.get());
    m_container.Bind<Application>().FromInstance(*this).AsSingle();
    m_container.Bind<World>().FromInstance(*m_world).AsSingle();
    m_container.Bind<PreferenceStore>().FromInstance(*m_prefs).AsSingle();

    if (m_config.mode == AppMode::Windowed)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        {
            throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError() +
                                     " (run with --headless where there is no display)");
        }
        m_window = std::make_unique<Window>();
        m_window->window =
            SDL_CreateWindow(m_config.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window->window)
        {
            throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
        }
        m_window->renderer = SDL_CreateRenderer(m_window->window, -1, SDL_RENDERER_PRESENTVSYNC);
    }
    Logger::Default().Write(LogSeverity::Log, "Noggin League " + m_info.version + " started (seed " +
                                                  std::to_string(m_seed) + ", data " +
                                                  m_info.persistentDataPath + ")");
}

Application::~Application()
{
    // Objects go first: their OnDestroy may still write preferences.
    m_world->Shutdown();
    m_prefs->Save();
    m_world->RemoveSystem(*m_prefsCommitter);
    Logger::Default().Flush();
}

void Application::LoadFirstScene()
{
    m_world->scenes().LoadScene(0);
    m_world->ApplyPendingLoad();
}

void Application::Step(double seconds)
{
    PumpEvents();
    m_world->RunFrame(seconds);
    Present();
    if (m_config.frameLimit && m_world->time().FrameCount() >= *m_config.frameLimit)
    {
        m_quit = true;
    }
}

int Application::Run()
{
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!m_quit)
    {
        if (m_config.mode == AppMode::Windowed)
        {
            auto now = Clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            last = now;
            Step(elapsed);
            int fps = m_world->time().TargetFrameRate();
            if (fps > 0)
            {
                // Pace: sleep off what is left of this frame's budget.
                auto budget = std::chrono::duration<double>(1.0 / fps);
                auto spent = Clock::now() - now;
                if (spent < budget)
                {
                    std::this_thread::sleep_for(budget - spent);
                }
            }
        }
        else
        {
            Step(k_headlessFrameSeconds);
        }
    }
    m_prefs->Save();
    return 0;
}

void Application::PumpEvents()
{
    if (!m_window)
    {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_world->SendApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_world->SendApplicationFocus(false);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                m_world->SendApplicationPause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
                m_world->SendApplicationPause(false);
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
}

void Application::Present()
{
    if (!m_window || !m_window->renderer)
    {
        return;
    }
    SDL_SetRenderDrawColor(m_window->renderer, 0x2e, 0x8b, 0x3e, 0xff);
    SDL_RenderClear(m_window->renderer);
    SDL_RenderPresent(m_window->renderer);
}

void Application::OpenURL(std::string_view url)
{
    std::string text(url);
    if (!m_window)
    {
        Logger::Default().Write(LogSeverity::Log, "open URL (no window): " + text);
        return;
    }
    if (SDL_OpenURL(text.c_str()) != 0)
    {
        Logger::Default().Write(LogSeverity::Warning, "cannot open URL " + text + ": " + SDL_GetError());
    }
}

} // namespace engine
