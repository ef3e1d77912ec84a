// A frame of 200 behaviours with per-frame and per-step calls, against the same virtual calls
// made from a plain loop: the engine's per-frame overhead.

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace
{
constexpr int k_behaviours = 200;
constexpr double k_frameSeconds = 0.01; // one fixed step per frame at the default step

class Worker : public engine::Behaviour
{
public:
    void Update() override { m_value = m_value * 1.0001f + 1.0f; }
    void FixedUpdate() override { m_value = m_value * 0.9999f + 0.5f; }
    float Value() const { return m_value; }

private:
    float m_value = 0.0f;
};

void BM_EngineFrame(benchmark::State& state)
{
    engine::World world(1);
    std::vector<Worker*> workers;
    for (int i = 0; i < k_behaviours; ++i)
    {
        workers.push_back(&world.CreateGameObject("worker").AddComponent<Worker>());
    }
    world.RunFrame(k_frameSeconds);
    for (auto _ : state)
    {
        world.RunFrame(k_frameSeconds);
    }
    benchmark::DoNotOptimize(workers.front()->Value());
}
BENCHMARK(BM_EngineFrame);

void BM_PlainLoop(benchmark::State& state)
{
    engine::World world(1);
    std::vector<engine::Behaviour*> workers;
    for (int i = 0; i < k_behaviours; ++i)
    {
        workers.push_back(&world.CreateGameObject("worker").AddComponent<Worker>());
    }
    for (auto _ : state)
    {
        for (engine::Behaviour* w : workers)
        {
            w->FixedUpdate();
        }
        for (engine::Behaviour* w : workers)
        {
            w->Update();
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(static_cast<Worker*>(workers.front())->Value());
}
BENCHMARK(BM_PlainLoop);
} // namespace

BENCHMARK_MAIN();
