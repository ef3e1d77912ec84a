/*
 * Covers scene loading, object look-up and destruction in the world. The fixture registers three
 * scenes whose builder functions run only when the scene is loaded, so a test requests a load,
 * runs a frame to let it take effect, and then looks at the objects or at the shared call log.
 * Objects outside a scene's own set are created directly in the world. Several checks depend on
 * when things happen: loads wait for the next frame, and ordinary destruction waits for the end of
 * the current one.
 */
#include "Recorder.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <gtest/gtest.h>

using namespace engine;
using core_test::CallLog;
using core_test::Probe;

namespace
{
constexpr double k_frame = 1.0 / 120.0;

// A type that just one object carries, so a look-up by type has a single possible answer.
struct Marker : Behaviour
{
};

class SceneTest : public ::testing::Test
{
protected:
    SceneTest()
    {
        // Build index 0 has one object that is marked to survive loads and one that is not, which
        // lets a later load show the difference.
        world.scenes().Register(0, "_preload",
                                [this](Scene& s)
                                {
                                    auto& keeper = s.CreateGameObject("keeper");
                                    keeper.AddComponent<Probe>(log, "keeper");
                                    world.DontDestroyOnLoad(keeper);
                                    s.CreateGameObject("loader").AddComponent<Probe>(log, "loader");
                                });
        world.scenes().Register(1, "Menu",
                                [this](Scene& s)
                                {
                                    auto& menu = s.CreateGameObject("menu");
                                    menu.SetTag("Panel");
                                    menu.AddComponent<Probe>(log, "menu");
                                    // Shares its tag with the active "menu" object but is itself
                                    // inactive, so the look-ups have something they must leave
                                    // out.
                                    auto& hidden = s.CreateGameObject("hidden");
                                    hidden.AddComponent<Marker>();
                                    hidden.SetTag("Panel");
                                    hidden.SetActive(false);
                                });
        world.scenes().Register(2, "Level", [](Scene& s) { s.CreateGameObject("pitch"); });
    }

    CallLog log; // declared first: the world's shutdown still reports to it
    World world{1};
};
} // namespace

