/*
 * Pins down what happens in one world frame and in which order: start, fixed steps, updates,
 * coroutines, rendering and frame end. Probes, a recording system and a routine all append to one
 * shared log, and the tests compare that log or count entries in it. Frame times are picked
 * against a fixed step of 0.01 s, with unused time carried into the next frame, so a test's
 * earlier frames affect how many steps a later one runs. Other tests cover late activation,
 * execution order, and exceptions that must not stop the frame.
 */
#include "Recorder.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using core_test::CallLog;
using core_test::Probe;

namespace
{
// About 0.0083 s, less than one fixed step, so a first frame of this length runs no step at all.
constexpr double k_frame = 1.0 / 120.0;

// Logs the world's calls to a system next to those of the behaviours. The fixed-step hook appears
// as "system.Physics", because it runs after the behaviours' FixedUpdate.
class RecordingSystem : public FrameSystem
{
public:
    explicit RecordingSystem(CallLog& log) : m_log(log) {}
    void OnInput() override { m_log.Add("system.Input"); }
    void OnFixedStep(float) override { m_log.Add("system.Physics"); }
    void OnRender() override { m_log.Add("system.Render"); }
    void OnFrameEnd() override { m_log.Add("system.FrameEnd"); }

private:
    CallLog& m_log;
};

// Cycles through the three kinds of wait and logs after each, so an entry marks the point in the
// frame where that wait ends. Starting it logs nothing, as it stops at the first wait. It keeps a
// reference to the log, which must outlive the routine.
Routine WaitEach(CallLog& log)
{
    for (;;)
    {
        co_yield WaitNextFrame{};
        log.Add("routine.Frame");
        co_yield WaitEndOfFrame{};
        log.Add("routine.EndOfFrame");
        co_yield WaitFixedStep{};
        log.Add("routine.FixedStep");
    }
}

class FrameTest : public ::testing::Test
{
protected:
    CallLog log; // declared first: the world's shutdown still reports to it
    World world{1};
};
} // namespace

TEST_F(FrameTest, OneFrameRunsItsPassesInTheDocumentedOrder)
{
    RecordingSystem system(log);
    world.AddSystem(system);
    auto& object = world.CreateGameObject("probe");
    auto& probe = object.AddComponent<Probe>(log, "p");
    world.RunFrame(k_frame); // Start; the step accumulator is not yet full
    probe.StartCoroutine(WaitEach(log));
    // Drops the entries from creation and the first frame, so the comparison covers exactly one
    // frame.
    log.calls.clear();

    world.RunFrame(0.01); // exactly one fixed step
    // The first frame left about 0.0083 s over; adding 0.01 makes about 0.0183, enough for one
    // step and not two. The routine asks for its fixed-step wait only at the end of this frame, so
    // that entry is missing here and turns up in the next frame's step, between FixedUpdate and
    // physics.
    std::vector<std::string> expected{"system.Input",  "p.FixedUpdate",      "system.Physics",
                                      "p.Update",      "routine.Frame",      "p.LateUpdate",
                                      "system.Render", "routine.EndOfFrame", "system.FrameEnd"};
    EXPECT_EQ(log.calls, expected);
    log.calls.clear();
    world.RunFrame(0.01);
    std::vector<std::string> stepPrefix(log.calls.begin(), log.calls.begin() + 4);
    EXPECT_EQ(stepPrefix, (std::vector<std::string>{"system.Input", "p.FixedUpdate", "routine.FixedStep",
                                                    "system.Physics"}));
    // The system is a local and dies before the fixture's world, so it has to be taken out first.
    world.RemoveSystem(system);
}

TEST_F(FrameTest, StartRunsOnceBeforeTheFirstStepAndFrame)
{
    auto& object = world.CreateGameObject("probe");
    object.AddComponent<Probe>(log, "p");
    // Long enough for two fixed steps, which is why FixedUpdate appears twice before the first
    // Update, and Start ahead of both.
    world.RunFrame(0.02);
    world.RunFrame(0.02);
    std::vector<std::string> firstFrame(log.calls.begin(), log.calls.begin() + 6);
    EXPECT_EQ(firstFrame, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate",
                                                    "p.FixedUpdate", "p.Update"}));
    EXPECT_EQ(log.Count("p.Start"), 1u);
}

