// The cost of the bonuses in a running match on the real level scene, headless, with the autopilot
// on the human's buttons against two computer opponents (league 5, game 2).
//
// BM_BonusFrame/0: one 1/120 s frame with the bonuses switched off (the manager, the probe, slow
// motion and the pickups' pulses disabled, every pickup parked); /1: as shipped; /2: busy, with up
// to 15 pickups on the pitch, a spawn every half second and slow motion on without a limit. Each
// gives its share of the 8.33 ms frame budget; the difference of /1 and /2 to /0 is what the
// bonuses cost per frame. The whole match against bare Box2D, bonuses included, is bench_match's.

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusObject.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/timefreeze/TimeFreeze.h"
#include "scenes/GameScenes.h"
#include "scenes/MatchSimulation.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

namespace
{

constexpr double k_budgetMs = 1000.0 / 120.0;

struct MatchApp
{
    static engine::AppConfig Config()
    {
        engine::AppConfig config;
        config.mode = engine::AppMode::Headless;
        config.seed = 7u;
        const auto dir = std::filesystem::temp_directory_path() / "noggin-bench-bonuses";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        config.dataDir = dir;
        config.logToFile = false;
        return config;
    }

    game::ContentDatabase content;
    engine::Application app;

    MatchApp()
        : content(game::ContentDatabase::Load(std::filesystem::path(__FILE__).parent_path() /
                                              "../assets/content")),
          app(Config())
    {
        app.world().SetService<game::ContentDatabase>(&content);
        scenes::RegisterGameScenes(app);
    }
};

enum Mode
{
    k_off = 0,
    k_shipped = 1,
    k_busy = 2,
};

void BM_BonusFrame(benchmark::State& state)
{
    const auto mode = static_cast<Mode>(state.range(0));
    MatchApp m;
    game::RequestMatchStart(m.app.world(), {game::MatchStart::Kind::Career, 5, 2});
    m.app.world().scenes().LoadScene(scenes::k_levelName);
    m.app.Step();
    auto* hub = m.app.world().FindObjectOfType<game::Scripts>(true);
    if (!hub || !hub->bonObjMan || !hub->timFr)
    {
        state.SkipWithError("the level has no bonus manager or slow motion");
        return;
    }
    scenes::AttachAutopilot(m.app, *hub, 3);
    game::BonusObjManager& bonuses = *hub->bonObjMan;
    if (mode == k_off)
    {
        bonuses.SetEnabled(false);
        hub->timFr->SetEnabled(false);
        for (game::BonusObject* pickup : m.app.world().FindObjectsOfType<game::BonusObject>(true))
        {
            pickup->gameObject().SetActive(false);
        }
        for (engine::GameObject* probe : {m.app.world().Find("BonusSearch")})
        {
            if (probe)
            {
                probe->SetActive(false);
            }
        }
    }
    if (mode == k_busy)
    {
        bonuses.maxBonSameTime = 15;
        bonuses.instDeltaT = 0.5f;
        hub->timFr->EnableUnlimitedFreeze();
    }
    // Into the match, past the opening freeze, with the pitch filling up.
    for (int i = 0; i < 1200; ++i)
    {
        scenes::PressStart(m.app, *hub);
        m.app.Step();
    }
    if (mode == k_busy)
    {
        hub->timFr->TimeFreeze_Start();
    }
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        m.app.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (hub->tM->resOfGame != 0)
        {
            state.SkipWithError("the match ended during the measurement");
            break;
        }
    }
    const double perFrameMs = 1000.0 * seconds / static_cast<double>(state.iterations());
    state.counters["budget_share_pct"] = 100.0 * perFrameMs / k_budgetMs;
    state.counters["pickups_taken"] = bonuses.TakenCount();
}
BENCHMARK(BM_BonusFrame)
    ->Arg(k_off)
    ->Arg(k_shipped)
    ->Arg(k_busy)
    ->Iterations(6000)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
