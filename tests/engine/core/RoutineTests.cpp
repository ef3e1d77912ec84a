/*
 * Checks how coroutines are started, resumed, nested and stopped by the world that runs them. One
 * host object owns the routines, and each test passes a counter or a log by reference, runs a
 * known number of frames and reads how far the routine came. Those variables must outlive the
 * routine, which writes to them whenever it is resumed.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
constexpr double k_frame = 1.0 / 120.0;

// Has no hooks of its own; it is only an owner for routines.
struct Host : Behaviour
{
};

// Counts once before each wait and once after the last, so a routine that runs to its end leaves
// times + 1: with 2 waits the counter ends at 3.
Routine Count(int& counter, WaitInstruction wait, int times)
{
    for (int i = 0; i < times; ++i)
    {
        ++counter;
        co_yield wait;
    }
    ++counter;
}

// Yielding another routine suspends this one until that has finished. The Routine passed in is a
// handle, so the caller's copy still refers to the same coroutine and can stop it.
Routine Outer(std::vector<std::string>& log, Routine inner)
{
    log.push_back("outer before");
    co_yield inner;
    log.push_back("outer after");
}

Routine Inner(std::vector<std::string>& log)
{
    log.push_back("inner step 1");
    co_yield WaitNextFrame{};
    log.push_back("inner step 2");
}

class RoutineTest : public ::testing::Test
{
protected:
    World world{1};
    // Initialised after `world`, which owns the object; keep that order.
    Host& host = world.CreateGameObject("host").AddComponent<Host>();
};
} // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceAndRoutinesAreLazy)
{
    int counter = 0;
    Routine r = Count(counter, WaitNextFrame{}, 2);
    EXPECT_EQ(counter, 0) << "building runs nothing";
    host.StartCoroutine(r);
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(world.routines().IsRunning(r));
    world.RunFrame(k_frame);
    EXPECT_EQ(counter, 2);
    world.RunFrame(k_frame);
    EXPECT_EQ(counter, 3);
    EXPECT_TRUE(r.Done());
    EXPECT_FALSE(world.routines().IsRunning(r));
}

TEST_F(RoutineTest, ScaledSecondsStopWithTheTimeScaleRealSecondsDoNot)
{
    int scaled = 0;
    int real = 0;
    host.StartCoroutine(Count(scaled, WaitSeconds{0.5f}, 1));
    host.StartCoroutine(Count(real, WaitRealSeconds{0.5f}, 1));
    world.time().SetTimeScale(0.0f);
    // 61 frames of 1/120 s are about 0.508 s, just past the real wait. With the time scale at 0
    // the scaled wait has not moved at all.
    for (int i = 0; i < 61; ++i)
    {
        world.RunFrame(k_frame);
    }
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 2);
    world.time().SetTimeScale(1.0f);
    for (int i = 0; i < 59; ++i)
    {
        world.RunFrame(k_frame);
    }
    EXPECT_EQ(scaled, 1) << "0.4917 s of scaled time is not yet 0.5 s";
    // The 60th scaled frame completes the 0.5 s.
    world.RunFrame(k_frame);
    EXPECT_EQ(scaled, 2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterResumes)
{
    std::vector<std::string> log;
    host.StartCoroutine(Outer(log, Inner(log)));
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner step 1"}));
    // A single frame ends the inner routine and also resumes the outer one; no extra frame is lost
    // in between.
    world.RunFrame(k_frame);
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner step 1", "inner step 2", "outer after"}));
}

TEST_F(RoutineTest, StoppingANestedRoutineStopsItsTask)
{
    std::vector<std::string> log;
    Routine inner = Inner(log);
    host.StartCoroutine(Outer(log, inner));
    // The inner routine is where the task currently waits, so stopping it ends the whole task. The
    // outer one is not resumed, and "outer after" is missing from the log.
    host.StopCoroutine(inner);
    world.RunFrame(k_frame);
    EXPECT_EQ(log, (std::vector<std::string>{"outer before", "inner step 1"}));
    EXPECT_EQ(world.routines().TaskCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines)
{
    int counter = 0;
    host.StartCoroutine(Count(counter, WaitNextFrame{}, 100));
    world.Destroy(host.gameObject());
    world.RunFrame(k_frame); // destroyed at the end of this frame
    world.RunFrame(k_frame);
    world.RunFrame(k_frame);
    // One from the start and one from the frame in which the destruction was still pending; the
    // two later frames add nothing.
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(world.routines().TaskCount(), 0u);
}

TEST_F(RoutineTest, FixedStepWaitsFollowTheSteps)
{
    int counter = 0;
    host.StartCoroutine(Count(counter, WaitFixedStep{}, 10));
    world.RunFrame(0.03); // three steps
    // One from the start plus one for each of the three steps in that frame.
    EXPECT_EQ(counter, 4);
    world.time().SetTimeScale(0.0f);
    // At time scale 0 no fixed step runs, so the wait does not end, however long the frame is.
    world.RunFrame(0.03);
    EXPECT_EQ(counter, 4);
}
