/*
 * Exercises tickers, which pass the World's frame callbacks on to registered objects through a
 * dispatcher component on a named game object, and which keep clocks that lag by the time spent
 * paused. Most tests register an object that records its calls, drive frames with Step or trigger
 * the dispatcher directly, and compare the record. Tickers of one class share a dispatcher, and
 * with it the registrations and the pause state. The lookup tests cover how an existing scene
 * object is adopted as the dispatcher, and the last tests cover SystemTicker, which needs no
 * World.
 */
#include "framework/runtime/RuntimeFixture.h"
#include "framework/runtime/SystemTicker.h"
#include "framework/runtime/TickInterfaces.h"
#include "framework/runtime/Tickers.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace framework::testing
{
namespace
{

/// Implements every tick interface and records each call as "<label><call>".
class AllTicks : public IUpdateTick,
                 public IFixedUpdateTick,
                 public ILateUpdateTick,
                 public IDrawGizmosTick,
                 public IApplicationPause,
                 public IApplicationFocus,
                 public IDestroy
{
public:
    // The list is held by reference, so it must outlive the object; the tests declare it first.
    // Without a label the records are the bare call names.
    explicit AllTicks(std::vector<std::string>& calls, std::string label = {})
        : m_calls(calls), m_label(std::move(label))
    {
    }
    void UpdateTick() override { Add("update"); }
    void FixedUpdateTick() override { Add("fixed"); }
    void LateUpdateTick() override { Add("late"); }
    void DrawGizmosTick() override { Add("gizmos"); }
    // Worded apart from the ticker's own pause: these record the application being suspended or
    // resumed, which also arrives while the ticker is paused.
    void OnApplicationPause(bool pause) override { Add(pause ? "suspend" : "resume"); }
    void OnApplicationFocus(bool focus) override { Add(focus ? "focus" : "blur"); }
    void OnDestroy() override { Add("destroy"); }

private:
    void Add(const std::string& call) { m_calls.push_back(m_label + call); }
    std::vector<std::string>& m_calls;
    std::string m_label;
};

/// Only per-frame calls, and a hook inside them.
class UpdateOnly : public IUpdateTick
{
public:
    std::function<void()> onTick;
    int ticks = 0;
    void UpdateTick() override
    {
        // Counted before the hook runs, so a hook that checks for ticks == 1 acts during the first
        // call.
        ++ticks;
        if (onTick)
        {
            onTick();
        }
    }
};

// std::count returns a signed number; the cast lets the result be compared with the unsigned
// expectations.
std::size_t Count(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
}

/// The common ticker on a fixed step of 0.125 s: two exact steps per frame.
class TickerTest : public RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // Set before any frame runs: with 0.25 s frames it gives the two fixed steps per Step that
        // the expected counts rely on.
        world.time().SetFixedDeltaTime(k_step);
        ticker = std::make_unique<CommonTicker>(world);
        // The base fixture cleared the log before the ticker existed; clearing it again leaves the
        // tests only what they cause themselves.
        log.Clear();
    }

    // The tests' objects are gone by now; the dispatcher must not call them when the World ends.
    void TearDown() override
    {
        // A test may already have destroyed the dispatcher, so there may be nothing left to clear.
        if (TickerProceeder* proceeder = ticker->Proceeder())
        {
            proceeder->ClearRegisteredObjects();
        }
        RuntimeTest::TearDown();
    }

    /// Live objects named `name` in the active and the persistent scene.
    std::vector<engine::GameObject*> ObjectsNamed(const std::string& name)
    {
        std::vector<engine::GameObject*> found;
        // Both scenes are searched because a dispatcher is moved to the persistent scene to
        // survive loads.
        for (engine::Scene* scene : {world.scenes().ActiveScene(), &world.persistentScene()})
        {
            for (const auto& object : scene->Objects())
            {
                if (object->IsAlive() && object->Name() == name)
                {
                    found.push_back(object.get());
                }
            }
        }
        return found;
    }

    // Destroys the host object at once and not at the end of a frame, so the "destroy" calls are
    // on record when this returns.
    void DestroyDispatcher() { world.DestroyImmediate(ticker->Proceeder()->gameObject()); }

    static constexpr float k_step = 0.125f;
    std::unique_ptr<CommonTicker> ticker;
};

// In these cases a space goes before each capital or digit that does not start the name, even
// within a run of capitals, and a space already there is not doubled. Dispatcher objects are
// looked up by the result, so changing the rule would stop a ticker from finding an object placed
// in a scene under the old name.
TEST(TickerNameTest, DispatcherNameSpacesTheClassName)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"CommonTicker", "Common Ticker"},
        {"ViewGameTicker", "View Game Ticker"},
        {"UITicker", "U I Ticker"},
        {"Ticker2D", "Ticker 2 D"},
        {"Common Ticker", "Common Ticker"},
        {"lower", "lower"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [className, expected] : cases)
    {
        EXPECT_EQ(Ticker::DispatcherName(className), expected) << '"' << className << '"';
    }
}

