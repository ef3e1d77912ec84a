/*
 * Builds, measures and checks the definition that an animator plays. The Add... calls append to
 * the controller's deques without checking anything, and the lookups scan those deques by name.
 * Transitions and conditions refer to states and parameters by name, so a transition may be added
 * before the states it mentions. Validate later walks the finished definition and throws on the
 * first broken rule. LoadFile only gets the text of a file and hands it to FromJson, which ends by
 * validating.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{
// Builds one step of a field path: "states" and 1 give `states[1]`. Validate joins such steps with
// dots to point at the faulty entry.
std::string Indexed(const char* list, std::size_t i)
{
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Separates the modes that test a flag from those that compare an integer. Validate negates the
// result for integer parameters, so a new mode counts as an integer mode unless it is listed here.
bool IsBoolMode(ConditionMode mode)
{
    return mode == ConditionMode::If || mode == ConditionMode::IfNot;
}
} // namespace

// The base class is initialised before m_field, so the message has read `field` by the time it is
// moved. An empty field drops its part of the message, for problems that concern the whole file.
AnimatorControllerError::AnimatorControllerError(const std::string& controller, std::string field,
                                                 const std::string& problem)
    : std::runtime_error("animator controller '" + controller + "': " + (field.empty() ? "" : field + ": ") +
                         problem),
      m_field(std::move(field))
{
}

// An explicit length wins, even over later keys or events. Otherwise the latest time counts: last
// keys at 0.5 and 0.8 with an event at 1.0 give 1.0, and a state with neither gives 0.
float AnimatorState::Length() const
{
    if (length)
    {
        return *length;
    }
    float end = 0.0f;
    for (const auto& track : tracks)
    {
        if (!track.keys.empty())
        {
            // Looking at the last key alone relies on ascending key times, which Validate
            // enforces.
            end = std::max(end, track.keys.back().time);
        }
    }
    for (const auto& event : events)
    {
        // Events have no ordering rule, so every one is compared.
        end = std::max(end, event.time);
    }
    return end;
}

AnimatorController::AnimatorController(std::string name) : m_name(std::move(name)) {}

AnimatorParameter& AnimatorController::AddTrigger(std::string name)
{
    return m_parameters.emplace_back(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger, 0});
}

AnimatorParameter& AnimatorController::AddBool(std::string name, bool defaultValue)
{
    return m_parameters.emplace_back(
        AnimatorParameter{std::move(name), AnimatorParameterType::Bool, defaultValue ? 1 : 0});
}

AnimatorParameter& AnimatorController::AddInt(std::string name, int defaultValue)
{
    return m_parameters.emplace_back(
        AnimatorParameter{std::move(name), AnimatorParameterType::Int, defaultValue});
}

AnimatorState& AnimatorController::AddState(std::string name)
{
    AnimatorState state;
    state.name = std::move(name);
    return m_states.emplace_back(std::move(state));
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to)
{
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    return m_transitions.emplace_back(std::move(transition));
}

std::string AnimatorController::DefaultState() const
{
    if (!m_defaultState.empty())
    {
        return m_defaultState;
    }
    return m_states.empty() ? std::string() : m_states.front().name;
}

// Scans in the order of adding and returns the first match; Validate relies on this to detect
// duplicates.
int AnimatorController::StateIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_states.size(); ++i)
    {
        if (m_states[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
    {
        if (m_parameters[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Checks parameters, then states, the default state and finally transitions, so later checks can
// build on earlier ones. It changes nothing and stops at the first problem.
void AnimatorController::Validate() const
{
    // Always throws, so the code after a failed check may assume that the check held.
    auto fail = [&](const std::string& field, const std::string& problem)
    {
        throw AnimatorControllerError(m_name, field, problem);
    };

    for (std::size_t i = 0; i < m_parameters.size(); ++i)
    {
        const std::string field = Indexed("parameters", i);
        if (m_parameters[i].name.empty())
        {
            fail(field + ".name", "a parameter needs a name");
        }
        // The lookup finds the first holder of a name, so a later duplicate gets a different
        // index: with "a", "b", "a", entry 2 finds 0 and fails.
        if (ParameterIndex(m_parameters[i].name) != static_cast<int>(i))
        {
            fail(field + ".name", "parameter '" + m_parameters[i].name + "' is declared twice");
        }
    }
    if (m_states.empty())
    {
        fail("states", "a controller needs at least one state");
    }
    for (std::size_t s = 0; s < m_states.size(); ++s)
    {
        const AnimatorState& state = m_states[s];
        const std::string field = Indexed("states", s);
        // "*" is reserved because FromJson turns it into the any-state source of a transition.
        if (state.name.empty() || state.name == "*")
        {
            fail(field + ".name", "a state needs a name other than \"*\"");
        }
        if (StateIndex(state.name) != static_cast<int>(s))
        {
            fail(field + ".name", "state '" + state.name + "' is declared twice");
        }
        // Written as a negated comparison so that NaN fails too, since comparing NaN with anything
        // gives false.
        if (state.length && !(*state.length >= 0.0f))
        {
            fail(field + ".length", "must be 0 or more seconds");
        }
        for (std::size_t t = 0; t < state.tracks.size(); ++t)
        {
            const PropertyTrack& track = state.tracks[t];
            const std::string trackField = field + "." + Indexed("tracks", t);
            if (!AnimationProperties::Find(track.property))
            {
                fail(trackField + ".property", "unknown property '" + track.property +
                                                   "'; registered: " + AnimationProperties::NameList());
            }
            if (track.keys.empty())
            {
                fail(trackField + ".keys", "a track needs at least one key");
            }
            for (std::size_t k = 0; k < track.keys.size(); ++k)
            {
                const float time = track.keys[k].time;
                if (!(time >= 0.0f) || !std::isfinite(time))
                {
                    fail(trackField + "." + Indexed("keys", k) + ".time", "must be 0 or more seconds");
                }
                // Equal times are allowed: 0, 0.5, 0.5 passes, while 0.5, 0.4 fails at the second
                // key.
                if (k > 0 && time < track.keys[k - 1].time)
                {
                    fail(trackField + "." + Indexed("keys", k) + ".time", "keys must be in time order");
                }
            }
        }
        for (std::size_t e = 0; e < state.events.size(); ++e)
        {
            const std::string eventField = field + "." + Indexed("events", e);
            if (!(state.events[e].time >= 0.0f) || !std::isfinite(state.events[e].time))
            {
                fail(eventField + ".time", "must be 0 or more seconds");
            }
            if (state.events[e].hook.empty())
            {
                fail(eventField + ".hook", "an event needs the name of a hook");
            }
        }
    }
    // The first state's name has already been checked, so this can only fail for a name given to
    // SetDefaultState.
    if (StateIndex(DefaultState()) < 0)
    {
        fail("defaultState", "no state named '" + DefaultState() + "'");
    }
    for (std::size_t i = 0; i < m_transitions.size(); ++i)
    {
        const AnimatorTransition& transition = m_transitions[i];
        const std::string field = Indexed("transitions", i);
        // An empty source means any state and needs no lookup; the target must always exist.
        if (!transition.from.empty() && StateIndex(transition.from) < 0)
        {
            fail(field + ".from", "no state named '" + transition.from + "'");
        }
        if (StateIndex(transition.to) < 0)
        {
            fail(field + ".to", "no state named '" + transition.to + "'");
        }
        // With neither a condition nor an exit time, nothing would say when the transition should
        // happen.
        if (transition.conditions.empty() && !transition.exitTime)
        {
            fail(field, "a transition needs a condition or an exit time");
        }
        if (transition.exitTime && !(*transition.exitTime >= 0.0f))
        {
            fail(field + ".exitTime", "must be 0 or more (a fraction of the state's length)");
        }
        for (std::size_t c = 0; c < transition.conditions.size(); ++c)
        {
            const TransitionCondition& condition = transition.conditions[c];
            const std::string conditionField = field + "." + Indexed("conditions", c);
            const int p = ParameterIndex(condition.parameter);
            if (p < 0)
            {
                fail(conditionField + ".parameter", "no parameter named '" + condition.parameter + "'");
            }
            const AnimatorParameterType type = m_parameters[static_cast<std::size_t>(p)].type;
            // Integers take the comparing modes and bools take If or IfNot. A trigger takes If
            // alone, so a condition cannot wait for a trigger to be unset.
            const bool fits = type == AnimatorParameterType::Int    ? !IsBoolMode(condition.mode)
                              : type == AnimatorParameterType::Bool ? IsBoolMode(condition.mode)
                                                                    : condition.mode == ConditionMode::If;
            if (!fits)
            {
                fail(conditionField + ".mode",
                     "this mode does not apply to parameter '" + condition.parameter +
                         "' (triggers take \"if\", bools \"if\"/\"ifNot\", integers "
                         "\"equals\"/\"notEquals\"/\"greater\"/\"less\")");
            }
        }
    }
}

AnimatorController AnimatorController::LoadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw AnimatorControllerError(file.string(), "", "cannot open the file");
    }
    // Copies the whole stream at once. The file name without its extension becomes the fallback
    // name, so `goal_banner.json` gives "goal_banner".
    std::ostringstream text;
    text << in.rdbuf();
    return FromJson(text.str(), file.stem().string());
}

} // namespace engine
