/*
 * Covers reading an AnimatorController from JSON, from a string or a file, and the errors for
 * malformed input. One large document is parsed, inspected and then played in a World, which ties
 * the parsed values to what the animator does with them. The malformed cases run through one
 * parameterized test that expects an AnimatorControllerError naming the exact field. A "tint"
 * property registered here shows that tracks can drive properties of components defined outside
 * the engine.
 */
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace engine;

namespace
{
/// A colour holder standing in for a renderer that registers its own property.
class Tint : public Component
{
public:
    Color color;
};

// Ties the name "tint" to a getter and a setter on Tint. It has to run before a document using
// that name is parsed, because unknown property names are refused. Several tests call it, so
// registering the same name again within one process has to work.
void RegisterTint()
{
    AnimationProperties::RegisterComponent<Tint>(
        "tint", AnimValueKind::Color, [](const Tint& t) { return AnimValue::Of(t.color); },
        [](Tint& t, const AnimValue& v) { t.color = v.AsColor(); });
}

// The default state is listed second, so taking the first state would be noticed. Leaving "hidden"
// needs the trigger and the bool together, "finale" can be reached from any state once stage
// exceeds 2, and "show" returns to "hidden" at its end. The scale track names no interpolation and
// is expected to be linear, while the tint track steps.
constexpr const char* k_banner = R"({
  "name": "goal_banner",
  "parameters": [
    {"name": "call", "type": "trigger"},
    {"name": "big", "type": "bool", "default": true},
    {"name": "stage", "type": "int", "default": 1}
  ],
  "defaultState": "hidden",
  "states": [
    {"name": "show", "length": 1.0,
     "tracks": [
       {"path": "text", "property": "scale", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [2, 2]}]},
       {"path": "text", "property": "tint", "interpolation": "step",
        "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 0.5, "value": [0, 0, 1, 0.5]}]},
       {"property": "rotation", "keys": [{"time": 0, "value": 10}]}
     ],
     "events": [{"time": 1.0, "hook": "DisableAnimator"}]},
    {"name": "hidden", "loop": true},
    {"name": "finale"}
  ],
  "transitions": [
    {"from": "hidden", "to": "show", "conditions": [{"parameter": "call"}, {"parameter": "big", "value": true}]},
    {"from": "*", "to": "finale", "conditions": [{"parameter": "stage", "mode": "greater", "value": 2}]},
    {"from": "show", "to": "hidden", "exitTime": 1.0}
  ]
})";
} // namespace