TEST_F(TickerTest, PausedFramesLeaveTimeThatFarBehindTheEngineClock)
{
    Step(2);
    ASSERT_EQ(ticker->Time(), world.time().TimeSinceStart());

    ticker->SetPause(true);
    for (int i = 0; i < 12; ++i) // 3 seconds
    {
        Step();
        EXPECT_EQ(ticker->Time(), 0.5f) << "the clock stands while paused";
        EXPECT_EQ(ticker->DeltaTime(), static_cast<float>(k_frame)) << "the frame time ignores the pause";
    }
    ticker->SetPause(false);
    Step();

    // 15 frames put the engine clock at 3.75 s; the 12 paused ones took 3 s, so the ticker stands
    // at 0.75 s.
    EXPECT_EQ(ticker->Time(), world.time().TimeSinceStart() - 3.0f);
    EXPECT_EQ(ticker->FixedDeltaTime(), k_step);
}

TEST_F(TickerTest, PausedStepsLeaveFixedTimeThatFarBehindThePhysicsClock)
{
    Step();
    ticker->SetPause(true);
    Step(4); // 8 steps of 0.125 s
    ticker->SetPause(false);
    Step();

    // Four paused frames of two steps make 8 * 0.125 = 1 s of lag on the fixed clock.
    EXPECT_EQ(ticker->FixedTime(), world.time().FixedTime() - 1.0f);
}

// Writing the value that is already set still raises the event, so a subscriber has to cope with
// repeats: the first write here unpauses a ticker that was not paused.
TEST_F(TickerTest, EveryWriteOfPauseRaisesItsEvent)
{
    std::vector<std::string> events;
    ticker->Paused().Subscribe([&] { events.push_back("paused"); });
    ticker->UnPaused().Subscribe([&] { events.push_back("unpaused"); });

    ticker->SetPause(false);
    ticker->SetPause(true);
    ticker->SetPause(true);

    EXPECT_EQ(events, (std::vector<std::string>{"unpaused", "paused", "paused"}));
    EXPECT_TRUE(ticker->Pause());
}

TEST_F(TickerTest, ResetUnpausesAndRealignsTimeButKeepsTheFixedOffset)
{
    Step();
    ticker->SetPause(true);
    Step(4);
    int unpaused = 0;
    ticker->UnPaused().Subscribe([&] { ++unpaused; });

    ticker->Reset();
    EXPECT_EQ(unpaused, 1);
    EXPECT_FALSE(ticker->Pause());
    // Reset puts the clock at zero until the next frame refreshes it.
    EXPECT_EQ(ticker->Time(), 0.0f);

    Step();
    // The 1 s pause is forgotten here, with both clocks at 1.5 s after six frames, while the fixed
    // clock below still carries its 1 s lag.
    EXPECT_EQ(ticker->Time(), world.time().TimeSinceStart());
    EXPECT_EQ(ticker->FixedTime(), world.time().FixedTime() - 1.0f);
}

struct RegistrationCase
{
    const char* name;
    int registrations;
    int unregistrations;
    // Registrations minus unregistrations, but not below zero: two less one leaves 1, and one less
    // two leaves 0.
    std::size_t callsPerTick;
};

class TickerRegistrationTest : public TickerTest, public ::testing::WithParamInterface<RegistrationCase>
{
};

TEST_P(TickerRegistrationTest, EachRemainingRegistrationIsOneCallPerTick)
{
    const RegistrationCase& c = GetParam();
    std::vector<std::string> calls;
    AllTicks object(calls);
    for (int i = 0; i < c.registrations; ++i)
    {
        ticker->Register(&object);
    }
    for (int i = 0; i < c.unregistrations; ++i)
    {
        // Takes away one registration and not every entry of the object; a call with none left has
        // no effect.
        ticker->Unregister(&object);
    }

    // Three frames hold three updates, three late updates and six fixed steps, so an object
    // registered twice records 6, 6 and 12 calls.
    Step(3);
    EXPECT_EQ(Count(calls, "update"), 3 * c.callsPerTick);
    EXPECT_EQ(Count(calls, "fixed"), 6 * c.callsPerTick);
    EXPECT_EQ(Count(calls, "late"), 3 * c.callsPerTick);

    DestroyDispatcher();
    EXPECT_EQ(Count(calls, "destroy"), c.callsPerTick);
}

