/*
 * Builds the animator controllers of the match's pop-ups, panels and referee in code. Each builder
 * adds states, fills their tracks through Scale() and Active(), links them with triggers and
 * passes the result through Finish(). Apart from Star(), which depends on its index, a builder
 * makes its controller on the first call and hands the same constant one to later callers. Trigger
 * and event names are plain strings shared with the code that sets or handles them, so both ends
 * must change together.
 */
#include "game/match/level/LevelAnimations.h"

#include "engine/anim/AnimationProperties.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace game::level_animations
{

namespace
{

using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimValue;
using engine::Interpolation;
using engine::Keyframe;
using engine::Vec2;

// Seconds: the banner's whole show, the money pop-up's, how long the referee points, how long a
// won match's text stays before the next game, and the pause between the stars.
constexpr float k_bannerLength = 2.0f;
constexpr float k_moneyLength = 1.6f;
// Falls while the pop-up still stands at full size: it starts to shrink at 1.35 s and is gone at
// k_moneyLength.
constexpr float k_moneyShownInBank = 1.2f;
constexpr float k_refereeLength = 2.2f;
constexpr float k_victoryHold = 4.0f;
constexpr float k_starLength = 1.3f;
constexpr float k_starDelay = 0.12f;

Keyframe Key(float time, Vec2 scale)
{
    return {time, AnimValue::Of(scale)};
}

Keyframe Key(float time, float value)
{
    return {time, AnimValue::Of(value)};
}

Keyframe Flag(float time, bool on)
{
    return {time, AnimValue::Of(on)};
}

Vec2 Uniform(float s)
{
    return {s, s};
}

// Each pair is a time in seconds and a size used for both axes; sizes between two keys are blended
// linearly.
void Scale(AnimatorState& state, std::string path, std::initializer_list<std::pair<float, float>> keys)
{
    std::vector<Keyframe> frames;
    for (const auto& [time, s] : keys)
    {
        frames.push_back(Key(time, Uniform(s)));
    }
    state.tracks.push_back({std::move(path), "scale", Interpolation::Linear, std::move(frames)});
}

// One key at 0 is enough, as Step holds its value with no blending toward another.
void Active(AnimatorState& state, std::string path, bool on)
{
    state.tracks.push_back({std::move(path), "active", Interpolation::Step, {Flag(0.0f, on)}});
}

/// A trigger `trigger` leading from any state to `to`, also when already there.
void OnTrigger(AnimatorController& c, const std::string& trigger, const std::string& to)
{
    c.AddTrigger(trigger);
    engine::AnimatorTransition& t = c.AddAnyStateTransition(to);
    t.conditions.push_back({trigger});
    // Lets a trigger that comes while the state still plays start it again, as with two goals in
    // quick succession.
    t.canTransitionToSelf = true;
}

// Validates the controller while it is still private to its builder; from here on it is handed out
// as const.
std::shared_ptr<const AnimatorController> Finish(std::shared_ptr<AnimatorController> c)
{
    c->Validate();
    return c;
}

} // namespace

std::shared_ptr<const AnimatorController> GoalBanner()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("goal_banner");
        AnimatorState& show = c->AddState("show");
        show.length = k_bannerLength;
        // Overshoots to 1.15, settles at 1 and holds until 1.7 s, then shrinks away; at 1.85 s it
        // is at half size. The rotation below swings on the same first three times, so tilt and
        // size settle together.
        Scale(show, "", {{0.0f, 0.0f}, {0.22f, 1.15f}, {0.36f, 1.0f}, {1.7f, 1.0f}, {k_bannerLength, 0.0f}});
        show.tracks.push_back(
            {"", "rotation", Interpolation::Linear, {Key(0.0f, -8.0f), Key(0.22f, 3.0f), Key(0.36f, 0.0f)}});
        // The banner has a single state and no trigger, so this event at its very end is what
        // reports that the show is over.
        show.events.push_back({k_bannerLength, "DisableAnimator"});
        return Finish(c);
    }();
    return controller;
}

// Played by the trigger "0", which the goal event sets for a goal of the human. CreditGoal() pays
// the goal when it counts, so cutting this animation short loses no money.
std::shared_ptr<const AnimatorController> MoneyPopup()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("plus_money");
        AnimatorState& idle = c->AddState("idle");
        Scale(idle, "", {{0.0f, 0.0f}});
        AnimatorState& pop = c->AddState("pop");
        pop.length = k_moneyLength;
        Scale(pop, "", {{0.0f, 0.0f}, {0.15f, 1.25f}, {0.3f, 1.0f}, {1.35f, 1.0f}, {k_moneyLength, 0.0f}});
        // The amount is worked out as the pop-up appears and credited once it has been read.
        pop.events.push_back({0.0f, "Set_Money"});
        pop.events.push_back({k_moneyShownInBank, "Plus_Money"});
        OnTrigger(*c, "0", "pop");
        // Back in "idle" the scale of 0 keeps the pop-up out of sight until the next trigger.
        c->AddTransition("pop", "idle").exitTime = 1.0f;
        return Finish(c);
    }();
    return controller;
}

