// Start-up and level loads of the real game, headless, composed as the executable composes it.
//
// BM_StartUpToMenu: from reading the content to the end of the menu's first frame (the
// application, the framework's services, the preload scene, the start-up's wait for its SDKs).
// Once, and first in the process: what a process makes once and shares (the clip library, SDL's
// set-up) would make later start-ups look cheaper than a real one.
// BM_LevelLoad: from the menu, a career match of league 5, game 2 requested and "Level" loaded,
// to the end of the level's first frame; the first load of the run and a second one (after going
// back to the menu) are timed apart.

#include "BenchGoals.h"
#include "composition/GameComposition.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/content/ContentDatabase.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/GameScenes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace
{

constexpr double k_startUpGoalMs = 50.0;
constexpr double k_levelLoadGoalMs = 40.0;
constexpr int k_startUpFrames = 2400;

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

std::filesystem::path ContentDir()
{
    return std::filesystem::path(NOGGIN_ASSETS_DIR) / "content";
}

std::filesystem::path FreshDataDir()
{
    auto dir = std::filesystem::temp_directory_path() / ("noggin-bench-load-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// The executable's start-up, headless: the content, the application, the composition and the
/// preload scene.
struct Game
{
    game::ContentDatabase content;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<framework::GameComposition> composition;
    std::filesystem::path dataDir;

    explicit Game(std::filesystem::path dir) : dataDir(std::move(dir))
    {
        content = game::ContentDatabase::Load(ContentDir());
        engine::AppConfig config;
        config.mode = engine::AppMode::Headless;
        config.seed = 7u;
        config.dataDir = dataDir;
        config.logToFile = false;
        app = std::make_unique<engine::Application>(config);
        scenes::RegisterGameScenes(*app);
        app->world().SetService<game::ContentDatabase>(&content);
        composition = std::make_unique<framework::GameComposition>(*app, framework::CompositionSettings{});
        scenes::StartGame(*app, scenes::StartScene::Preload);
        composition->OnFirstSceneLoaded();
    }

    ~Game()
    {
        app->world().Shutdown();
        composition.reset();
        app.reset();
        std::filesystem::remove_all(dataDir);
    }

    int ActiveIndex()
    {
        const engine::Scene* active = app->world().scenes().ActiveScene();
        return active ? active->BuildIndex() : -1;
    }

    /// Steps until the menu is open, then its first frame; false when it never opens.
    bool ReachMenu()
    {
        for (int i = 0; i < k_startUpFrames; ++i)
        {
            if (ActiveIndex() == scenes::k_menuIndex)
            {
                app->Step();
                return true;
            }
            app->Step();
        }
        return false;
    }

    void LoadLevel()
    {
        game::RequestMatchStart(app->world(), {game::MatchStart::Kind::Career, 5, 2});
        app->world().scenes().LoadScene(scenes::k_levelName);
        app->Step();
    }
};

void BM_StartUpToMenu(benchmark::State& state)
{
    double total = 0.0;
    for (auto _ : state)
    {
        const std::filesystem::path dir = FreshDataDir();
        const auto start = Clock::now();
        Game g(dir);
        if (!g.ReachMenu())
        {
            state.SkipWithError("the start-up did not reach the menu");
            return;
        }
        const double ms = Ms(start, Clock::now());
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.counters["ms"] = mean;
    bench::Record({"start-up to the menu's first frame, headless", mean, "ms", k_startUpGoalMs, false, ""});
}
BENCHMARK(BM_StartUpToMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LevelLoad(benchmark::State& state)
{
    double first = 0.0;
    double second = 0.0;
    for (auto _ : state)
    {
        Game g(FreshDataDir());
        if (!g.ReachMenu())
        {
            state.SkipWithError("the start-up did not reach the menu");
            return;
        }
        auto start = Clock::now();
        g.LoadLevel();
        first += Ms(start, Clock::now());
        if (g.ActiveIndex() != scenes::k_levelIndex)
        {
            state.SkipWithError("the level did not open");
            return;
        }
        g.app->world().scenes().LoadScene(scenes::k_menuName);
        g.app->Step();
        start = Clock::now();
        g.LoadLevel();
        const double ms = Ms(start, Clock::now());
        if (g.ActiveIndex() != scenes::k_levelIndex)
        {
            state.SkipWithError("the level did not open again");
            return;
        }
        second += ms;
        state.SetIterationTime(ms / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first / n;
    state.counters["second_ms"] = second / n;
    bench::Record({"level load, first of the run (menu to first frame)", first / n, "ms", 0.0, false,
                   "for comparison: the goal is for later loads"});
    bench::Record({"level load, second of the run (menu to first frame)", second / n, "ms", k_levelLoadGoalMs,
                   false, ""});
}
BENCHMARK(BM_LevelLoad)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

NOGGIN_BENCHMARK_MAIN_WITH_GOALS()