TEST(AnimatorControllerJsonTest, ReadsEveryPartAndPlaysIt)
{
    RegisterTint();
    // The second argument is a name for the source; the name inside the document wins over it.
    auto controller = std::make_shared<AnimatorController>(AnimatorController::FromJson(k_banner, "file"));
    EXPECT_EQ(controller->Name(), "goal_banner");
    ASSERT_EQ(controller->Parameters().size(), 3u);
    // The default of 1 keeps the transition to "finale", which needs more than 2, from firing at
    // the start.
    EXPECT_EQ(controller->Parameters()[2].defaultValue, 1);
    EXPECT_EQ(controller->DefaultState(), "hidden");
    EXPECT_TRUE(controller->States()[1].loop);
    EXPECT_EQ(controller->Transitions()[1].from, "") << "\"*\" is any state";
    EXPECT_EQ(controller->Transitions()[1].conditions[0].mode, ConditionMode::Greater);

    World world(1);
    auto& banner = world.CreateGameObject("banner");
    auto& text = world.CreateGameObject("text");
    // Track paths are resolved from the animator's own object, so "text" has to be its child under
    // that name.
    text.transform().SetParent(&banner.transform());
    auto& tint = text.AddComponent<Tint>();
    auto& animator = banner.AddComponent<Animator>(controller);
    int disabled = 0;
    animator.RegisterEventHook("DisableAnimator", [&] { ++disabled; });

    // The trigger is used in the first frame, and that frame already counts towards the new
    // state's time.
    animator.SetTrigger("call");
    for (int i = 0; i < 3; ++i)
    {
        world.RunFrame(0.1);
    }
    EXPECT_EQ(animator.CurrentStateName(), "show");
    // After three frames the state is at 0.3 s of the 0.5 s between the keys, so the scale is 2 *
    // 0.3 / 0.5 = 1.2.
    EXPECT_NEAR(text.transform().LocalScale().x, 1.2f, 1e-4f);
    EXPECT_EQ(tint.color, (Color{1, 0, 0, 1})) << "a colour without alpha is opaque";
    EXPECT_FLOAT_EQ(banner.transform().LocalRotation(), 10.0f);
    // Three more frames reach 0.6 s, past the key at 0.5 s, so the stepped colour jumps to the
    // second key with its own alpha.
    for (int i = 0; i < 3; ++i)
    {
        world.RunFrame(0.1);
    }
    EXPECT_EQ(tint.color, (Color{0, 0, 1, 0.5f}));
    // These frames pass 1.0 s, where the event and the exit coincide: the event still has to be
    // raised, once, although the state is left.
    for (int i = 0; i < 5; ++i)
    {
        world.RunFrame(0.1);
    }
    EXPECT_EQ(animator.CurrentStateName(), "hidden");
    EXPECT_EQ(disabled, 1);

    // 3 is greater than 2, so the any-state transition fires from "hidden" too.
    animator.SetInteger("stage", 3);
    world.RunFrame(0.1);
    EXPECT_EQ(animator.CurrentStateName(), "finale");
}

TEST(AnimatorControllerJsonTest, LoadsAFileNamedAfterIt)
{
    const auto dir = std::filesystem::temp_directory_path() / "noggin_anim_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "star.json";
    // The document gives neither a name nor a default state, so the file's stem and the first
    // state are used. The temporary stream closes at the end of this statement, which puts the
    // text on disk before it is loaded.
    std::ofstream(file) << R"({"states": [{"name": "spin", "loop": true}]})";
    const AnimatorController controller = AnimatorController::LoadFile(file);
    EXPECT_EQ(controller.Name(), "star");
    EXPECT_EQ(controller.DefaultState(), "spin");
    std::filesystem::remove_all(dir);

    // The directory is already gone, so opening the file fails before any parsing.
    try
    {
        AnimatorController::LoadFile(dir / "missing.json");
        FAIL() << "expected an error";
    }
    catch (const AnimatorControllerError& e)
    {
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos);
    }
}

namespace
{
// One malformed document and the error it must cause.
struct MalformedCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* label;
    const char* json;
    // A path with zero-based indexes, such as states[0].tracks[0].keys[1].time; empty when the
    // text is not JSON at all.
    const char* field; ///< the field the error must name
    const char* words; ///< and a part of its explanation
};
class MalformedControllerTest : public ::testing::TestWithParam<MalformedCase>
{
};
} // namespace

// Parses the row's document and checks the error. Returning normally is a failure, since a
// malformed controller must not reach an animator.
TEST_P(MalformedControllerTest, FailsWithOneMessageNamingTheField)
{
    const MalformedCase& k = GetParam();
    RegisterTint();
    try
    {
        AnimatorController::FromJson(k.json, "bad");
        FAIL() << "accepted: " << k.json;
    }
    catch (const AnimatorControllerError& e)
    {
        // The field is compared as a whole, the explanation just by a fragment, so its wording can
        // change around that fragment.
        EXPECT_EQ(e.Field(), k.field) << e.what();
        const std::string what = e.what();
        EXPECT_NE(what.find("animator controller 'bad'"), std::string::npos) << what;
        EXPECT_NE(what.find(k.words), std::string::npos) << what;
    }
}

