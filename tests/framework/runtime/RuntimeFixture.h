#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace framework::testing
{

/// The part of the frame that ran last, as the probe saw it.
enum class Phase
{
    Between, ///< outside RunFrame
    Fixed,   ///< a physics step (its calls and routines)
    Update,  ///< the update pass and the routines resumed after it
    Late,    ///< after the after-update pass: rendering and end of frame
};

inline std::ostream& operator<<(std::ostream& out, Phase phase)
{
    constexpr const char* k_names[] = {"Between", "Fixed", "Update", "Late"};
    return out << k_names[static_cast<int>(phase)];
}

/// When something ran: frame number and part of the frame.
struct Stamp
{
    std::uint64_t frame = 0;
    Phase phase = Phase::Between;
    bool operator==(const Stamp&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Stamp& stamp)
{
    return out << "frame " << stamp.frame << " " << stamp.phase;
}

/// Marks the phase before any other behaviour runs; runs `onUpdate` in its Update.
class PhaseProbe : public engine::Behaviour
{
public:
    int ExecutionOrder() const override { return -1000000; }
    void FixedUpdate() override { phase = Phase::Fixed; }
    void Update() override
    {
        phase = Phase::Update;
        if (onUpdate)
        {
            onUpdate();
        }
    }
    void LateUpdate() override { phase = Phase::Late; }

    Phase phase = Phase::Between;
    std::function<void()> onUpdate;
};

/// A World with the start-up scene loaded (the runner host and a phase probe, both surviving
/// loads), Cor reset on it, and frames of k_frame seconds (exact in binary, so clocks compare exactly).
class RuntimeTest : public ::testing::Test
{
protected:
    static constexpr double k_frame = 0.25;
    static constexpr int k_startScene = 0;
    static constexpr int k_otherScene = 1;

    void SetUp() override
    {
        engine::Logger::Default().SetConsoleOutput(false);
        world.scenes().Register(k_startScene, "_preload",
                                [this](engine::Scene&)
                                {
                                    runner = &CoroutinesRunner::CreateHost(world);
                                    engine::GameObject& probeObject = world.CreateGameObject("probe");
                                    probe = &probeObject.AddComponent<PhaseProbe>();
                                    world.DontDestroyOnLoad(probeObject);
                                    BuildStartScene();
                                });
        world.scenes().Register(k_otherScene, "Other", {});
        world.scenes().LoadScene(k_startScene);
        world.ApplyPendingLoad();
        Cor::Reset(world);
        log.Clear(); // tests look at what they caused
    }

    void TearDown() override { engine::Logger::Default().SetConsoleOutput(true); }

    /// More objects for the start-up scene.
    virtual void BuildStartScene() {}

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.RunFrame(k_frame);
            probe->phase = Phase::Between;
        }
    }

    /// Runs frames until `frame`, calling `action` inside that frame's update pass.
    void RunInFrame(std::uint64_t frame, std::function<void()> action)
    {
        probe->onUpdate = [this, frame, action]
        {
            if (Frame() == frame)
            {
                action();
            }
        };
        while (Frame() < frame)
        {
            Step();
        }
        probe->onUpdate = {};
    }

    std::uint64_t Frame() const { return world.time().FrameCount(); }
    Stamp Now() const { return {Frame(), probe->phase}; }

    engine::ScopedLogCapture log;
    engine::World world{1};
    CoroutinesRunner* runner = nullptr;
    PhaseProbe* probe = nullptr;
};

} // namespace framework::testing