// Built anew on each call, since the name, the trigger and the timing all come from `index`.
std::shared_ptr<const AnimatorController> Star(int index)
{
    auto c = std::make_shared<AnimatorController>("star_" + std::to_string(index));
    AnimatorState& idle = c->AddState("idle");
    Scale(idle, "", {{0.0f, 0.0f}});
    AnimatorState& pop = c->AddState("pop");
    // Staggers the stars: index 2 waits 0.24 s, peaks at 0.49 s, and is gone at 1.54 s. The length
    // grows by the same delay, or the later stars would be cut off.
    const float d = k_starDelay * static_cast<float>(index);
    pop.length = d + k_starLength;
    // The second key repeats 0 at the end of the delay; without it the star would start growing at
    // once. The rotation below holds still the same way.
    Scale(pop, "",
          {{0.0f, 0.0f},
           {d, 0.0f},
           {d + 0.25f, 1.3f},
           {d + 0.45f, 1.0f},
           {d + 1.0f, 1.0f},
           {d + k_starLength, 0.0f}});
    pop.tracks.push_back({"",
                          "rotation",
                          Interpolation::Linear,
                          {Key(0.0f, 0.0f), Key(d, 0.0f), Key(d + k_starLength, 200.0f)}});
    OnTrigger(*c, "call" + std::to_string(index), "pop");
    c->AddTransition("pop", "idle").exitTime = 1.0f;
    return Finish(c);
}

std::shared_ptr<const AnimatorController> Referee()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("referee");
        AnimatorState& idle = c->AddState("idle");
        Active(idle, k_refereeFigure, false);
        for (const bool right : {true, false})
        {
            AnimatorState& point = c->AddState(right ? "right" : "left");
            point.length = k_refereeLength;
            Active(point, k_refereeFigure, true);
            // Both pointing parts are set in each state, so a goal for the other side while the
            // referee still points leaves just one of them on.
            Active(point, std::string(k_refereeFigure) + "/" + k_refereePointsRight, right);
            Active(point, std::string(k_refereeFigure) + "/" + k_refereePointsLeft, !right);
            Scale(point, k_refereeFigure,
                  {{0.0f, 0.2f},
                   {0.2f, 1.1f},
                   {0.3f, 1.0f},
                   {k_refereeLength - 0.2f, 1.0f},
                   {k_refereeLength, 0.0f}});
            OnTrigger(*c, right ? "right" : "left", right ? "right" : "left");
            // The return to "idle" switches the figure off again.
            c->AddTransition(right ? "right" : "left", "idle").exitTime = 1.0f;
        }
        return Finish(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> VictoryText()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("victory_text");
        AnimatorState& intro = c->AddState("intro");
        intro.length = 0.5f;
        Scale(intro, "", {{0.0f, 0.0f}, {0.3f, 1.2f}, {0.45f, 1.0f}});
        // The intro has no transition of its own: after this event it waits for the trigger "0" or
        // "1" to choose the text's next state.
        intro.events.push_back({0.45f, "Call_Animation"});
        AnimatorState& defeat = c->AddState("0");
        // Starts and ends at size 1, so the loop has no jump. It raises no event, so a defeat
        // stays on screen.
        defeat.loop = true;
        defeat.length = 1.6f;
        Scale(defeat, "", {{0.0f, 1.0f}, {0.8f, 0.95f}, {1.6f, 1.0f}});
        AnimatorState& victory = c->AddState("1");
        victory.length = k_victoryHold;
        Scale(victory, "", {{0.0f, 1.0f}, {0.4f, 1.12f}, {0.8f, 1.0f}, {1.2f, 1.12f}, {1.6f, 1.0f}});
        // The pulses end at 1.6 s and the text then rests until the event at 4 s.
        victory.events.push_back({k_victoryHold, "LoadNextGame"});
        OnTrigger(*c, "0", "0");
        OnTrigger(*c, "1", "1");
        return Finish(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> PopInPanel()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("pop_in_panel");
        AnimatorState& shown = c->AddState("shown");
        Scale(shown, "", {{0.0f, 0.7f}, {0.18f, 1.05f}, {0.28f, 1.0f}});
        AnimatorState& back = c->AddState("back");
        // Shrinks to 0.7, not to 0, so the panel is still visible at the end and hiding it is left
        // to the caller.
        Scale(back, "", {{0.0f, 1.0f}, {0.2f, 0.7f}});
        OnTrigger(*c, "back", "back");
        return Finish(c);
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> CongratulationsPanel()
{
    static const auto controller = []
    {
        auto c = std::make_shared<AnimatorController>("congratulations_panel");
        AnimatorState& hidden = c->AddState("hidden");
        // Starts with the panel off; "call" is the one trigger and no transition leads back, so
        // once shown it stays shown as far as this controller goes.
        Active(hidden, k_congratulationsPanel, false);
        AnimatorState& shown = c->AddState("shown");
        Active(shown, k_congratulationsPanel, true);
        Scale(shown, k_congratulationsPanel, {{0.0f, 0.6f}, {0.25f, 1.05f}, {0.35f, 1.0f}});
        OnTrigger(*c, "call", "shown");
        return Finish(c);
    }();
    return controller;
}

} // namespace game::level_animations