// The misspelt "lenght" and "colr" are intended: an ignored typo would silently drop a setting.
// MissingTarget has an exit time so that the unknown state is its one mistake, while
// TransitionWithNothing has valid states and lacks a reason to fire. BadInterpolation also has an
// empty key list, so the interpolation is what must be reported there. The function at the end
// names each test after its label.
INSTANTIATE_TEST_SUITE_P(
    Fields, MalformedControllerTest,
    ::testing::Values(
        MalformedCase{"NotJson", R"({"states": [)", "", "not valid JSON"},
        MalformedCase{"NoStates", R"({"parameters": []})", "states", "missing"},
        MalformedCase{"EmptyStates", R"({"states": []})", "states", "at least one state"},
        MalformedCase{"UnknownField", R"({"states": [{"name": "a", "lenght": 1}]})", "states[0].lenght",
                      "unknown field"},
        MalformedCase{"StateWithoutName", R"({"states": [{"loop": true}]})", "states[0].name", "missing"},
        MalformedCase{"DuplicateState", R"({"states": [{"name": "a"}, {"name": "a"}]})", "states[1].name",
                      "declared twice"},
        MalformedCase{"WrongType", R"({"states": [{"name": "a", "loop": "yes"}]})", "states[0].loop",
                      "true or false"},
        MalformedCase{
            "UnknownProperty",
            R"({"states": [{"name": "a", "tracks": [{"property": "colr", "keys": [{"time": 0, "value": 1}]}]}]})",
            "states[0].tracks[0].property", "unknown property 'colr'"},
        MalformedCase{
            "ValueSize",
            R"({"states": [{"name": "a", "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 2, 3]}]}]}]})",
            "states[0].tracks[0].keys[0].value", "array of 2 numbers"},
        MalformedCase{
            "KeysOutOfOrder",
            R"({"states": [{"name": "a", "tracks": [{"property": "rotation", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]}]})",
            "states[0].tracks[0].keys[1].time", "time order"},
        MalformedCase{
            "BadInterpolation",
            R"({"states": [{"name": "a", "tracks": [{"property": "rotation", "interpolation": "cubic", "keys": []}]}]})",
            "states[0].tracks[0].interpolation", "\"linear\" or \"step\""},
        MalformedCase{"EventWithoutHook", R"({"states": [{"name": "a", "events": [{"time": 1}]}]})",
                      "states[0].events[0].hook", "missing"},
        MalformedCase{"BadParameterType",
                      R"({"parameters": [{"name": "p", "type": "float"}], "states": [{"name": "a"}]})",
                      "parameters[0].type", "\"trigger\", \"bool\" or \"int\""},
        MalformedCase{
            "UnknownParameter",
            R"({"states": [{"name": "a"}], "transitions": [{"to": "a", "conditions": [{"parameter": "go"}]}]})",
            "transitions[0].conditions[0].parameter", "no parameter named 'go'"},
        MalformedCase{"IntWithoutValue",
                      R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "a"}],
                          "transitions": [{"to": "a", "conditions": [{"parameter": "n"}]}]})",
                      "transitions[0].conditions[0].value", "missing"},
        MalformedCase{"ModeForTrigger",
                      R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "a"}],
                          "transitions": [{"to": "a", "conditions": [{"parameter": "t", "mode": "greater"}]}]})",
                      "transitions[0].conditions[0].mode", "does not apply"},
        MalformedCase{
            "MissingTarget",
            R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "exitTime": 1}]})",
            "transitions[0].to", "no state named 'b'"},
        MalformedCase{
            "TransitionWithNothing",
            R"({"states": [{"name": "a"}, {"name": "b"}], "transitions": [{"from": "a", "to": "b"}]})",
            "transitions[0]", "a condition or an exit time"},
        MalformedCase{"UnknownDefault", R"({"defaultState": "z", "states": [{"name": "a"}]})", "defaultState",
                      "no state named 'z'"}),
    [](const auto& info) { return std::string(info.param.label); });
