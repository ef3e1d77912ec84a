// The cost of the bonuses in a running match on the real level scene, headless, with the autopilot
// on the human's buttons against two computer opponents (league 5, game 2).
//
// BM_BonusFrame/0: one 1/120 s frame with the bonuses switched off (the manager, the probe, slow
// motion and the pickups' pulses disabled, every pickup parked); /1: as shipped; /2: busy, with up
// to 15 pickups on the pitch, a spawn every half second and slow motion on without a limit. Each
// gives its share of the 8.33 ms frame budget; the difference of /1 and /2 to /0 is what the
// bonuses cost per frame. The whole match against bare Box2D, bonuses included, is bench_match's.

#include "BenchMatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/match/Scripts.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusObject.h"
#include "game/match/timefreeze/TimeFreeze.h"

#include <benchmark/benchmark.h>

namespace
{

enum Mode
{
    k_off = 0,
    k_shipped = 1,
    k_busy = 2,
};

void BM_BonusFrame(benchmark::State& state)
{
    const auto mode = static_cast<Mode>(state.range(0));
    bench::MatchApp m("noggin-bench-bonuses");
    game::Scripts* hub = bench::OpenCareerLevel(m.app, 5, 2);
    if (!hub || !hub->bonObjMan || !hub->timFr)
    {
        state.SkipWithError("the level has no bonus manager or slow motion");
        return;
    }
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
    bench::PlayInto(m.app, *hub, 1200);
    if (mode == k_busy)
    {
        hub->timFr->TimeFreeze_Start();
    }
    bench::MeasureFrames(state, m.app, *hub);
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
