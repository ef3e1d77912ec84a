/*
 * Drives a World through frames of a chosen length and checks its clock from two sides: how often
 * FixedUpdate ran, and what the time values say. Frame time is scaled and then spent in whole
 * fixed steps, which StepCounter records from inside the world as a component. Scale and step
 * length are set through world.time() before the frames they should affect. The last test checks
 * that two random generators with equal seeds stay in step.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
struct StepCounter : Behaviour
{
    int steps = 0;
    float lastStepDelta = 0.0f;
    void FixedUpdate() override
    {
        ++steps;
        lastStepDelta = time().DeltaTime();
    }
};

struct FixedStepCase
{
    const char* name;
    float timeScale;
    float stepLength;
    int frames;
    double frameSeconds;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase>
{
};
} // namespace

TEST_P(FixedStepTest, StepsFollowScaledTime)
{
    const auto& c = GetParam();
    World world(1);
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    world.time().SetTimeScale(c.timeScale);
    world.time().SetFixedDeltaTime(c.stepLength);
    for (int i = 0; i < c.frames; ++i)
    {
        world.RunFrame(c.frameSeconds);
    }
    EXPECT_EQ(counter.steps, c.expectedSteps) << c.name;
    // At scale 0 no step runs, so lastStepDelta would still hold its initial 0.
    if (c.expectedSteps > 0)
    {
        EXPECT_FLOAT_EQ(counter.lastStepDelta, c.stepLength) << "DeltaTime inside a step is the step length";
    }
    EXPECT_NEAR(world.time().TimeSinceStart(), c.frames * c.frameSeconds * c.timeScale, 1e-4);
    EXPECT_NEAR(world.time().UnscaledTime(), c.frames * c.frameSeconds, 1e-4);
}

// Expected steps are frames * frameSeconds * timeScale / stepLength. For scale 0.5 and step 0.005,
// 120 frames make 1 s, scaled to 0.5 s, and 0.5 / 0.005 = 100.
INSTANTIATE_TEST_SUITE_P(
    Scales, FixedStepTest,
    ::testing::Values(FixedStepCase{"scale 1, 1 s at 120 fps", 1.0f, 0.01f, 120, 1.0 / 120.0, 100},
                      FixedStepCase{"scale 0.5, 1 s at 120 fps", 0.5f, 0.01f, 120, 1.0 / 120.0, 50},
                      FixedStepCase{"scale 0 stops the steps", 0.0f, 0.01f, 120, 1.0 / 120.0, 0},
                      FixedStepCase{"slow-motion step 0.005 at scale 0.5", 0.5f, 0.005f, 120, 1.0 / 120.0,
                                    100},
                      FixedStepCase{"long step 0.02", 1.0f, 0.02f, 120, 1.0 / 120.0, 50}),
    [](const auto& info)
    {
        // Googletest takes letters, digits and underscores in a case name, so "long step 0.02"
        // becomes long_step_0_02.
        std::string n = info.param.name;
        for (auto& ch : n)
        {
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return n;
    });

TEST(TimeTest, StepLengthChangedBetweenStepsTakesEffectAtTheNextStep)
{
    World world(1);
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    for (int i = 0; i < 60; ++i) // 0.5 s at 0.01 s
    {
        world.RunFrame(1.0 / 120.0);
    }
    EXPECT_EQ(counter.steps, 50);
    world.time().SetFixedDeltaTime(0.005f);
    for (int i = 0; i < 60; ++i) // 0.5 s at 0.005 s
    {
        world.RunFrame(1.0 / 120.0);
    }
    EXPECT_EQ(counter.steps, 150);
    // 50 steps of 0.01 s and 100 of 0.005 s add up to 1 s; steps already taken keep their old
    // length.
    EXPECT_NEAR(world.time().FixedTime(), 1.0, 1e-6);
}

TEST(TimeTest, ALongStallConsumesAtMostTheMaximumFrameTime)
{
    World world(1);
    auto& counter = world.CreateGameObject("counter").AddComponent<StepCounter>();
    world.RunFrame(5.0);
    // 33 steps of 0.01 s use 0.33 s of the capped frame. The stall's remainder shows up in
    // UnscaledTime but not in the scaled clock.
    EXPECT_EQ(counter.steps, 33);
    EXPECT_NEAR(world.time().TimeSinceStart(), Time::k_maximumDeltaTime, 1e-6);
    EXPECT_NEAR(world.time().UnscaledTime(), 5.0, 1e-6);
}

TEST(TimeTest, BadSettingsAreRefusedAndKeepTheOldValue)
{
    World world(1);
    world.time().SetFixedDeltaTime(0.0f);
    world.time().SetTimeScale(-1.0f);
    EXPECT_FLOAT_EQ(world.time().FixedDeltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(world.time().TimeScale(), 1.0f);
}

TEST(RandomTest, SameSeedSameSequenceAndValuesStayInRange)
{
    Random a(42);
    Random b(42);
    for (int i = 0; i < 1000; ++i)
    {
        float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        int r = a.Range(3, 7);
        // Draws from b as well; otherwise the next Value() calls would compare different places in
        // the sequence.
        b.Range(3, 7);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 7);
    }
}