// The last argument turns each case name into part of the test name, where GoogleTest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TickerRegistrationTest,
                         ::testing::Values(RegistrationCase{"Once", 1, 0, 1},
                                           RegistrationCase{"Twice", 2, 0, 2},
                                           RegistrationCase{"TwiceUnregisteredOnce", 2, 1, 1},
                                           RegistrationCase{"UnregisteredMoreThanRegistered", 1, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TickerTest, UnpausedDispatchCallsEachListInItsPartOfTheFrame)
{
    std::vector<std::string> calls;
    AllTicks object(calls);
    ticker->Register(&object);

    Step();
    // Called by hand because a frame sends no gizmo call of its own; the record holds just this
    // one.
    ticker->Proceeder()->DrawGizmos();
    world.SendApplicationPause(true);
    world.SendApplicationFocus(true);

    EXPECT_EQ(calls,
              (std::vector<std::string>{"fixed", "fixed", "update", "late", "gizmos", "suspend", "focus"}));
}

TEST_F(TickerTest, PausedDispatchSendsOnlySuspensionFocusAndDestruction)
{
    std::vector<std::string> calls;
    AllTicks object(calls);
    ticker->Register(&object);
    ticker->SetPause(true);

    // These two frames, and the gizmo call after them, must leave no trace in the record; the
    // three calls that follow get through despite the pause.
    Step(2);
    ticker->Proceeder()->DrawGizmos();
    world.SendApplicationPause(false);
    world.SendApplicationFocus(false);
    DestroyDispatcher();

    EXPECT_EQ(calls, (std::vector<std::string>{"resume", "blur", "destroy"}));
}

// The dispatcher has to cope with its list growing while it walks it: an object added by an
// earlier entry is reached in the same pass.
TEST_F(TickerTest, ObjectRegisteredDuringAPassIsCalledInThatPass)
{
    UpdateOnly late;
    UpdateOnly first;
    first.onTick = [&]
    {
        // Without this check the second frame would register the object again and its count would
        // come to 3 instead of 2.
        if (first.ticks == 1)
        {
            ticker->Register(&late);
        }
    };
    ticker->Register(&first);

    Step();
    EXPECT_EQ(late.ticks, 1);
    Step();
    EXPECT_EQ(late.ticks, 2);
}

// Register and Unregister both take null without a log entry, and the frame after them runs as
// usual.
TEST_F(TickerTest, NullObjectsAreIgnored)
{
    ticker->Register(nullptr);
    ticker->Unregister(nullptr);
    Step();
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TickerTest, ClearRegisteredObjectsEmptiesEveryList)
{
    std::vector<std::string> calls;
    AllTicks object(calls);
    ticker->Register(&object);
    // Registered twice to show that clearing removes every registration and not just one per
    // object.
    ticker->Register(&object);

    ticker->ClearRegisteredObjects();
    Step();
    ticker->Proceeder()->DrawGizmos();
    world.SendApplicationPause(true);
    world.SendApplicationFocus(true);
    DestroyDispatcher();

    EXPECT_TRUE(calls.empty());
}

TEST_F(TickerTest, TickersOfOneClassShareTheDispatcherAndOthersDoNot)
{
    CommonTicker second(world);
    ViewGameTicker view(world);
    int secondPaused = 0;
    second.Paused().Subscribe([&] { ++secondPaused; });
    std::vector<std::string> calls;
    AllTicks object(calls);
    ticker->Register(&object);

    // The pause is written through one ticker and seen through the other, whose subscribers are
    // told as well, because it lives in the shared dispatcher.
    ticker->SetPause(true);
    EXPECT_EQ(second.Proceeder(), ticker->Proceeder());
    EXPECT_TRUE(second.Pause());
    EXPECT_EQ(secondPaused, 1);
    EXPECT_FALSE(view.Pause());
    EXPECT_NE(view.Proceeder(), ticker->Proceeder());

    // Unpaused first, since a paused dispatcher sends no updates and the empty record below would
    // prove nothing.
    second.SetPause(false);
    // Removes a registration made through the other ticker; both work on the same lists.
    second.Unregister(&object);
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ObjectsNamed("Common Ticker").size(), 1u);
    EXPECT_EQ(ObjectsNamed("View Game Ticker").size(), 1u);
}

TEST_F(TickerTest, DispatcherSurvivesSceneLoads)
{
    std::vector<std::string> calls;
    AllTicks object(calls);
    ticker->Register(&object);
    TickerProceeder* before = ticker->Proceeder();

    // Only requests the load, which takes place within the next Step; the object still gets its
    // one update in that frame.
    world.scenes().LoadScene(k_otherScene);
    Step();

    ASSERT_EQ(world.scenes().ActiveScene()->Name(), "Other");
    EXPECT_TRUE(before->IsAlive());
    EXPECT_EQ(ticker->Proceeder(), before);
    EXPECT_EQ(Count(calls, "update"), 1u);
    EXPECT_EQ(ticker->Time(), world.time().TimeSinceStart());
}

