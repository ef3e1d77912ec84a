/*
 * Builds the animator controllers that drive the match panels: states made of property tracks,
 * joined by transitions that wait on a trigger or a flag. Each public function keeps its result in
 * a function-local static, so the work is done on the first call and later callers share the same
 * const object; nothing about a single panel can be stored in it. Tracks find their objects by
 * name, which ties this code to the hierarchy the interface builder creates: renaming or
 * re-parenting a node there leaves its track without a target.
 */
#include "game/match/levelcontrol/LevelControlAnimations.h"

#include "engine/anim/AnimatorController.h"
#include "game/match/levelcontrol/Anim_StartPanel.h"

#include <string>
#include <vector>

namespace game::level_control_animations
{

namespace
{
using engine::AnimValue;
using engine::Interpolation;
using engine::Keyframe;
using engine::PropertyTrack;
using engine::Vec2;

constexpr float k_popTime = 0.12f;
constexpr float k_popSettle = 0.2f;
constexpr float k_popFrom = 0.85f;
constexpr float k_popOver = 1.04f;

// Joins two levels of the hierarchy, so "Panel" and "PlayerHead" give "Panel/PlayerHead".
std::string Path(const char* parent, const char* child)
{
    return std::string(parent) + "/" + child;
}

PropertyTrack Active(std::string path, bool active)
{
    // One key at time 0 with step interpolation: the value holds for as long as the state plays.
    return {std::move(path), "active", Interpolation::Step, {{0.0f, AnimValue::Of(active)}}};
}

// Takes (seconds, factor) pairs and applies each factor to x and y alike, so a panel keeps its
// proportions while it pops.
PropertyTrack Scale(std::string path, std::vector<std::pair<float, float>> keys)
{
    PropertyTrack track{std::move(path), "scale", Interpolation::Linear, {}};
    for (const auto& [time, scale] : keys)
    {
        track.keys.push_back(Keyframe{time, AnimValue::Of(Vec2{scale, scale})});
    }
    return track;
}

/// A scale that stays 0 until `delay`, overshoots and settles at 1.
PropertyTrack PopIn(std::string path, float delay)
{
    // With a delay of 0.45 the scale is 0 up to 0.45 s, 1.12 at 0.65 s and 1 from 0.75 s. The
    // second key is what holds it at 0; without it the scale would creep up from the start.
    return Scale(std::move(path), {{0.0f, 0.0f}, {delay, 0.0f}, {delay + 0.2f, 1.12f}, {delay + 0.3f, 1.0f}});
}

std::shared_ptr<const engine::AnimatorController> Finish(std::shared_ptr<engine::AnimatorController> c)
{
    // Comes last, once all states and transitions exist. Returning a pointer to const keeps the
    // sharers from changing the controller afterwards.
    c->Validate();
    return c;
}
} // namespace

std::shared_ptr<const engine::AnimatorController> OverlayPanel(bool startShown)
{
    // The default state belongs to the controller and not to the animator, so the two starting
    // behaviours need two controllers with otherwise equal content.
    auto build = [](bool shownFirst)
    {
        auto c = std::make_shared<engine::AnimatorController>(shownFirst ? "overlay_panel_shown"
                                                                         : "overlay_panel_hidden");
        c->AddTrigger("call");
        c->AddTrigger("back");
        engine::AnimatorState& hidden = c->AddState("hidden");
        hidden.tracks.push_back(Active(k_backdrop, false));
        hidden.tracks.push_back(Scale(k_panel, {{0.0f, 0.0f}}));
        engine::AnimatorState& shown = c->AddState("shown");
        shown.tracks.push_back(Active(k_backdrop, true));
        shown.tracks.push_back(
            Scale(k_panel, {{0.0f, k_popFrom}, {k_popTime, k_popOver}, {k_popSettle, 1.0f}}));
        c->SetDefaultState(shownFirst ? "shown" : "hidden");
        c->AddTransition("hidden", "shown").conditions.push_back({"call"});
        c->AddTransition("shown", "hidden").conditions.push_back({"back"});
        return Finish(c);
    };
    // The first call builds both variants, whichever one it asks for.
    static const auto hiddenFirst = build(false);
    static const auto shownFirst = build(true);
    return startShown ? shownFirst : hiddenFirst;
}

std::shared_ptr<const engine::AnimatorController> ResultMenu()
{
    static const auto controller = []
    {
        auto c = std::make_shared<engine::AnimatorController>("result_menu");
        // A flag keeps its value, unlike a trigger, so the two transitions below simply follow it
        // in both directions.
        c->AddBool("call", true);
        engine::AnimatorState& shown = c->AddState("shown");
        shown.tracks.push_back(
            Scale(k_panel, {{0.0f, k_popFrom}, {k_popTime, k_popOver}, {k_popSettle, 1.0f}}));
        engine::AnimatorState& hidden = c->AddState("hidden");
        hidden.tracks.push_back(Scale(k_panel, {{0.0f, 0.0f}}));
        c->AddTransition("shown", "hidden").conditions.push_back({"call", engine::ConditionMode::IfNot});
        c->AddTransition("hidden", "shown").conditions.push_back({"call", engine::ConditionMode::If});
        return Finish(c);
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> StartPanel()
{
    static const auto controller = []
    {
        auto c = std::make_shared<engine::AnimatorController>("start_panel");
        const char* slots[] = {k_playerHead, k_playerLeg,  k_enemyHead1,
                               k_enemyLeg1,  k_enemyHead2, k_enemyLeg2};
        engine::AnimatorState& idle = c->AddState("idle");
        for (const char* slot : slots)
        {
            // The slots and the banner wait at scale 0, so nothing flashes up before a trigger
            // arrives.
            idle.tracks.push_back(Scale(Path(k_panel, slot), {{0.0f, 0.0f}}));
        }
        idle.tracks.push_back(Scale(k_introPanel, {{0.0f, 0.0f}}));
        for (const char* trigger : {"0", "1"})
        {
            // The same string names the trigger, the state and the number of opponents less one.
            const bool two = std::string(trigger) == "1";
            c->AddTrigger(trigger);
            engine::AnimatorState& intro = c->AddState(trigger);
            intro.length = k_introLength;
            intro.tracks.push_back(Scale(k_introPanel, {{0.0f, 0.0f}, {0.25f, 1.15f}, {0.4f, 1.0f}}));
            intro.tracks.push_back(PopIn(Path(k_panel, k_playerHead), 0.3f));
            intro.tracks.push_back(PopIn(Path(k_panel, k_playerLeg), 0.45f));
            intro.tracks.push_back(PopIn(Path(k_panel, k_enemyHead1), 0.3f));
            intro.tracks.push_back(PopIn(Path(k_panel, k_enemyLeg1), 0.45f));
            // Written in both intros, so that playing "0" after "1" switches the second opponent
            // off again.
            intro.tracks.push_back(Active(Path(k_panel, k_enemyHead2), two));
            intro.tracks.push_back(Active(Path(k_panel, k_enemyLeg2), two));
            if (two)
            {
                // The last boot starts at 0.65 s and settles at 0.95 s, well inside the 1.6 s of
                // the intro.
                intro.tracks.push_back(PopIn(Path(k_panel, k_enemyHead2), 0.5f));
                intro.tracks.push_back(PopIn(Path(k_panel, k_enemyLeg2), 0.65f));
            }
            intro.events.push_back({0.0f, std::string(Anim_StartPanel::k_enableSoundHook)});
            // Sits exactly at the state's length; a shorter length would end the state before this
            // event is due.
            intro.events.push_back({k_introLength, std::string(Anim_StartPanel::k_stopIntroHook)});
            c->AddAnyStateTransition(trigger).conditions.push_back({trigger});
        }
        return Finish(c);
    }();
    return controller;
}

std::shared_ptr<const engine::AnimatorController> TiltSwitch()
{
    static const auto controller = []
    {
        auto c = std::make_shared<engine::AnimatorController>("tilt_switch");
        c->AddState("idle");
        for (const char* name : {"11", "10", "01", "00"})
        {
            // The second character is the new setting and the first tells a fresh set from a flip:
            // "01" turns on with a bump, "10" turns off without one.
            const bool on = name[1] == '1';
            const bool flipped = name[0] == '0';
            c->AddTrigger(name);
            engine::AnimatorState& state = c->AddState(name);
            state.tracks.push_back(Active(k_switchOn, on));
            // Each state writes both faces with opposite values, so one is on and the other off.
            state.tracks.push_back(Active(k_switchOff, !on));
            if (flipped)
            {
                state.tracks.push_back(Scale("", {{0.0f, 1.0f}, {0.08f, 1.1f}, {0.18f, 1.0f}}));
            }
            engine::AnimatorTransition& to = c->AddAnyStateTransition(name);
            to.conditions.push_back({name});
            // Lets a repeated trigger enter its state again, so "01" fired twice restarts the
            // bump.
            to.canTransitionToSelf = true;
        }
        return Finish(c);
    }();
    return controller;
}

} // namespace game::level_control_animations
