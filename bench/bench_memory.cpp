// Peak memory of a headless match: the game composed as the executable composes it, the menu,
// then a career match of league 5, game 2 (two opponents) played for 3000 frames with the
// autopilot. Run alone in its process, so the peak resident set is the match's.

#include "BenchGoals.h"
#include "composition/GameComposition.h"
#include "engine/app/Application.h"
#include "engine/art/ArtCache.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchSimulation.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

constexpr double k_peakGoalMiB = 50.0;
constexpr int k_matchFrames = 3000;
// Upper bound on the steps spent getting from the preload scene to the menu; the loop stops as
// soon as the menu is active.
constexpr int k_startUpFrames = 2400;

/// Peak resident set of this process (VmHWM), in MiB; 0 when /proc cannot be read.
double PeakResidentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        // The line reads like "VmHWM:   51200 kB". Dropping the six characters of the label leaves
        // the number, std::stod skips the leading blanks and stops at the unit, and 51200 / 1024
        // gives 50.0 MiB.
        if (line.rfind("VmHWM:", 0) == 0)
        {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

void BM_HeadlessMatchPeakMemory(benchmark::State& state)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("noggin-bench-memory-" + std::to_string(::getpid()));
    // The process id keeps concurrent runs apart; clearing first removes what an earlier process
    // with the same id may have left, so the match starts without old data.
    std::filesystem::remove_all(dir);
    for (auto _ : state)
    {
        // Declared before the application, and so destroyed after it, because the world is given
        // only a pointer to it.
        game::ContentDatabase content =
            game::ContentDatabase::Load(std::filesystem::path(NOGGIN_ASSETS_DIR) / "content");
        engine::AppConfig config;
        config.mode = engine::AppMode::Headless;
        config.seed = 7u;
        config.dataDir = dir;
        config.logToFile = false;
        engine::Application app(config);
        scenes::RegisterGameScenes(app);
        app.world().SetService<game::ContentDatabase>(&content);
        framework::GameComposition composition(app, framework::CompositionSettings{});
        scenes::StartGame(app, scenes::StartScene::Preload);
        composition.OnFirstSceneLoaded();
        for (int i = 0; i < k_startUpFrames; ++i)
        {
            // There may be no active scene yet, hence the null check before its index is compared.
            const engine::Scene* active = app.world().scenes().ActiveScene();
            if (active && active->BuildIndex() == scenes::k_menuIndex)
            {
                break;
            }
            app.Step();
        }
        game::RequestMatchStart(app.world(), {game::MatchStart::Kind::Career, 5, 2});
        app.world().scenes().LoadScene(scenes::k_levelName);
        app.Step();
        auto* hub = app.world().FindObjectOfType<game::Scripts>(true);
        if (!hub)
        {
            state.SkipWithError("the level did not open");
            return;
        }
        scenes::AttachAutopilot(app, *hub, 3);
        for (int i = 0; i < k_matchFrames; ++i)
        {
            // Start is pressed before every step.
            scenes::PressStart(app, *hub);
            app.Step();
        }
        // Both sizes are read while the application is still alive, before the world shuts down.
        state.counters["art_cache_MiB"] = static_cast<double>(app.artCache().Bytes()) / (1024.0 * 1024.0);
        state.counters["textures_MiB"] = static_cast<double>(app.artTextures().Bytes()) / (1024.0 * 1024.0);
        app.world().Shutdown();
    }
    std::filesystem::remove_all(dir);
    // The kernel's figure is a high-water mark, so reading it after the application is destroyed
    // still gives the peak.
    const double peak = PeakResidentMiB();
    state.counters["peak_rss_MiB"] = peak;
    bench::Record({"peak RSS of a headless 3000-frame match", peak, "MiB", k_peakGoalMiB, false, ""});
}
// One iteration only: the mark never falls within a process, so a second match could not be
// measured separately.
BENCHMARK(BM_HeadlessMatchPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

NOGGIN_BENCHMARK_MAIN_WITH_GOALS()
