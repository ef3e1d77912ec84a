#pragma once

#include "engine/app/AppInfo.h"
#include "engine/app/ArtTextures.h"
#include "engine/app/DesktopSettings.h"
#include "engine/app/FrameStats.h"
#include "engine/app/InputScript.h"
#include "engine/app/Paths.h"
#include "engine/art/ArtCache.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/DebugConsole.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasSystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// Windowed: an SDL window, real frame times, paced to the target frame rate.
/// Headless: no window or audio device; every frame advances the clock by exactly 1/120 s and
/// runs as fast as the CPU allows, so a seeded run is reproducible.
/// Test: headless, and the test advances the clock with Step().
/// A local calendar day.
struct CalendarDate
{
    int year = 2026;
    int month = 1; ///< 1 to 12
    int day = 1;   ///< 1 to 31
    bool operator==(const CalendarDate&) const = default;
};

enum class AppMode
{
    Windowed,
    Headless,
    Test,
};

struct AppConfig
{
    AppMode mode = AppMode::Windowed;
    std::optional<std::uint32_t> seed;       ///< none: a random seed
    std::filesystem::path dataDir;           ///< empty: the XDG folders
    std::optional<std::uint64_t> frameLimit; ///< quit cleanly after this many frames
    std::string windowTitle = "Noggin League";
    bool logToFile = true;
    std::filesystem::path screenshot; ///< with frameLimit: write that frame as a PNG
    /// Measure each frame's main-thread time (wall clock; it never feeds the game) for FrameTimes().
    bool frameStats = false;
    /// Window client size (screen points), or the off-screen size when headless; none: the
    /// remembered size when windowed, 1280 x 720 headless. One alone keeps 16:9.
    std::optional<int> width;
    std::optional<int> height;
    /// Fullscreen or windowed at start; none: as remembered.
    std::optional<bool> fullscreen;
    /// Timed input replayed into the frames (InputScript); none: only real input.
    std::optional<InputScript> inputScript;
};

/// Owns the World, the preference store, the application-wide container and, when windowed,
/// the window. Create one per process (tests may create several in turn).
class Application
{
public:
    static constexpr double k_headlessFrameSeconds = 1.0 / 120.0;

    explicit Application(AppConfig config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    World& world() { return *m_world; }
    PreferenceStore& prefs() { return *m_prefs; }
    di::Container& container() { return m_container; }
    const AppInfo& info() const { return m_info; }
    const Paths& paths() const { return m_paths; }
    AppMode mode() const { return m_config.mode; }
    std::uint32_t seed() const { return m_seed; }
    Renderer& renderer() { return *m_renderer; }
    AudioSystem& audio() { return *m_audio; }
    Input& input() { return *m_input; }
    ui::CanvasSystem& canvases() { return *m_canvases; }
    DebugConsole& console() { return *m_console; }
    art::ArtCache& artCache() { return *m_artCache; }
    ArtTextures& artTextures() { return *m_artTextures; }
    PhysicsWorld& physics() { return *m_physics; }
    /// The desktop settings read at start (Paths::config); written back at the end when windowed,
    /// with the window's last size, position and fullscreen choice.
    DesktopSettings& settings() { return m_settings; }
    /// Writes settings() now; false (and a warning) when it cannot.
    bool SaveSettings();
    /// Puts settings() into effect: the music and effects volumes, fullscreen and vsync.
    void ApplySettings();
    /// The key and controller bindings read at start from Paths::config (a broken file: a warning
    /// and the defaults); change them, then ApplyBindings() and SaveBindings().
    InputBindings& bindings() { return m_bindings; }
    void ApplyBindings() { m_bindings.ApplyTo(*m_input); }
    /// Writes bindings() now; false (and a warning) when it cannot.
    bool SaveBindings();

    /// Requests the scene with build index 0 and makes it take effect now.
    void LoadFirstScene();
    /// Runs frames until Quit() or the frame limit; commits the preferences at the end. Returns
    /// the process exit status.
    int Run();
    /// Runs one frame of `seconds` of real time (test mode; usable in the others).
    void Step(double seconds = k_headlessFrameSeconds);
    /// The frames' main-thread times so far; empty unless AppConfig::frameStats.
    const FrameStats& FrameTimes() const { return m_frameStats; }
    /// Today's local date: the desktop's when windowed; headless and in tests a fixed day (the first
    /// of January 2026 unless SetToday changed it), since those runs never read the wall clock.
    CalendarDate Today() const;
    /// Headless and test: the day Today() reports; ignored when windowed.
    void SetToday(CalendarDate date) { m_today = date; }
    /// Stops Run() after the current frame.
    void Quit() { m_quit = true; }
    bool QuitRequested() const { return m_quit; }
    /// Opens `url` in the desktop's browser; logged instead when there is no window.
    void OpenURL(std::string_view url);
    /// Shows a native alert with one button (blocks until it is closed); logged when there is no
    /// window. Returns false when the dialog could not be shown.
    bool ShowAlert(std::string_view title, std::string_view message, std::string_view button);

private:
    void PumpEvents();

    AppConfig m_config;
    Paths m_paths;
    AppInfo m_info;
    std::uint32_t m_seed;
    DesktopSettings m_settings;
    InputBindings m_bindings;
    bool m_cursorHidden = false;
    std::unique_ptr<World> m_world;
    std::unique_ptr<PreferenceStore> m_prefs;
    std::unique_ptr<FrameSystem> m_prefsCommitter;
    di::Container m_container;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<Input> m_input;
    std::unique_ptr<ui::CanvasSystem> m_canvases;
    std::unique_ptr<DebugConsole> m_console;
    std::unique_ptr<art::ArtCache> m_artCache;
    std::unique_ptr<ArtTextures> m_artTextures;
    std::unique_ptr<PhysicsWorld> m_physics;
    FrameStats m_frameStats;
    std::unique_ptr<InputScriptPlayer> m_script;
    CalendarDate m_today;
    bool m_quit = false;
};

} // namespace engine