TEST_F(SceneTest, LoadTakesEffectAtTheStartOfTheNextFrame)
{
    world.scenes().LoadScene("_preload");
    world.RunFrame(k_frame);
    ASSERT_EQ(world.scenes().ActiveScene()->Name(), "_preload");

    auto operation = world.scenes().LoadSceneAsync("Menu");
    // The operation is dereferenced below, and a refused request would be null.
    ASSERT_TRUE(operation);
    EXPECT_FALSE(operation->isDone);
    EXPECT_EQ(world.scenes().ActiveScene()->Name(), "_preload") << "nothing changes in the requesting frame";
    // The load is applied before this frame's updates, so the new scene already gets an Update in
    // it.
    world.RunFrame(k_frame);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(world.scenes().ActiveScene()->Name(), "Menu");
    EXPECT_EQ(world.scenes().ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(log.Count("menu.Update"), 1u) << "the new scene's behaviours run in the frame it took effect";
    // The clock restarts when the load takes effect, so the frame that applied it still reads
    // zero.
    EXPECT_FLOAT_EQ(world.time().TimeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneTest, SurvivingObjectsOutliveLoadsAndTheRestIsDestroyed)
{
    // Here scenes are asked for by build index; other tests use the name.
    world.scenes().LoadScene(0);
    world.RunFrame(k_frame);
    world.scenes().LoadScene(1);
    world.RunFrame(k_frame);
    world.scenes().LoadScene(2);
    world.RunFrame(k_frame);

    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_EQ(world.Find("loader"), nullptr);
    EXPECT_EQ(world.Find("menu"), nullptr);
    EXPECT_EQ(log.Count("loader.OnDestroy"), 1u);
    EXPECT_EQ(log.Count("menu.OnDisable"), 1u);
    EXPECT_EQ(log.Count("keeper.OnDestroy"), 0u);
    EXPECT_EQ(log.Count("keeper.Start"), 1u);
    // One update in each of the three frames: the object was built in the first and carried
    // through both later loads without starting again.
    EXPECT_EQ(log.Count("keeper.Update"), 3u);
}

TEST_F(SceneTest, ActiveSceneChangedReportsPreviousAndNext)
{
    std::vector<std::pair<std::string, std::string>> changes;
    world.scenes().SubscribeActiveSceneChanged(
        [&](Scene* previous, Scene& next)
        { changes.emplace_back(previous ? previous->Name() : "", next.Name()); });
    world.scenes().LoadScene(0);
    world.RunFrame(k_frame);
    world.scenes().LoadScene("Level");
    world.RunFrame(k_frame);
    EXPECT_EQ(changes,
              (std::vector<std::pair<std::string, std::string>>{{"", "_preload"}, {"_preload", "Level"}}));
}

TEST_F(SceneTest, UnknownSceneIsReportedAndIgnored)
{
    ScopedLogCapture capture;
    // Silences the console for the two expected errors only; the capture still sees them.
    Logger::Default().SetConsoleOutput(false);
    world.scenes().LoadScene("Nowhere");
    // An unregistered index gives a null operation, so callers have to test the result before they
    // read isDone.
    EXPECT_EQ(world.scenes().LoadSceneAsync(7), nullptr);
    Logger::Default().SetConsoleOutput(true);
    // A frame has to pass first, since a request that had been queued would only take effect here.
    world.RunFrame(k_frame);
    EXPECT_EQ(world.scenes().ActiveScene(), nullptr);
    // Matches just the beginning of the list of known scenes, so scenes registered after the first
    // do not affect it.
    EXPECT_TRUE(
        capture.Contains(LogSeverity::Error, "\"Nowhere\": it is not registered (known: 0 \"_preload\""));
}

TEST_F(SceneTest, LookUpsByTypeNameAndTag)
{
    world.scenes().LoadScene("Menu");
    world.RunFrame(k_frame);
    EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr) << "inactive objects are skipped by default";
    // The argument includes inactive objects, which finds the marker that the call above skipped.
    ASSERT_NE(world.FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Marker>(true)->gameObject().Name(), "hidden");
    // Only the menu has a probe in this scene; "_preload" was not loaded, so its two do not exist.
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 1u);
    EXPECT_EQ(world.Find("hidden"), nullptr);
    ASSERT_NE(world.FindWithTag("Panel"), nullptr);
    EXPECT_EQ(world.FindWithTag("Panel")->Name(), "menu");
    // Two objects have the tag, but the inactive one is left out.
    EXPECT_EQ(world.FindGameObjectsWithTag("Panel").size(), 1u);
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameOrTheDelay)
{
    world.scenes().LoadScene("Level");
    world.RunFrame(k_frame);
    auto& now = world.CreateGameObject("now");
    now.AddComponent<Probe>(log, "now");
    auto& later = world.CreateGameObject("later");
    later.AddComponent<Probe>(log, "later");
    // The reference tests false once its object is gone, so it can still be asked after the
    // destruction, unlike `later` itself.
    Ref<GameObject> laterRef(&later);

    world.Destroy(now);
    world.Destroy(later, 0.5f);
    EXPECT_NE(world.Find("now"), nullptr) << "still there until the frame ends";
    // Ends the first object and also uses up 1/120 s of the other one's delay.
    world.RunFrame(k_frame);
    EXPECT_EQ(world.Find("now"), nullptr);
    EXPECT_EQ(log.Count("now.OnDestroy"), 1u);

    world.time().SetTimeScale(0.0f);
    // A full second of frames, twice the delay, but with the time scale at 0 none of it counts.
    for (int i = 0; i < 120; ++i)
    {
        world.RunFrame(k_frame);
    }
    EXPECT_TRUE(laterRef) << "a delay runs on scaled time";
    world.time().SetTimeScale(1.0f);
    // These 60 frames add 0.5 s to the one scaled frame from before, about 0.508 s in all, so the
    // delay has run out.
    for (int i = 0; i < 60; ++i)
    {
        world.RunFrame(k_frame);
    }
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(log.Count("later.OnDestroy"), 1u);
}

TEST_F(SceneTest, DestroyImmediateRunsHooksAtOnceAndChildrenGoToo)
{
    world.scenes().LoadScene("Level");
    world.RunFrame(k_frame);
    auto& parent = world.CreateGameObject("parent");
    auto& child = world.CreateGameObject("child");
    child.transform().SetParent(&parent.transform());
    // The probe sits on the child while the parent is destroyed, so its hooks show that
    // destruction goes down the hierarchy.
    child.AddComponent<Probe>(log, "child");
    Ref<GameObject> childRef(&child);
    // No frame runs between this and the checks, so the hooks must have been called inside the
    // call itself.
    world.DestroyImmediate(parent);
    EXPECT_EQ(log.Count("child.OnDisable"), 1u);
    EXPECT_EQ(log.Count("child.OnDestroy"), 1u);
    EXPECT_FALSE(childRef);
    world.RunFrame(k_frame);
    EXPECT_EQ(log.Count("child.Update"), 0u);
}

TEST_F(SceneTest, ObjectsBuiltWithASceneWakeInExecutionOrderAfterTheBuild)
{
    world.scenes().Register(3, "Ordered",
                            [this](Scene& s)
                            {
                                // Built first although it has the higher order. If objects woke as
                                // they were created, "b.Awake" would come ahead of "built b".
                                s.CreateGameObject("b").AddComponent<Probe>(log, "b", 5);
                                log.Add("built b");
                                s.CreateGameObject("a").AddComponent<Probe>(log, "a", -5);
                                log.Add("built a");
                            });
    world.scenes().LoadScene("Ordered");
    // Applies the load without running a frame, so no Start or Update from a frame mixes into the
    // log.
    world.ApplyPendingLoad();
    // Both build entries come first, then each object gets Awake and OnEnable as a pair before the
    // next one wakes.
    std::vector<std::string> head(log.calls.begin(), log.calls.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::string>{"built b", "built a", "a.Awake", "a.OnEnable", "b.Awake",
                                              "b.OnEnable"}));
}