TEST_F(TickerTest, TickerEventsFollowTheDispatcherAndLetGoWhenTheTickerDies)
{
    TickerProceeder& dispatcher = *ticker->Proceeder();
    // The fixture's ticker has its own handlers here, so the test compares with this starting
    // count and not with zero.
    const std::size_t handlers = dispatcher.Paused().HandlerCount();
    int raised = 0;
    {
        CommonTicker second(world);
        second.Paused().Subscribe([&] { ++raised; });
        EXPECT_EQ(dispatcher.Paused().HandlerCount(), handlers + 1);
        dispatcher.SetPause(true);
    }
    EXPECT_EQ(dispatcher.Paused().HandlerCount(), handlers);
    EXPECT_EQ(dispatcher.UnPaused().HandlerCount(), handlers);
    // The second ticker is gone by now. A handler left behind would be called on a dead object;
    // raised staying at 1 shows that none is.
    dispatcher.SetPause(true);
    EXPECT_EQ(raised, 1);
}

TEST_F(TickerTest, TickerWhoseDispatcherWasDestroyedSaysSoOnce)
{
    Step();
    DestroyDispatcher();

    // One frame has run, yet the time reads zero: without its dispatcher a ticker answers with
    // defaults, and writing the pause does nothing but report the loss.
    EXPECT_EQ(ticker->Time(), 0.0f);
    EXPECT_FALSE(ticker->Pause());
    ticker->SetPause(true);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "'Common Ticker' was destroyed"));
    std::size_t reports = 0;
    for (const engine::LogEntry& entry : log.Entries())
    {
        reports += entry.message.find("was destroyed") != std::string::npos ? 1 : 0;
    }
    // Time, Pause and SetPause each met the missing dispatcher, but only the first meeting is
    // logged.
    EXPECT_EQ(reports, 1u);
}

/// A root object of the dispatcher's name in the start-up scene is reused; one with a parent is not.
class TickerLookupTest : public RuntimeTest
{
protected:
    // Runs from the scene's load callback during SetUp, so both objects exist before a test
    // constructs its tickers.
    void BuildStartScene() override
    {
        viewRoot = &world.CreateGameObject("View Game Ticker");
        engine::GameObject& parent = world.CreateGameObject("parent");
        modelChild = &world.CreateGameObject("Model Game Ticker");
        modelChild->transform().SetParent(&parent.transform());
    }

    engine::GameObject* viewRoot = nullptr;
    engine::GameObject* modelChild = nullptr;
};

TEST_F(TickerLookupTest, RootObjectOfTheNameIsUsedAndAChildIsNot)
{
    ViewGameTicker view(world);
    ModelGameTicker model(world);

    EXPECT_EQ(&view.Proceeder()->gameObject(), viewRoot);
    EXPECT_EQ(&viewRoot->scene(), &world.persistentScene()) << "marked to survive loads";
    // The name matches but the object has a parent, so the ticker makes a root object of its own
    // and leaves the child without a component.
    EXPECT_NE(&model.Proceeder()->gameObject(), modelChild);
    EXPECT_EQ(model.Proceeder()->gameObject().Name(), "Model Game Ticker");
    EXPECT_EQ(model.Proceeder()->gameObject().transform().Parent(), nullptr);
    EXPECT_EQ(modelChild->GetComponent<TickerProceeder>(), nullptr);

    UITicker ui(world);
    EXPECT_EQ(ui.Proceeder()->gameObject().Name(), "U I Ticker");
}

TEST(SystemTickerTest, CountsRealSecondsSinceConstructionAndReadsUtc)
{
    SystemTicker ticker;
    ISystemTicker& clock = ticker;
    const float first = clock.Time();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const float second = clock.Time();

    EXPECT_GE(first, 0.0f);
    // The sleep lasts at least 30 ms; the 5 ms of slack allow for clock granularity and rounding
    // to float. There is no upper limit, as a busy machine may sleep longer.
    EXPECT_GE(second - first, 0.025f);
    const auto skew = std::chrono::abs(clock.DateTimeUtc() - std::chrono::system_clock::now());
    EXPECT_LT(skew, std::chrono::seconds(1));
}

TEST(SystemTickerTest, InitThroughTheTickerInterfaceIsThePlainOnce)
{
    SystemTicker ticker;
    ISystemTicker& clock = ticker;
    std::vector<bool> seen;
    clock.Initialize().Subscribe([&] { seen.push_back(clock.Initialized()); });

    clock.Init();
    // Reaches the same state through the other base, so this second Init raises nothing. The
    // single true also shows that the flag is set before the event is raised.
    static_cast<InitBase&>(ticker).Init();

    EXPECT_EQ(seen, std::vector<bool>{true});
    EXPECT_TRUE(static_cast<InitBase&>(ticker).Initialized());
}

} // namespace
} // namespace framework::testing