TEST_F(FrameTest, DisabledBehaviourStartsWhenFirstEnabled)
{
    auto& object = world.CreateGameObject("probe");
    auto& probe = object.AddComponent<Probe>(log, "p");
    probe.SetEnabled(false);
    world.RunFrame(k_frame);
    EXPECT_EQ(log.Count("p.Start"), 0u);
    EXPECT_EQ(log.Count("p.Update"), 0u);
    probe.SetEnabled(true);
    world.RunFrame(k_frame);
    EXPECT_EQ(log.Count("p.Start"), 1u);
    EXPECT_EQ(log.Count("p.Update"), 1u);
    // This one comes from the SetEnabled(false) above: the behaviour had been enabled when it was
    // added, although it had not started.
    EXPECT_EQ(log.Count("p.OnDisable"), 1u);
}

namespace
{
/// Activates an object in its Start.
class Activator : public Probe
{
public:
    Activator(CallLog& log, GameObject& target, int order) : Probe(log, "activator", order), m_target(target)
    {
    }
    void Start() override
    {
        // The base call comes first, so that "activator.Start" is logged before anything the
        // activation causes.
        Probe::Start();
        m_target.SetActive(true);
    }

private:
    GameObject& m_target;
};
} // namespace

TEST_F(FrameTest, BehavioursOfInactiveObjectsWaitOutsideTheStartQueueAndStartOnceActivated)
{
    std::vector<GameObject*> hidden;
    for (int i = 0; i < 50; ++i)
    {
        hidden.push_back(&world.CreateGameObject("hidden"));
        // Switched off before the component is added, so the behaviour has not been active at any
        // time before the test activates it.
        hidden.back()->SetActive(false);
        hidden.back()->AddComponent<Probe>(log, "h" + std::to_string(i));
    }
    world.RunFrame(k_frame);
    EXPECT_EQ(world.PendingStartCount(), 0u) << "inactive behaviours are not walked again every frame";
    world.RunFrame(k_frame);
    EXPECT_EQ(log.Count("h0.Start"), 0u);
    hidden[7]->SetActive(true);
    // Activation puts just this one behaviour in the queue; the other 49 stay out.
    EXPECT_EQ(world.PendingStartCount(), 1u);
    world.RunFrame(k_frame);
    EXPECT_EQ(log.Count("h7.Start"), 1u);
    EXPECT_EQ(log.Count("h7.Update"), 1u);
    // Off and on again between two frames must not queue a second Start.
    hidden[7]->SetActive(false);
    hidden[7]->SetActive(true);
    world.RunFrame(k_frame);
    EXPECT_EQ(log.Count("h7.Start"), 1u) << "Start runs once";
    EXPECT_EQ(world.PendingStartCount(), 0u);
}

TEST_F(FrameTest, ABehaviourActivatedByAnEarlierStartStartsInTheSamePassBeforeTheStep)
{
    auto& later = world.CreateGameObject("later");
    later.SetActive(false);
    // Orders 5 and -5 lie on either side of the activators' 0 and 1. When an activator starts, the
    // pass has yet to reach "later" but has already gone by the place of "earlier".
    later.AddComponent<Probe>(log, "later", 5);
    auto& earlier = world.CreateGameObject("earlier");
    earlier.SetActive(false);
    earlier.AddComponent<Probe>(log, "earlier", -5);
    world.RunFrame(k_frame); // both wait
    world.CreateGameObject("activator").AddComponent<Activator>(log, later, 0);
    world.CreateGameObject("activator2").AddComponent<Activator>(log, earlier, 1);
    log.calls.clear();
    // With the time left from the first frame this runs one fixed step, which splits the frame's
    // two start passes.
    world.RunFrame(0.01);
    const auto at = [this](const std::string& call)
    {
        // Gives the position of the first match, or the log's size when there is none, hence the
        // counts asserted before each use. Both activators log under one label, so
        // "activator.FixedUpdate" finds the one with order 0.
        return std::find(log.calls.begin(), log.calls.end(), call) - log.calls.begin();
    };
    ASSERT_EQ(log.Count("later.Start"), 1u);
    EXPECT_LT(at("later.Start"), at("activator.FixedUpdate"))
        << "later in call order than its activator: started in the same pass, so it gets this frame's step";
    ASSERT_EQ(log.Count("earlier.Start"), 1u);
    EXPECT_GT(at("earlier.Start"), at("activator.FixedUpdate"))
        << "earlier in call order than its activator: started by the frame's second pass, after the steps";
    EXPECT_LT(at("earlier.Start"), at("earlier.Update"));
}

