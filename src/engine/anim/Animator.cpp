/*
 * Plays a controller's states on an object. Update turns frame time into a call to Advance, which
 * alternates between looking for a transition to take and stepping the state's time up to the
 * nearest exit point or the end of the update. A step samples the tracks onto the target objects
 * first and raises the events it passed second, so hooks see the new pose. Enter is the single
 * place that changes to a state, and it bumps m_serial so that code still raising events can tell
 * that a hook jumped and stop. Parameters are plain ints in a table parallel to the controller's
 * own list, which Bind must rebuild whenever the controller changes.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine
{

namespace
{
// Exit points computed from float lengths and fractions land a hair off the state's time.
constexpr float k_timeEpsilon = 1e-5f;
// Loops of a looping state whose events one update raises at most (a huge step on a tiny loop).
constexpr long k_maxLoopsPerUpdate = 1000;

// Needs at least one key, with keys sorted by time. Times outside the keys hold the first or last
// value, so nothing is extrapolated.
AnimValue Evaluate(const PropertyTrack& track, AnimValueKind kind, float t)
{
    const auto& keys = track.keys;
    if (t <= keys.front().time)
    {
        return keys.front().value;
    }
    if (t >= keys.back().time)
    {
        return keys.back().value;
    }
    // Finds the first key strictly later than t. The two early returns leave t strictly between
    // the first and last times, so both this key and the one before it exist.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Stepped tracks keep the earlier key's value until the next key is reached. The time
    // comparison also keeps the division below from dividing by zero.
    if (track.interpolation == Interpolation::Step || kind == AnimValueKind::Bool || b.time <= a.time)
    {
        return a.value;
    }
    // With keys 0 at 0 s and 10 at 2 s, t = 0.5 gives u = 0.25 and a value of 2.5.
    const float u = (t - a.time) / (b.time - a.time);
    AnimValue out;
    for (std::size_t i = 0; i < out.v.size(); ++i)
    {
        out.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * u;
    }
    return out;
}

// CurrentStateName returns a reference, so it needs a string that outlives the call when there is
// no state.
const std::string k_noState;
} // namespace

// Only binds the tables; m_state stays -1 until OnEnable finds m_resetOnEnable set and enters the
// default state.
Animator::Animator(std::shared_ptr<const AnimatorController> controller)
{
    if (controller)
    {
        controller->Validate();
    }
    m_controller = std::move(controller);
    Bind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller)
{
    // Validation comes before anything is stored, so a controller that makes it throw leaves the
    // current one playing.
    if (controller)
    {
        controller->Validate();
    }
    m_controller = std::move(controller);
    Bind();
    // The old state index means nothing in the new controller. An inactive animator stays at -1,
    // with the reset pending, until OnEnable.
    m_state = -1;
    m_resetOnEnable = true;
    if (m_controller && IsActiveAndEnabled())
    {
        ResetToDefault();
    }
}

void Animator::SetSpeed(float speed)
{
    // Written as a negated comparison so that NaN is refused along with negative numbers.
    if (!(speed >= 0.0f))
    {
        WarnOnce("speed", "SetSpeed needs 0 or more; keeping " + std::to_string(m_speed));
        return;
    }
    m_speed = speed;
}

// Builds tables parallel to the controller's transitions and parameters, so an index into one is
// valid in the other. Parameter values set earlier are lost.
void Animator::Bind()
{
    m_fromIndex.clear();
    m_toIndex.clear();
    m_parameters.clear();
    if (!m_controller)
    {
        return;
    }
    for (const auto& transition : m_controller->Transitions())
    {
        m_fromIndex.push_back(transition.from.empty() ? -1 : m_controller->StateIndex(transition.from));
        m_toIndex.push_back(m_controller->StateIndex(transition.to));
    }
    for (const auto& parameter : m_controller->Parameters())
    {
        // Triggers start unset whatever default the controller gives them.
        m_parameters.push_back(
            {parameter.type, parameter.type == AnimatorParameterType::Trigger ? 0 : parameter.defaultValue});
    }
}

// Needs a controller. Bind runs before Enter so that the default state starts with default
// parameters and fresh index tables.
void Animator::ResetToDefault()
{
    m_resetOnEnable = false;
    Bind();
    Enter(m_controller->StateIndex(m_controller->DefaultState()), 0.0f);
}

void Animator::Rebind()
{
    if (m_controller)
    {
        ResetToDefault();
    }
}

// Needs a valid state index. Enter raises no events itself: m_fresh records that those at the
// entry time are still due, and the next Step raises them.
void Animator::Enter(int state, float time)
{
    m_state = state;
    m_stateTime = time;
    m_fresh = true;
    ++m_serial;
    const auto& tracks = m_controller->States()[static_cast<std::size_t>(state)].tracks;
    // Both per-track tables are rebuilt before Sample, which indexes them by the new state's
    // tracks. Properties are looked up once here rather than on each sample; an unknown name
    // leaves a null that Sample skips.
    m_trackProperty.clear();
    for (const auto& track : tracks)
    {
        m_trackProperty.push_back(AnimationProperties::Find(track.property));
    }
    m_targets.assign(tracks.size(), Ref<GameObject>());
    // Writes the pose at once, so the object does not show the previous state's pose until the
    // next step.
    Sample();
}

void Animator::OnEnable()
{
    if (m_resetOnEnable && m_controller)
    {
        ResetToDefault();
    }
}

void Animator::OnDisable()
{
    // Leaving the hierarchy starts the animator over; switching the component off only holds it.
    if (!gameObject().ActiveInHierarchy())
    {
        // Only records the need; OnEnable does the reset, and nothing is written to the targets
        // here.
        m_resetOnEnable = true;
    }
}

void Animator::Update()
{
    const float dt =
        m_updateMode == AnimatorUpdateMode::Scaled ? time().DeltaTime() : time().UnscaledDeltaTime();
    if (dt <= 0.0f || m_speed <= 0.0f)
    {
        return; // a paused game holds scaled animators entirely
    }
    Advance(dt * m_speed);
}

// Spends `seconds` across as many states as it reaches. Example: at 0.9 s in a state of length 1
// with an unconditional exit at 1.0, advancing 0.3 steps 0.1 to the exit, enters the next state at
// 0 and steps the remaining 0.2 there.
void Animator::Advance(float seconds)
{
    if (!m_controller || m_state < 0)
    {
        return;
    }
    float remaining = std::max(0.0f, seconds);
    int transitions = 0;
    // One transition on parameters alone per update, at its start; exit-time transitions as the
    // time reaches them, so a big step may pass through several states.
    bool parametersOnly = true;
    for (;;)
    {
        // The flag is true for the first search only. A parameter-only transition that becomes
        // possible later in this update, through a hook or a new state, waits for the next one.
        const int t = FindTransition(parametersOnly);
        parametersOnly = false;
        if (t >= 0)
        {
            // States of zero length or transitions that keep holding could cycle here without
            // using up any time. The 17th transition found is not taken, and the rest of the
            // update is dropped.
            if (++transitions > k_maxTransitionsPerUpdate)
            {
                WarnOnce("loop",
                         "controller '" + m_controller->Name() + "' took more than " +
                             std::to_string(k_maxTransitionsPerUpdate) +
                             " transitions in one update; check for transitions that undo each other");
                return;
            }
            const auto& transition = m_controller->Transitions()[static_cast<std::size_t>(t)];
            // A state left through an exit time before its first step, such as one of zero length,
            // still gets its entry-time events through this empty step. A transition on parameters
            // alone skips them.
            if (transition.exitTime && m_fresh && !Step(0.0f))
            {
                return; // the state's first events ran before it ends
            }
            ConsumeTriggers(transition);
            // The remaining time is untouched, so it carries over to the new state. The loop then
            // searches again before stepping, as the new state may have an exit at time 0.
            Enter(m_toIndex[static_cast<std::size_t>(t)], 0.0f);
            continue;
        }
        // The nearest exit point ahead within this update: step exactly to it.
        const float length = m_controller->States()[static_cast<std::size_t>(m_state)].Length();
        float next = std::numeric_limits<float>::infinity();
        const auto& all = m_controller->Transitions();
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            const int from = m_fromIndex[i];
            // Conditions are tested here so that time is split only at exits that could be taken
            // now. They are tested again after the step, since a hook may change parameters on the
            // way.
            if (!all[i].exitTime || (from != m_state && from != -1) || !ConditionsHold(all[i]))
            {
                continue;
            }
            const float at = *all[i].exitTime * length;
            // Exit points already passed are left out, as the search above has dealt with them.
            // The tolerance catches an exit that rounding puts just past the end of the update.
            if (at > m_stateTime && at <= m_stateTime + remaining + k_timeEpsilon)
            {
                next = std::min(next, at);
            }
        }
        if (next == std::numeric_limits<float>::infinity())
        {
            Step(remaining);
            return;
        }
        // Step exactly to the exit point (events there included), even when it lies a rounding
        // error beyond this update.
        const float step = next - m_stateTime;
        if (!Step(step))
        {
            return;
        }
        // The step may exceed the remaining time by the tolerance, so the result is clamped to
        // keep time from running backwards.
        remaining = std::max(0.0f, remaining - step);
    }
}

// Returns an index into the controller's transitions, or -1 when none can be taken now.
int Animator::FindTransition(bool allowWithoutExitTime) const
{
    const auto& all = m_controller->Transitions();
    // Any-state transitions first, then the current state's, each in declaration order.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            const int from = m_fromIndex[i];
            // An any-state transition into the current state is passed over unless it allows that;
            // otherwise a condition that stays true would restart the state on every update.
            const bool candidate = pass == 0
                                       ? from == -1 && (m_toIndex[i] != m_state || all[i].canTransitionToSelf)
                                       : from == m_state;
            // An exit time counts as reached from that point on, not just at it. If the conditions
            // come true later, the transition is taken at the next search, whatever the flag says.
            const bool timely = all[i].exitTime ? ExitReached(all[i], m_stateTime) : allowWithoutExitTime;
            if (candidate && timely && ConditionsHold(all[i]))
            {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

// All conditions must hold, so a transition without any always passes. Bools and triggers are
// stored as 0 or 1, which lets every mode compare ints. Each condition must name a parameter of
// the controller, as the index is used unchecked.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const auto& condition : transition.conditions)
    {
        const int index = m_controller->ParameterIndex(condition.parameter);
        const int value = m_parameters[static_cast<std::size_t>(index)].value;
        bool holds = false;
        switch (condition.mode)
        {
        case ConditionMode::If:
            holds = value != 0;
            break;
        case ConditionMode::IfNot:
            holds = value == 0;
            break;
        case ConditionMode::Equals:
            holds = value == condition.value;
            break;
        case ConditionMode::NotEquals:
            holds = value != condition.value;
            break;
        case ConditionMode::Greater:
            holds = value > condition.value;
            break;
        case ConditionMode::Less:
            holds = value < condition.value;
            break;
        }
        if (!holds)
        {
            return false;
        }
    }
    return true;
}

// The exit time is a fraction of the state's length: 0.9 of a 2 s state is reached at 1.8 s. State
// time is not wrapped in looping states, so 2.5 means halfway through the third loop.
bool Animator::ExitReached(const AnimatorTransition& transition, float atTime) const
{
    const float length = m_controller->States()[static_cast<std::size_t>(m_state)].Length();
    return atTime + k_timeEpsilon >= *transition.exitTime * length;
}

// Clears just the triggers this transition tested. Others stay set until a transition that uses
// them is taken or they are reset.
void Animator::ConsumeTriggers(const AnimatorTransition& transition)
{
    for (const auto& condition : transition.conditions)
    {
        auto& parameter =
            m_parameters[static_cast<std::size_t>(m_controller->ParameterIndex(condition.parameter))];
        if (parameter.type == AnimatorParameterType::Trigger)
        {
            parameter.value = 0;
        }
    }
}

bool Animator::Step(float seconds)
{
    const float from = m_stateTime;
    m_stateTime = from + seconds;
    Sample();
    const bool includeFrom = m_fresh;
    // Cleared before the events run: a hook that calls Play enters a state and sets the flag
    // again, and clearing it afterwards would lose that state's first events.
    m_fresh = false;
    return RaiseEvents(from, m_stateTime, includeFrom);
}

void Animator::Sample()
{
    const AnimatorState& state = m_controller->States()[static_cast<std::size_t>(m_state)];
    const float length = state.Length();
    // Looping states wrap: 5 s in a 2 s state samples at 1 s, and an exact multiple of the length
    // samples at 0. Others hold the pose at their full length.
    const float t =
        state.loop && length > 0.0f ? std::fmod(m_stateTime, length) : std::min(m_stateTime, length);
    for (std::size_t i = 0; i < state.tracks.size(); ++i)
    {
        GameObject* target = Target(i);
        const AnimationProperty* property = m_trackProperty[i];
        // A missing target or unknown property skips this track alone; the others are still
        // written.
        if (!target || !property)
        {
            continue;
        }
        const PropertyTrack& track = state.tracks[i];
        if (!property->set(*target, Evaluate(track, property->kind, t)))
        {
            WarnOnce("set:" + state.name + ":" + std::to_string(i),
                     "state '" + state.name + "' animates '" + track.property + "' of '" + target->Name() +
                         "', which lacks the component that property needs");
        }
    }
}

// Resolves a track's path of child names, separated by slashes, starting from the animator's own
// object. An empty path means that object itself. Failures are not cached, so a child added later
// is picked up on a later sample.
GameObject* Animator::Target(std::size_t track)
{
    if (GameObject* cached = m_targets[track].Get())
    {
        return cached;
    }
    const PropertyTrack& definition = m_controller->States()[static_cast<std::size_t>(m_state)].tracks[track];
    Transform* at = &gameObject().transform();
    std::string_view rest = definition.path;
    while (at && !rest.empty())
    {
        const std::size_t slash = rest.find('/');
        const std::string name(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Empty parts from leading or doubled slashes are ignored, so "a//b" finds the same object
        // as "a/b".
        if (name.empty())
        {
            continue;
        }
        Transform* child = at->Find(name.c_str());
        if (!child)
        {
            WarnOnce("path:" + definition.path, "track path '" + definition.path + "' finds no child '" +
                                                    name + "' under '" + at->gameObject().Name() +
                                                    "'; check the names in the controller");
        }
        at = child;
    }
    if (!at)
    {
        return nullptr;
    }
    m_targets[track] = &at->gameObject();
    return &at->gameObject();
}

// Returns false when the caller must stop, because a hook jumped to another state or the animator
// can no longer run.
bool Animator::RaiseEvents(float from, float to, bool includeFrom)
{
    const AnimatorState& state = m_controller->States()[static_cast<std::size_t>(m_state)];
    if (state.events.empty())
    {
        return true;
    }
    auto inRange = [&](float at)
    {
        // The start is excluded and the end included, so an event on the border between two steps
        // fires once. includeFrom adds the start for the first step after entering a state.
        return (at > from || (includeFrom && at >= from)) && at <= to;
    };
    std::vector<std::pair<float, std::size_t>> due;
    const float length = state.Length();
    if (!state.loop || length <= 0.0f)
    {
        for (std::size_t e = 0; e < state.events.size(); ++e)
        {
            if (inRange(state.events[e].time))
            {
                due.emplace_back(state.events[e].time, e);
            }
        }
    }
    else
    {
        // Covers the loops the step touches. With length 1 and an event at 0.25, a step from 0.9
        // to 2.3 checks 0.25, 1.25 and 2.25 and raises the last two.
        const long first = static_cast<long>(std::floor(from / length));
        const long last = std::min(static_cast<long>(std::floor(to / length)), first + k_maxLoopsPerUpdate);
        for (long loop = first; loop <= last; ++loop)
        {
            for (std::size_t e = 0; e < state.events.size(); ++e)
            {
                const float at = static_cast<float>(loop) * length + state.events[e].time;
                // In a looping state, an event placed after the state's length is skipped rather
                // than raised during the following loop.
                if (state.events[e].time <= length && inRange(at))
                {
                    due.emplace_back(at, e);
                }
            }
        }
    }
    // Events are collected in declaration order, so they need sorting by time. The stable sort
    // keeps declaration order for events of one loop at the same time.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const std::uint64_t serial = m_serial;
    for (const auto& [at, e] : due)
    {
        if (!RaiseEvent(state.events[e]) || m_serial != serial)
        {
            return false;
        }
    }
    return true;
}

bool Animator::RaiseEvent(const AnimationEvent& event)
{
    // Works on copies, because a hook may register or unregister hooks and so change m_hooks
    // during the loop. A hook unregistered by an earlier one of the same event therefore still
    // runs this time.
    std::vector<Hook> matching;
    for (const auto& hook : m_hooks)
    {
        if (hook.name == event.hook && (hook.ownedByAnimator || hook.owner))
        {
            matching.push_back(hook);
        }
    }
    if (matching.empty())
    {
        WarnOnce("event:" + event.hook, "event '" + event.hook + "' of state '" + CurrentStateName() +
                                            "' has no hook; register one with RegisterEventHook(\"" +
                                            event.hook + "\", ...)");
        // A missing hook is not a reason to stop, so later events are still raised.
        return true;
    }
    const std::uint64_t serial = m_serial;
    for (const auto& hook : matching)
    {
        // The owner is looked up again just before the call, since an earlier hook may have
        // destroyed it.
        Behaviour* owner = hook.ownedByAnimator ? this : hook.owner.Get();
        if (!owner)
        {
            continue;
        }
        world().Invoke(*owner, event.hook.c_str(), hook.call);
        // The hook may have changed state, destroyed the animator or switched it off; in each case
        // the remaining hooks and events belong to a run that is over.
        if (m_serial != serial || !IsAlive() || !IsActiveAndEnabled())
        {
            return false;
        }
    }
    return true;
}

void Animator::RegisterEventHook(std::string name, std::function<void()> hook)
{
    m_hooks.push_back(Hook{std::move(name), Ref<Behaviour>(), true, std::move(hook)});
}

void Animator::RegisterEventHook(std::string name, Behaviour& owner, std::function<void()> hook)
{
    // Registering is also when entries of destroyed owners are cleared out, which keeps the list
    // from growing as owners come and go.
    std::erase_if(m_hooks, [](const Hook& h) { return !h.ownedByAnimator && !h.owner; });
    m_hooks.push_back(Hook{std::move(name), Ref<Behaviour>(&owner), false, std::move(hook)});
}

// Removes the owner's hooks under every name. Hooks registered without an owner stay, even when
// the animator itself is passed.
void Animator::UnregisterEventHooks(const Behaviour& owner)
{
    std::erase_if(m_hooks,
                  [&](const Hook& h) { return !h.ownedByAnimator && (!h.owner || h.owner.Get() == &owner); });
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    if (!m_controller)
    {
        WarnOnce("play", "Play() before a controller was set; call SetController first");
        return;
    }
    const int index = m_controller->StateIndex(state);
    if (index < 0)
    {
        WarnOnce("play:" + std::string(state), "Play(): controller '" + m_controller->Name() +
                                                   "' has no state '" + std::string(state) + "'");
        return;
    }
    // Starting up first gives the parameters their defaults and clears the pending reset, which
    // would otherwise replace the played state at the next OnEnable.
    if (m_state < 0 || m_resetOnEnable)
    {
        ResetToDefault();
    }
    // Negative times start at 0, while values above 1 are kept: 0.5 in a 2 s state enters at 1 s,
    // and 1.5 enters at 3 s.
    Enter(index,
          std::max(0.0f, normalizedTime) * m_controller->States()[static_cast<std::size_t>(index)].Length());
}

const std::string& Animator::CurrentStateName() const
{
    return m_controller && m_state >= 0 ? m_controller->States()[static_cast<std::size_t>(m_state)].name
                                        : k_noState;
}

// Passes 1 as time goes on, so 2.5 in a looping state means two full loops and a half. A state
// without length counts as finished.
float Animator::NormalizedTime() const
{
    if (!m_controller || m_state < 0)
    {
        return 0.0f;
    }
    const float length = m_controller->States()[static_cast<std::size_t>(m_state)].Length();
    return length > 0.0f ? m_stateTime / length : 1.0f;
}

Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                              const char* call)
{
    // The lookup lives in the const overload; casting const away is sound because this overload is
    // called on a non-const animator.
    return const_cast<ParameterValue*>(static_cast<const Animator*>(this)->Parameter(name, type, call));
}

const Animator::ParameterValue* Animator::Parameter(std::string_view name, AnimatorParameterType type,
                                                    const char* call) const
{
    if (!m_controller)
    {
        WarnOnce("nocontroller",
                 std::string(call) + " before a controller was set; call SetController first");
        return nullptr;
    }
    const int index = m_controller->ParameterIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= m_parameters.size())
    {
        std::string list;
        for (const auto& p : m_controller->Parameters())
        {
            list += (list.empty() ? "" : ", ") + p.name;
        }
        WarnOnce("param:" + std::string(name), std::string(call) + ": controller '" + m_controller->Name() +
                                                   "' has no parameter '" + std::string(name) +
                                                   "' (it has: " + (list.empty() ? "none" : list) + ")");
        return nullptr;
    }
    const ParameterValue& value = m_parameters[static_cast<std::size_t>(index)];
    // Bools, triggers and integers share the same int storage, so this check is what stops
    // SetInteger from putting 5 into a bool.
    if (value.type != type)
    {
        WarnOnce("type:" + std::string(name), std::string(call) + ": parameter '" + std::string(name) +
                                                  "' of controller '" + m_controller->Name() +
                                                  "' is of another type; use the call for its type");
        return nullptr;
    }
    return &value;
}

void Animator::SetTrigger(std::string_view name)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger"))
    {
        p->value = 1;
    }
}

void Animator::ResetTrigger(std::string_view name)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger"))
    {
        p->value = 0;
    }
}

// An unknown name or wrong type also reads as false, after a warning.
bool Animator::IsTriggerSet(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return p && p->value != 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Bool, "SetBool"))
    {
        p->value = value ? 1 : 0;
    }
}

bool Animator::GetBool(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->value != 0;
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (ParameterValue* p = Parameter(name, AnimatorParameterType::Int, "SetInteger"))
    {
        p->value = value;
    }
}

int Animator::GetInteger(std::string_view name) const
{
    const ParameterValue* p = Parameter(name, AnimatorParameterType::Int, "GetInteger");
    return p ? p->value : 0;
}

// Keys are remembered for the animator's lifetime, even across a change of controller. This keeps
// problems met on every sample from flooding the log. The list is mutable so that const getters
// can warn too.
void Animator::WarnOnce(const std::string& key, const std::string& message) const
{
    if (std::find(m_warned.begin(), m_warned.end(), key) != m_warned.end())
    {
        return;
    }
    m_warned.push_back(key);
    Logger::Default().Write(LogSeverity::Warning, "Anim",
                            "Animator on '" + gameObject().Name() + "': " + message);
}

} // namespace engine
