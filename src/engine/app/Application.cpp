/*
 * Builds the engine's subsystems around one World, drives them frame by frame and takes them down
 * in a fixed order. Run repeats Step, which pumps SDL events, replays scripted input and then runs
 * the World's frame. Windowed mode uses SDL events, real time and an audio device; in the other
 * modes Run uses fixed steps and audio is silent. A quit flag set by events, the script, the frame
 * limit or a caller ends Run between frames.
 */
#include "engine/app/Application.h"

#include "engine/art/AppIconPainter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Logger.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <stdexcept>
#include <thread>

namespace engine
{

namespace
{
/// Edge of the window icon handed to the window manager, which scales it for its uses.
constexpr int k_windowIconPx = 64;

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

// Members initialise in declaration order, so the paths can use the config, and the info can use
// the paths. A seed in the config is kept as given; otherwise random_device supplies one. The
// start message at the end logs the seed in use.
Application::Application(AppConfig config)
    : m_config(std::move(config)), m_paths(Paths::Resolve(m_config.dataDir)),
      m_info(AppInfo::Collect(m_paths)), m_seed(m_config.seed ? *m_config.seed : std::random_device{}())
{
    if (m_config.logToFile)
    {
        // The log file opens before the settings are read, so that warnings about them reach it
        // too.
        Logger::Default().OpenFile(m_paths.logFile);
    }
    {
        std::vector<std::string> problems;
        m_settings = DesktopSettings::Load(m_paths.config / DesktopSettings::k_fileName, problems);
        for (const std::string& problem : problems)
        {
            Logger::Default().Write(LogSeverity::Warning, problem);
        }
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

    if (m_config.mode == AppMode::Windowed && SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    {
        throw std::runtime_error(std::string("cannot start SDL events: ") + SDL_GetError());
    }
    // Frame systems in call order: input first, the renderer (which draws the overlays) after the
    // canvases, the preference commit last.
    m_input = std::make_unique<Input>(m_config.mode == AppMode::Windowed);
    m_world->AddSystem(*m_input);
    m_world->SetService<Input>(m_input.get());
    {
        const auto file = m_paths.config / InputBindings::k_fileName;
        std::string problem;
        m_bindings = InputBindings::Load(file, problem);
        if (!problem.empty())
        {
            Logger::Default().Write(LogSeverity::Warning, problem);
        }
        std::error_code error;
        // This form of exists does not throw and gives false on failure, so a path that cannot be
        // checked counts as missing. A file that is there, even one that just gave a warning, is
        // not overwritten.
        if (m_config.mode == AppMode::Windowed && !std::filesystem::exists(file, error))
        {
            SaveBindings(); // there to be found and edited
        }
        ApplyBindings();
    }
    m_physics = std::make_unique<PhysicsWorld>();
    m_world->AddSystem(*m_physics);
    m_world->SetService<PhysicsWorld>(m_physics.get());
    m_canvases = std::make_unique<ui::CanvasSystem>(m_input.get());
    m_world->AddSystem(*m_canvases);
    m_world->SetService<ui::CanvasSystem>(m_canvases.get());
    m_console = std::make_unique<DebugConsole>(m_input.get());
    m_world->AddSystem(*m_console);
    m_world->SetService<DebugConsole>(m_console.get());
    m_artCache = std::make_unique<art::ArtCache>();
    m_world->SetService<art::ArtCache>(m_artCache.get());

    RendererConfig renderConfig;
    renderConfig.headless = m_config.mode != AppMode::Windowed;
    renderConfig.title = m_config.windowTitle;
    const WindowSettings& window = m_settings.window;
    // The remembered size needs both edges and applies only when the config names neither. One
    // stored edge alone is ignored, which leaves RendererConfig's own defaults.
    if (!renderConfig.headless && !m_config.width && !m_config.height && window.width && window.height)
    {
        renderConfig.width = *window.width;
        renderConfig.height = *window.height;
        renderConfig.x = window.x;
        renderConfig.y = window.y;
    }
    else if (m_config.width || m_config.height)
    {
        renderConfig.width = m_config.width.value_or(std::max(1, *m_config.height * 16 / 9));
        renderConfig.height = m_config.height.value_or(std::max(1, *m_config.width * 9 / 16));
        if (!renderConfig.headless)
        {
            renderConfig.x = window.x;
            renderConfig.y = window.y;
        }
    }
    // The config can override fullscreen for this start; vsync comes from the settings alone.
    renderConfig.fullscreen = m_config.fullscreen.value_or(window.fullscreen);
    renderConfig.vsync = window.vsync;
    m_renderer = std::make_unique<Renderer>(renderConfig);
    m_renderer->SetWindowIcon(art::PaintAppIcon(k_windowIconPx));
    m_world->AddSystem(*m_renderer);
    m_world->SetService<Renderer>(m_renderer.get());
    m_artTextures = std::make_unique<ArtTextures>(*m_renderer);
    m_world->SetService<ArtTextures>(m_artTextures.get());
    m_renderer->AddOverlay(*m_canvases);
    m_renderer->AddOverlay(*m_console);
    m_input->SetOutputSize(m_renderer->OutputSize(), m_renderer->WindowSize());
    AudioSettings audio;
    audio.output = m_config.mode == AppMode::Windowed ? AudioOutput::Device : AudioOutput::Silent;
    audio.clipLengthsOnly = audio.output == AudioOutput::Silent;
    m_audio = std::make_unique<AudioSystem>(*m_world, audio);
    m_world->AddSystem(*m_audio);
    m_world->SetService<AudioSystem>(m_audio.get());
    m_audio->SetGroupGain(AudioGroup::Music, m_settings.musicVolume);
    m_audio->SetGroupGain(AudioGroup::Effects, m_settings.effectsVolume);
    if (m_config.inputScript)
    {
        m_script = std::make_unique<InputScriptPlayer>(std::move(*m_config.inputScript));
        // Moving out the script leaves the optional engaged, so reset is needed to make the config
        // hold none.
        m_config.inputScript.reset();
    }
    if (!m_config.screenshot.empty() && m_config.frameLimit)
    {
        m_renderer->RequestScreenshot(m_config.screenshot, *m_config.frameLimit);
    }

    Logger::Default().Write(LogSeverity::Log, "Noggin League " + m_info.version + " started (seed " +
                                                  std::to_string(m_seed) + ", data " +
                                                  m_info.persistentDataPath + ")");
}

// Pushes the current settings into the live audio system and renderer, and writes nothing to disk.
// The config's fullscreen override is not consulted here, so the stored choice takes over.
void Application::ApplySettings()
{
    m_audio->SetGroupGain(AudioGroup::Music, m_settings.musicVolume);
    m_audio->SetGroupGain(AudioGroup::Effects, m_settings.effectsVolume);
    m_renderer->SetFullscreen(m_settings.window.fullscreen);
    m_renderer->SetVsync(m_settings.window.vsync);
}

// Copies the window's state into the settings before writing them. Without a windowed rectangle,
// the remembered size, position and fullscreen choice stay as they were. The destructor must call
// this before it resets the renderer, because the rectangle is read from there.
bool Application::SaveSettings()
{
    if (m_renderer)
    {
        m_renderer->RefreshWindowedRect();
    }
    if (auto rect = m_renderer ? m_renderer->WindowedRect() : std::nullopt)
    {
        m_settings.window.width = rect->w;
        m_settings.window.height = rect->h;
        m_settings.window.x = rect->x;
        m_settings.window.y = rect->y;
        m_settings.window.fullscreen = m_renderer->Fullscreen();
    }
    std::string error;
    if (!m_settings.Save(m_paths.config / DesktopSettings::k_fileName, &error))
    {
        Logger::Default().Write(LogSeverity::Warning, "cannot keep the desktop settings: " + error);
        return false;
    }
    return true;
}

bool Application::SaveBindings()
{
    std::string error;
    if (!m_bindings.Save(m_paths.config / InputBindings::k_fileName, &error))
    {
        Logger::Default().Write(LogSeverity::Warning, "cannot keep the controls: " + error);
        return false;
    }
    return true;
}

Application::~Application()
{
    // Headless and test runs leave the player's settings as they found them.
    if (m_config.mode == AppMode::Windowed)
    {
        SaveSettings();
    }
    // Objects go first: their OnDestroy may still write preferences.
    m_world->Shutdown();
    // Commits what OnDestroy wrote, since no further frame will end and trigger the committer.
    m_prefs->Save();
    m_world->RemoveSystem(*m_prefsCommitter);
    m_audio.reset(); // removes itself from the world
    m_renderer->RemoveOverlay(*m_console);
    m_renderer->RemoveOverlay(*m_canvases);
    m_world->RemoveSystem(*m_renderer);
    // ArtTextures holds a reference to the renderer, so it goes first. Its service entry is
    // cleared before the object is destroyed, so the World does not hand out a dangling pointer.
    m_world->SetService<ArtTextures>(nullptr);
    m_artTextures.reset();
    m_world->SetService<Renderer>(nullptr);
    m_renderer.reset();
    for (FrameSystem* system :
         std::initializer_list<FrameSystem*>{m_console.get(), m_canvases.get(), m_input.get()})
    {
        m_world->RemoveSystem(*system);
    }
    m_world->SetService<DebugConsole>(nullptr);
    m_world->SetService<ui::CanvasSystem>(nullptr);
    m_world->SetService<Input>(nullptr);
    m_world->SetService<PhysicsWorld>(nullptr);
    m_world->SetService<art::ArtCache>(nullptr);
    // The console and the canvases were given the Input pointer, so Input is destroyed after them.
    m_console.reset();
    m_canvases.reset();
    m_physics.reset();
    m_input.reset();
    if (m_config.mode == AppMode::Windowed)
    {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    Logger::Default().Flush();
}

CalendarDate Application::Today() const
{
    if (m_config.mode != AppMode::Windowed)
    {
        return m_today;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: tm_year 126 and tm_mon 0 become 2026 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void Application::LoadFirstScene()
{
    m_world->scenes().LoadScene(0);
    m_world->ApplyPendingLoad();
}

void Application::Step(double seconds)
{
    const auto start =
        m_config.frameStats ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    const double presentedBefore = m_config.frameStats ? m_renderer->PresentSeconds() : 0.0;
    PumpEvents();
    if (m_script)
    {
        InputScriptPlayer::Sink sink;
        sink.input = m_input.get();
        sink.outputPixels = m_renderer->OutputSize();
        sink.screenshot = [this](const std::filesystem::path& file, std::uint64_t)
        {
            // The script's own frame argument is ignored. The renderer keeps its own index, and
            // the coming frame is one past it.
            m_renderer->RequestScreenshot(file, m_renderer->FrameIndex() + 1);
        };
        sink.quit = [this]
        {
            m_quit = true;
        };
        // The World has not yet run this frame, hence the + 1: at a count of 41 the script is
        // applied as frame 42.
        m_script->Apply(m_world->time().FrameCount() + 1, sink);
    }
    m_world->RunFrame(seconds);
    if (m_config.frameStats)
    {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // PresentSeconds is a running total, so its growth is this frame's presenting time. With
        // 10 ms spent and the total rising from 2.000 to 2.006 s, the frame counts as 4 ms. The
        // clamp keeps differences between the two measurements from giving a negative time.
        m_frameStats.Add(std::max(0.0, spent - (m_renderer->PresentSeconds() - presentedBefore)));
    }
    if (m_config.mode == AppMode::Windowed && m_input->PlayingWithKeys() != m_cursorHidden)
    {
        // The pointer hides while the player uses keys or a controller and comes back with the mouse.
        m_cursorHidden = m_input->PlayingWithKeys();
        SDL_ShowCursor(m_cursorHidden ? SDL_DISABLE : SDL_ENABLE);
    }
    // With a limit of 600, a headless Run ends after 600 steps of 1/120 s, which is 5 seconds
    // passed to the World.
    if (m_config.frameLimit && m_world->time().FrameCount() >= *m_config.frameLimit)
    {
        m_quit = true;
    }
}

// A windowed frame gets the time since the previous one began, sleep included, so a sleep that
// runs long shows up in the next elapsed time. The first frame gets almost zero. If quit was
// requested before the call, no frame runs, but the preferences are still saved.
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
                // At 60 frames a second the budget is about 16.7 ms; if Step took 5 ms, the thread
                // sleeps for about 11.7 ms. A frame over budget is followed at once by the next,
                // and a target rate of 0 or less turns pacing off.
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

// Drains SDL's queue, handing each event to the renderer and the input before acting on it here.
// Runs without a window return early, as the constructor did not start SDL events for them.
void Application::PumpEvents()
{
    if (m_config.mode != AppMode::Windowed)
    {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        m_renderer->HandleEvent(event);
        m_input->HandleEvent(event);
        switch (event.type)
        {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event)
            {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                // Full gain returns whatever muteWhenUnfocused says, so switching the setting off
                // while the window is muted does not leave it silent.
                m_audio->SetMasterGain(1.0f);
                m_world->SendApplicationFocus(true);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (m_settings.muteWhenUnfocused)
                {
                    m_audio->SetMasterGain(0.0f);
                }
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

// The copy gives SDL a null-terminated string, which a string_view does not promise. A failure is
// only logged, so the caller is not told.
void Application::OpenURL(std::string_view url)
{
    std::string text(url);
    if (m_config.mode != AppMode::Windowed)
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

namespace engine
{

// Logs the alert in every mode, then shows it if there is a window. Without one it returns true at
// once, so an unattended run does not block. The string copies must outlive the SDL call, because
// SDL's structures hold bare pointers into them.
bool Application::ShowAlert(std::string_view title, std::string_view message, std::string_view button)
{
    std::string titleText(title);
    std::string messageText(message);
    std::string buttonText(button);
    Logger::Default().Write(LogSeverity::Log,
                            "alert \"" + titleText + "\": " + messageText + " [" + buttonText + "]");
    if (m_config.mode != AppMode::Windowed)
    {
        return true;
    }
    // Return and Escape both press the single button, so the id that SDL reports in pressed needs
    // no check.
    SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
         buttonText.c_str()}};
    SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,
                            m_renderer->NativeWindow(),
                            titleText.c_str(),
                            messageText.c_str(),
                            1,
                            buttons,
                            nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0)
    {
        Logger::Default().Write(LogSeverity::Warning,
                                std::string("cannot show the alert: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