TEST_F(FrameTest, ExecutionOrderDecidesCallOrderAcrossCreationOrder)
{
    // Created out of order on purpose. The two with order 0 must keep the order in which they were
    // created.
    world.CreateGameObject("late").AddComponent<Probe>(log, "late", 10);
    world.CreateGameObject("normal").AddComponent<Probe>(log, "normal", 0);
    world.CreateGameObject("early").AddComponent<Probe>(log, "early", -100);
    world.CreateGameObject("normal2").AddComponent<Probe>(log, "normal2", 0);
    world.RunFrame(k_frame);
    std::vector<std::string> updates;
    for (const auto& c : log.calls)
    {
        // The dot matters: without it "late.LateUpdate" and "late.FixedUpdate" would match as
        // well.
        if (c.ends_with(".Update"))
        {
            updates.push_back(c);
        }
    }
    EXPECT_EQ(updates,
              (std::vector<std::string>{"early.Update", "normal.Update", "normal2.Update", "late.Update"}));
}

namespace
{
struct Thrower : Behaviour
{
    // Raised before the throw, so that failed calls count too.
    int updates = 0;
    void Update() override
    {
        ++updates;
        throw std::runtime_error("kaboom");
    }
};

// `steps` tells how far the routine got: 1 once started, 2 when it resumed after the wait and is
// about to throw. The caller's variable must outlive the routine.
Routine ThrowAfterAFrame(int& steps)
{
    ++steps;
    co_yield WaitNextFrame{};
    ++steps;
    throw std::logic_error("routine failed");
}
} // namespace

TEST_F(FrameTest, ExceptionsAreLoggedWithTheirOriginAndTheFrameGoesOn)
{
    ScopedLogCapture capture;
    // Keeps the expected errors off the console while the capture still receives them. It is
    // switched back on before the checks.
    Logger::Default().SetConsoleOutput(false);
    auto& thrower = world.CreateGameObject("bomb").AddComponent<Thrower>();
    world.CreateGameObject("after").AddComponent<Probe>(log, "after", 5);
    int steps = 0;
    thrower.StartCoroutine(ThrowAfterAFrame(steps));

    world.RunFrame(k_frame);
    world.RunFrame(k_frame);
    Logger::Default().SetConsoleOutput(true);

    // Two updates in two frames show that a behaviour that throws is not disabled.
    EXPECT_EQ(thrower.updates, 2);
    EXPECT_EQ(log.Count("after.Update"), 2u);
    // The message names the type, the hook and the object, so the origin can be found without a
    // stack trace.
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "Thrower.Update on 'bomb': kaboom"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "routine of Thrower on 'bomb': routine failed"));
    EXPECT_EQ(steps, 2);
    // A routine that throws is dropped from the scheduler and not resumed again.
    EXPECT_EQ(world.routines().TaskCount(), 0u);
}

TEST_F(FrameTest, DeactivatingStopsRoutinesAndDisablesChildren)
{
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child");
    child.transform().SetParent(&parent.transform());
    auto& probe = child.AddComponent<Probe>(log, "c");
    int steps = 0;
    probe.StartCoroutine(ThrowAfterAFrame(steps));
    // Acts on the parent only. The child's own routine must stop and its OnDisable run because of
    // the hierarchy.
    parent.SetActive(false);
    world.RunFrame(k_frame);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(log.Count("c.OnDisable"), 1u);
    EXPECT_EQ(log.Count("c.Update"), 0u);
    // The 1 comes from the first step, which ran inside StartCoroutine; the frame after the
    // deactivation did not resume the routine.
    EXPECT_EQ(steps, 1);
    parent.SetActive(true);
    world.RunFrame(k_frame);
    // One call from when the component was added and one from the parent's return.
    EXPECT_EQ(log.Count("c.OnEnable"), 2u);
    EXPECT_EQ(log.Count("c.Update"), 1u);
}
