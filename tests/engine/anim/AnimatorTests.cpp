/*
 * Runs Animator inside a real World, frame by frame, and checks states, parameters, events, tracks
 * and clocks. A test builds an AnimatorController in code, attaches it to the fixture's object
 * through Make, changes parameters or calls Play, and then advances time with Run. Results are
 * read from the current state and its time, from the driven transforms, from counters in event
 * hooks, or from captured log entries. Most expected times are the number of frames times the
 * frame length, and the frame that enters a state counts towards that state's time.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using namespace engine;

namespace
{
// Seconds per frame, so ten frames play the one-second "show" state.
constexpr double k_frame = 0.1;

/// Sets a trigger from its Update, as game behaviours do.
class TriggerOnUpdate : public Behaviour
{
public:
    // Keeps a reference to the animator, which therefore has to outlive the updates of this
    // behaviour.
    TriggerOnUpdate(Animator& animator, std::string trigger)
        : m_animator(animator), m_trigger(std::move(trigger))
    {
    }
    void Update() override
    {
        // Fires once per arming, so later frames don't set the trigger again.
        if (armed)
        {
            m_animator.SetTrigger(m_trigger);
            armed = false;
        }
    }
    // While this is false the behaviour does nothing, which lets other tests use it as a plain
    // owner for hooks.
    bool armed = false;

private:
    Animator& m_animator;
    std::string m_trigger;
};

class AnimatorTest : public ::testing::Test
{
protected:
    // Attaches an animator to the fixture's object and returns a reference to the component held
    // there.
    Animator& Make(std::shared_ptr<AnimatorController> controller)
    {
        return object.AddComponent<Animator>(std::move(controller));
    }
    // Steps the world by whole frames; larger steps test what happens when one frame crosses
    // several events or state ends.
    void Run(int frames, double seconds = k_frame)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.RunFrame(seconds);
        }
    }
    /// idle <-> show on "call" / "back"; show lasts 1 s with an event "Shown" at 0.5 s.
    static std::shared_ptr<AnimatorController> Panel(bool loopShow = false,
                                                     std::vector<AnimationEvent> more = {})
    {
        auto c = std::make_shared<AnimatorController>("panel");
        c->AddTrigger("call");
        c->AddTrigger("back");
        c->AddState("idle");
        auto& show = c->AddState("show");
        show.loop = loopShow;
        show.length = 1.0f;
        show.events.push_back({0.5f, "Shown"});
        // Added after "Shown" whatever their time, so an event at 0 s stands behind the one at 0.5
        // s in the list.
        show.events.insert(show.events.end(), more.begin(), more.end());
        // With just a name given, the condition keeps its default mode, which for a trigger means
        // that it is set.
        c->AddTransition("idle", "show").conditions.push_back({"call"});
        c->AddTransition("show", "idle").conditions.push_back({"back"});
        return c;
    }

    // Declared before the object, because members are initialized in this order and the object is
    // created by the world.
    World world{1};
    GameObject& object = world.CreateGameObject("panel");
};
} // namespace

// [SECTION] Triggers

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndIsConsumed)
{
    auto& animator = Make(Panel());
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    animator.SetTrigger("call");
    EXPECT_TRUE(animator.IsTriggerSet("call"));
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_FALSE(animator.IsTriggerSet("call"));
    Run(3);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    // One frame for the entry and three more give 4 * 0.1 = 0.4 s. A trigger that was not consumed
    // would still read as set above.
    EXPECT_NEAR(animator.StateTime(), 0.4f, 1e-5f) << "entered once, then time runs";
}

TEST_F(AnimatorTest, TriggerSetInAnEarlierUpdateActsInTheSameFrame)
{
    auto& animator = Make(Panel());
    auto& driver = world.CreateGameObject("driver").AddComponent<TriggerOnUpdate>(animator, "call");
    // A first frame with the driver idle, so the next one tests just the order of updates. The
    // driver was added after the animator, yet its trigger has to act within the same frame.
    Run(1);
    driver.armed = true;
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "show");
}

TEST_F(AnimatorTest, UnusedTriggerWaitsUntilAStateUsesIt)
{
    auto& animator = Make(Panel());
    animator.SetTrigger("back"); // idle has no "back" transition
    Run(2);
    EXPECT_TRUE(animator.IsTriggerSet("back"));
    // Now both triggers are set: "call" leads to "show" in the next frame, and "back" leads out of
    // it one frame later.
    animator.SetTrigger("call");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "show") << "one transition on parameters per update";
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle") << "the waiting trigger was used by show";
    EXPECT_FALSE(animator.IsTriggerSet("back"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt)
{
    auto& animator = Make(Panel());
    animator.SetTrigger("call");
    animator.ResetTrigger("call");
    Run(2);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTargetUnlessAllowed)
{
    // States and triggers share the names "0" and "1", so each trigger asks for the state of the
    // same name.
    auto c = std::make_shared<AnimatorController>("result");
    c->AddTrigger("0");
    c->AddTrigger("1");
    c->AddState("wait");
    c->AddState("0").length = 2.0f;
    c->AddState("1").length = 2.0f;
    c->AddAnyStateTransition("0").conditions.push_back({"0"});
    auto& again = c->AddAnyStateTransition("1");
    again.conditions.push_back({"1"});
    // Allows a state to be entered again from itself; the transition to "0" keeps the default,
    // which refuses that.
    again.canTransitionToSelf = true;
    auto& animator = Make(c);

    animator.SetTrigger("0");
    Run(3);
    // The animator is already in "0", so time runs on from 0.3 to 0.4 s and the trigger stays set.
    animator.SetTrigger("0");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "0");
    EXPECT_NEAR(animator.StateTime(), 0.4f, 1e-5f) << "not restarted";
    EXPECT_TRUE(animator.IsTriggerSet("0")) << "a transition not taken does not consume its trigger";
    // A pending "0" would pull the animator back as soon as it reached "1", so it is cleared
    // first.
    animator.ResetTrigger("0");

    animator.SetTrigger("1");
    Run(3);
    // Taken this time: the state restarts from 0.3 s, and the same frame adds 0.1 s.
    animator.SetTrigger("1");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "1");
    EXPECT_NEAR(animator.StateTime(), 0.1f, 1e-5f) << "restarted, then one frame";
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterSaysSoOnce)
{
    auto& animator = Make(Panel());
    ScopedLogCapture capture;
    // The misspelling is used twice to show that a repeated mistake is reported once.
    animator.SetTrigger("cal");
    animator.SetTrigger("cal");
    // "call" exists but is a trigger, so this is refused with a different warning and must not set
    // it.
    animator.SetBool("call", true);
    std::size_t unknown = 0;
    for (const auto& e : capture.Entries())
    {
        // Entries are counted because Contains can't tell one report from two.
        unknown += e.message.find("no parameter 'cal'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(unknown, 1u);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "it has: call, back"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "another type"));
    EXPECT_FALSE(animator.IsTriggerSet("call"));
}

// [SECTION] Conditions

namespace
{
// One comparison: the parameter is set to value, and moves tells whether the transition must fire.
struct ConditionCase
{
    const char* label;
    ConditionMode mode;
    // Means nothing for the two bool modes, whose rows pass 0.
    int threshold;
    int value; ///< the int set, or the bool as 0/1
    bool moves;
};
// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second Test
// base beside the one of AnimatorTest.
class ConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase>
{
};
} // namespace

TEST_P(ConditionTest, TransitionFollowsItsCondition)
{
    const ConditionCase& k = GetParam();
    const bool isBool = k.mode == ConditionMode::If || k.mode == ConditionMode::IfNot;
    auto c = std::make_shared<AnimatorController>("conditions");
    if (isBool)
    {
        c->AddBool("p", !k.value); // starts opposite, so only the set value can move it
    }
    else
    {
        // Picks a start value that fails the condition. Equals with threshold 3 starts at 103; the
        // other integer modes start at the threshold itself, where not equal, greater and less are
        // all false.
        c->AddInt("p", k.mode == ConditionMode::Equals ? k.threshold + 100 : k.threshold);
    }
    c->AddState("a");
    c->AddState("b");
    c->AddTransition("a", "b").conditions.push_back({"p", k.mode, k.threshold});
    auto& animator = Make(c);
    Run(1);
    // Stops here if the start value already moved it, as the check after the change would then
    // prove nothing.
    ASSERT_EQ(animator.CurrentStateName(), "a") << "the default value must not move it";
    if (isBool)
    {
        animator.SetBool("p", k.value != 0);
    }
    else
    {
        animator.SetInteger("p", k.value);
    }
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), k.moves ? "b" : "a");
}

// The edge rows pin strict comparisons: with threshold 2, the value 2 is neither greater nor less.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(ConditionCase{"BoolTrue", ConditionMode::If, 0, 1, true},
                      ConditionCase{"BoolFalse", ConditionMode::IfNot, 0, 0, true},
                      ConditionCase{"IntEquals", ConditionMode::Equals, 3, 3, true},
                      ConditionCase{"IntEqualsMiss", ConditionMode::Equals, 3, 4, false},
                      ConditionCase{"IntNotEquals", ConditionMode::NotEquals, 3, 4, true},
                      ConditionCase{"IntNotEqualsMiss", ConditionMode::NotEquals, 3, 3, false},
                      ConditionCase{"IntGreater", ConditionMode::Greater, 2, 3, true},
                      ConditionCase{"IntGreaterAtEdge", ConditionMode::Greater, 2, 2, false},
                      ConditionCase{"IntLess", ConditionMode::Less, 2, 1, true},
                      ConditionCase{"IntLessAtEdge", ConditionMode::Less, 2, 2, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, FlagIsNotConsumedByItsTransition)
{
    auto c = std::make_shared<AnimatorController>("flag");
    c->AddBool("on");
    c->AddState("off");
    c->AddState("on");
    c->AddTransition("off", "on").conditions.push_back({"on", ConditionMode::If});
    c->AddTransition("on", "off").conditions.push_back({"on", ConditionMode::IfNot});
    auto& animator = Make(c);
    animator.SetBool("on", true);
    // If the flag were cleared on use, the second transition would lead back to "off" in the next
    // frame, so more than one frame is run.
    Run(3);
    EXPECT_EQ(animator.CurrentStateName(), "on");
    EXPECT_TRUE(animator.GetBool("on"));
    animator.SetBool("on", false);
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "off");
}

// [SECTION] Exit time

TEST_F(AnimatorTest, ExitTimeTransitionLeavesAtTheStatesEnd)
{
    auto c = std::make_shared<AnimatorController>("intro");
    c->AddState("intro").length = 1.0f;
    c->AddState("loop").loop = true;
    // An exit time of 1.0 is the end of the state, here 1 s: nine frames stop at 0.9 s and the
    // tenth gets there.
    c->AddTransition("intro", "loop").exitTime = 1.0f;
    auto& animator = Make(c);
    Run(9);
    EXPECT_EQ(animator.CurrentStateName(), "intro");
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "loop");
}

TEST_F(AnimatorTest, ExitTimeCarriesTheRestOfABigStepIntoTheNextState)
{
    auto c = std::make_shared<AnimatorController>("chain");
    c->AddState("a").length = 1.0f;
    auto& b = c->AddState("b");
    b.length = 2.0f;
    b.events.push_back({0.25f, "InB"});
    c->AddTransition("a", "b").exitTime = 1.0f;
    auto& animator = Make(c);
    animator.SetUpdateMode(AnimatorUpdateMode::Unscaled); // a 1.5 s frame is not clamped
    int inB = 0;
    animator.RegisterEventHook("InB", [&] { ++inB; });
    // "a" uses up 1.0 s of the step and "b" receives the other 0.5 s, which also passes its event
    // at 0.25 s.
    Run(1, 1.5);
    EXPECT_EQ(animator.CurrentStateName(), "b");
    EXPECT_NEAR(animator.StateTime(), 0.5f, 1e-5f);
    EXPECT_EQ(inB, 1);
}

TEST_F(AnimatorTest, ExitTimeWithAConditionWaitsForIt)
{
    auto c = std::make_shared<AnimatorController>("gate");
    c->AddBool("open");
    c->AddState("a").length = 0.5f;
    c->AddState("b");
    auto& t = c->AddTransition("a", "b");
    // Measured in lengths of the state, so 1.0 means 0.5 s here. After eight frames that is long
    // past, and just the condition still holds the transition back.
    t.exitTime = 1.0f;
    t.conditions.push_back({"open", ConditionMode::If});
    auto& animator = Make(c);
    Run(8);
    EXPECT_EQ(animator.CurrentStateName(), "a");
    animator.SetBool("open", true);
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "b");
}

// [SECTION] Events

namespace
{
// A way of cutting time into frames and the number of "Shown" calls it must give.
struct EventCase
{
    const char* label;
    bool loop;
    // Seconds per frame.
    double frame;
    int frames;
    int expected;
};
class EventTimingTest : public AnimatorTest, public ::testing::WithParamInterface<EventCase>
{
};
} // namespace

TEST_P(EventTimingTest, EventFiresOncePerPass)
{
    const EventCase& k = GetParam();
    auto& animator = Make(Panel(k.loop));
    // Unscaled time isn't clamped, so the steps of 2.6 s and 5 s arrive whole.
    animator.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    int shown = 0;
    animator.RegisterEventHook("Shown", [&] { ++shown; });
    // Enters "show" directly at time 0, so that all the frames are spent in it.
    animator.Play("show");
    Run(k.frames, k.frame);
    EXPECT_EQ(shown, k.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, EventTimingTest,
                         ::testing::Values(EventCase{"SmallStepsBefore", false, 0.1, 4, 0},
                                           EventCase{"SmallStepsAcross", false, 0.1, 6, 1},
                                           EventCase{"LandingExactly", false, 0.25, 2, 1},
                                           EventCase{"LongAfterEnd", false, 0.1, 40, 1},
                                           EventCase{"OneHugeStep", false, 5.0, 1, 1},
                                           EventCase{"LoopEachPass", true, 0.1, 30, 3},
                                           EventCase{"LoopHugeStep", true, 2.6, 1, 3}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, EventFiresInTheFrameThatCrossesItsTime)
{
    auto& animator = Make(Panel());
    int shown = 0;
    // Starts at a value that no state time takes, so a hook that did not run is noticed.
    float stateTimeAtEvent = -1.0f;
    animator.RegisterEventHook("Shown",
                               [&]
                               {
                                   ++shown;
                                   stateTimeAtEvent = animator.StateTime();
                               });
    animator.Play("show", 0.4f); // 0.4 s in
    Run(1, 0.3);                 // crosses 0.5 s in one big frame
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(stateTimeAtEvent, 0.7f, 1e-5f) << "raised after the frame's pose was written";
    // Runs well past the end of the state, where the event must not fire again.
    Run(5, 0.3);
    EXPECT_EQ(shown, 1);
}

TEST_F(AnimatorTest, EventAtZeroFiresOnEntry)
{
    // An event at exactly 0 s has no time before it to cross, so entering the state has to count
    // as reaching it.
    auto& animator = Make(Panel(false, {{0.0f, "Opened"}}));
    int opened = 0;
    animator.RegisterEventHook("Opened", [&] { ++opened; });
    animator.SetTrigger("call");
    Run(1);
    EXPECT_EQ(opened, 1);
    Run(3);
    EXPECT_EQ(opened, 1);
}

TEST_F(AnimatorTest, HookExceptionIsLoggedAndContained)
{
    auto& animator = Make(Panel());
    auto& owner = world.CreateGameObject("owner").AddComponent<TriggerOnUpdate>(animator, "back");
    // The hook is tied to the component passed as owner; the behaviour is left unarmed and sets no
    // trigger.
    animator.RegisterEventHook("Shown", owner, [] { throw std::runtime_error("hook broke"); });
    animator.Play("show");
    ScopedLogCapture capture;
    // The hook throws when 0.5 s is reached. The frame must still finish, and the log must carry
    // both the exception's text and the event's name.
    EXPECT_NO_THROW(Run(6));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "hook broke"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "Shown"));
    EXPECT_NEAR(animator.StateTime(), 0.6f, 1e-5f) << "the animator runs on";
}

TEST_F(AnimatorTest, HooksOfADestroyedOwnerAreDropped)
{
    auto& animator = Make(Panel());
    auto& ownerObject = world.CreateGameObject("owner");
    auto& owner = ownerObject.AddComponent<TriggerOnUpdate>(animator, "back");
    int calls = 0;
    animator.RegisterEventHook("Shown", owner, [&] { ++calls; });
    // Takes effect at once, so the owner is gone before the event is due and the hook must not be
    // called for it.
    world.DestroyImmediate(ownerObject);
    animator.Play("show");
    Run(6);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimatorTest, EventWithoutAHookSaysHowToAddOne)
{
    auto& animator = Make(Panel());
    ScopedLogCapture capture;
    animator.Play("show");
    Run(6);
    // The warning quotes the call that would register the missing hook, event name included.
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "RegisterEventHook(\"Shown\""));
}

TEST_F(AnimatorTest, HookThatSwitchesTheAnimatorOffEndsTheUpdate)
{
    auto& animator = Make(Panel(false, {{0.6f, "Later"}}));
    int later = 0;
    animator.RegisterEventHook("Shown",
                               [&]
                               {
                                   // Switches off both the component and its object while events
                                   // are being raised; "Later", due in the same frame, must then
                                   // be left out.
                                   animator.SetEnabled(false);
                                   animator.gameObject().SetActive(false);
                               });
    animator.RegisterEventHook("Later", [&] { ++later; });
    animator.Play("show");
    Run(1, 0.3);
    Run(1, 0.3); // crosses both 0.5 and 0.6
    EXPECT_EQ(later, 0);
    // Shows that the first hook did run, so the zero above isn't just an event that was missed.
    EXPECT_FALSE(object.ActiveSelf());
}

// [SECTION] Tracks

TEST_F(AnimatorTest, TracksInterpolateOnTheirTargets)
{
    auto c = std::make_shared<AnimatorController>("tracks");
    auto& s = c->AddState("move");
    // The path goes down through child names from the animator's object, first "arm", then "hand".
    s.tracks.push_back({"arm/hand",
                        "position",
                        Interpolation::Linear,
                        {{0.0f, AnimValue::Of(Vec2{0, 0})}, {1.0f, AnimValue::Of(Vec2{2, -4})}}});
    // An empty path addresses the animator's own object.
    s.tracks.push_back(
        {"", "rotation", Interpolation::Step, {{0.0f, AnimValue::Of(0.0f)}, {0.5f, AnimValue::Of(90.0f)}}});
    // A bool has nothing in between, so even a linear track has to hold true up to the key at 0.8
    // s.
    s.tracks.push_back({"arm",
                        "active",
                        Interpolation::Linear,
                        {{0.0f, AnimValue::Of(true)}, {0.8f, AnimValue::Of(false)}}});
    auto& arm = world.CreateGameObject("arm");
    auto& hand = world.CreateGameObject("hand");
    arm.transform().SetParent(&object.transform());
    hand.transform().SetParent(&arm.transform());
    auto& animator = Make(c);
    (void)animator;

    Run(4); // 0.4 s
    // 0.4 of the way from 0 to 2 is 0.8, and from 0 to -4 it is -1.6.
    EXPECT_NEAR(hand.transform().LocalPosition().x, 0.8f, 1e-4f);
    EXPECT_NEAR(hand.transform().LocalPosition().y, -1.6f, 1e-4f);
    EXPECT_FLOAT_EQ(object.transform().LocalRotation(), 0.0f) << "step holds the first key";
    EXPECT_TRUE(arm.ActiveSelf());
    Run(2); // 0.6 s
    EXPECT_FLOAT_EQ(object.transform().LocalRotation(), 90.0f);
    Run(10); // past the end: clamped to the last keys
    EXPECT_NEAR(hand.transform().LocalPosition().x, 2.0f, 1e-5f);
    EXPECT_FALSE(arm.ActiveSelf());
}

TEST_F(AnimatorTest, LoopingTrackWraps)
{
    auto c = std::make_shared<AnimatorController>("spin");
    auto& s = c->AddState("spin");
    // No length is set, so the loop wraps at the time of the last key, 1 s.
    s.loop = true;
    s.tracks.push_back({"",
                        "rotation",
                        Interpolation::Linear,
                        {{0.0f, AnimValue::Of(0.0f)}, {1.0f, AnimValue::Of(360.0f)}}});
    Make(c);
    Run(13); // 1.3 s
    // 1.3 s wraps to 0.3 s, and 0.3 * 360 = 108 degrees.
    EXPECT_NEAR(object.transform().LocalRotation(), 108.0f, 1e-2f);
}

TEST_F(AnimatorTest, MissingTargetIsReportedOnce)
{
    auto c = std::make_shared<AnimatorController>("lost");
    c->AddState("s").tracks.push_back(
        {"nobody/here", "scale", Interpolation::Linear, {{0.0f, AnimValue::Of(Vec2{2, 2})}}});
    // Opened before the animator is built, so a report made while attaching it would be counted
    // too.
    ScopedLogCapture capture;
    Make(c);
    // A report in each frame would give five entries.
    Run(5);
    std::size_t reports = 0;
    for (const auto& e : capture.Entries())
    {
        reports += e.message.find("finds no child 'nobody'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1u);
}

// [SECTION] Clocks and switches

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvanceAndResumesWhereItWas)
{
    auto& animator = Make(Panel());
    animator.Play("show");
    Run(3);
    animator.SetEnabled(false);
    // Parameters can still be set while the animator is disabled; the trigger waits and acts in
    // the first frame after enabling.
    animator.SetTrigger("back");
    Run(5);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_NEAR(animator.StateTime(), 0.3f, 1e-5f);
    animator.SetEnabled(true);
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, ReactivatedObjectStartsOverFromTheDefaultState)
{
    auto& animator = Make(Panel());
    animator.Play("show");
    Run(3);
    // Off and on again without a frame in between, so the reset has to happen in the switch
    // itself. Disabling just the component keeps the state and its time instead.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
    EXPECT_FLOAT_EQ(animator.StateTime(), 0.0f);
}

TEST_F(AnimatorTest, TimeScaleZeroHoldsAScaledAnimator)
{
    auto& animator = Make(Panel());
    int shown = 0;
    animator.RegisterEventHook("Shown", [&] { ++shown; });
    // Starts just short of the event at 0.5 s, so even one frame of leaked time would raise it.
    animator.Play("show", 0.45f);
    world.time().SetTimeScale(0.0f);
    // Transitions are held along with the time: the trigger stays pending until the scale is above
    // zero again.
    animator.SetTrigger("back");
    Run(10);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_NEAR(animator.StateTime(), 0.45f, 1e-5f);
    EXPECT_EQ(shown, 0);

    world.time().SetTimeScale(0.5f);
    Run(1);
    EXPECT_EQ(animator.CurrentStateName(), "idle");
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused)
{
    auto& animator = Make(Panel());
    animator.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    // Stops scaled time for the whole world, while this animator still gets the full 0.1 s per
    // frame.
    world.time().SetTimeScale(0.0f);
    animator.SetTrigger("call");
    Run(4);
    EXPECT_EQ(animator.CurrentStateName(), "show");
    EXPECT_NEAR(animator.StateTime(), 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedAndTimeScaleMultiply)
{
    auto& animator = Make(Panel());
    animator.Play("show");
    animator.SetSpeed(2.0f);
    world.time().SetTimeScale(0.5f);
    Run(3);
    // 3 * 0.1 * 2 * 0.5 = 0.3 s; losing one of the factors would give 0.6 or 0.15 s.
    EXPECT_NEAR(animator.StateTime(), 0.3f, 1e-5f);
}

TEST_F(AnimatorTest, TransitionsThatUndoEachOtherAreCut)
{
    // Two empty states that leave at their (zero) end: an endless chain within one update.
    auto c = std::make_shared<AnimatorController>("pingpong");
    c->AddState("a");
    c->AddState("b");
    c->AddTransition("a", "b").exitTime = 1.0f;
    c->AddTransition("b", "a").exitTime = 1.0f;
    ScopedLogCapture capture;
    Make(c);
    // Returning from here is part of the test, since without a limit the chain would not end.
    Run(2);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "transitions in one update"));
}

TEST(AnimatorControllerCodeTest, InvalidControllerIsRefusedWithItsField)
{
    auto c = std::make_shared<AnimatorController>("broken");
    c->AddState("a");
    // Adding a transition to an unknown state is accepted here; the controller is checked as a
    // whole when an animator takes it.
    c->AddTransition("a", "nowhere").exitTime = 1.0f;
    try
    {
        // Built on its own, without a game object, because the constructor has to refuse the
        // controller.
        Animator animator(c);
        FAIL() << "expected an AnimatorControllerError";
    }
    catch (const AnimatorControllerError& e)
    {
        // The same path form as for JSON, with the index counting transitions in the order they
        // were added.
        EXPECT_EQ(e.Field(), "transitions[0].to");
        EXPECT_NE(std::string(e.what()).find("'broken'"), std::string::npos);
    }
}
