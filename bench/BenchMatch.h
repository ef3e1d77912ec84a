#pragma once

// The real level scene in a headless application, for the match benchmarks: the application, a
// running career match with the autopilot on the human's buttons, and the timing of its frames.

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelMatchSetup.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchSimulation.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <string>

namespace bench
{

/// One 1/120 s frame.
inline constexpr double k_frameBudgetMs = 1000.0 / 120.0;

/// A headless application (seed 7) on the shipped content with the game's scenes registered; its
/// data folder `dataFolder`, under the temporary folder, starts empty.
struct MatchApp
{
    static engine::AppConfig Config(const std::string& dataFolder)
    {
        engine::AppConfig config;
        config.mode = engine::AppMode::Headless;
        config.seed = 7u;
        const auto dir = std::filesystem::temp_directory_path() / dataFolder;
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        config.dataDir = dir;
        config.logToFile = false;
        return config;
    }

    game::ContentDatabase content;
    engine::Application app;

    explicit MatchApp(const std::string& dataFolder)
        : content(game::ContentDatabase::Load(std::filesystem::path(NOGGIN_ASSETS_DIR) / "content")),
          app(Config(dataFolder))
    {
        app.world().SetService<game::ContentDatabase>(&content);
        scenes::RegisterGameScenes(app);
    }
};

/// Opens the level of career game `game` of `league` with the autopilot on the human's buttons;
/// null (and no autopilot) when the level has no hub.
inline game::Scripts* OpenCareerLevel(engine::Application& app, int league, int game)
{
    game::RequestMatchStart(app.world(), {game::MatchStart::Kind::Career, league, game});
    app.world().scenes().LoadScene(scenes::k_levelName);
    app.Step();
    auto* hub = app.world().FindObjectOfType<game::Scripts>(true);
    if (hub)
    {
        scenes::AttachAutopilot(app, *hub, 3);
    }
    return hub;
}

/// Plays `frames` frames with the start button held: into the match, past the opening freeze.
inline void PlayInto(engine::Application& app, game::Scripts& hub, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        scenes::PressStart(app, hub);
        app.Step();
    }
}

/// Times one frame per iteration and sets `budget_share_pct`, the frame's share of the budget; a
/// match that ends during the measurement stops it with an error.
inline void MeasureFrames(benchmark::State& state, engine::Application& app, const game::Scripts& hub)
{
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        app.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (hub.tM->resOfGame != 0)
        {
            state.SkipWithError("the match ended during the measurement");
            break;
        }
    }
    const double perFrameMs = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["budget_share_pct"] = 100.0 * perFrameMs / k_frameBudgetMs;
}

} // namespace bench
