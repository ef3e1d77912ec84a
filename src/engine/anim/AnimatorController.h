#pragma once

#include "engine/anim/AnimationProperties.h"

#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A controller that does not make sense: the message names the controller, the field (as a
/// path such as `states[1].tracks[0].keys[2].time`) and the problem.
class AnimatorControllerError : public std::runtime_error
{
public:
    AnimatorControllerError(const std::string& controller, std::string field, const std::string& problem);
    const std::string& Field() const { return m_field; }

private:
    std::string m_field;
};

enum class AnimatorParameterType
{
    Trigger, ///< set until a transition consumes it (or ResetTrigger)
    Bool,
    Int,
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    int defaultValue = 0; ///< bools: 0 or 1
};

enum class Interpolation
{
    Linear,
    Step, ///< holds each key's value until the next key
};

struct Keyframe
{
    float time = 0.0f; ///< seconds from the state's start
    AnimValue value;
};

/// Animates one property of one object over a state's time.
struct PropertyTrack
{
    /// Child path from the animator's object, names joined by '/'; empty for the object itself.
    std::string path;
    /// A name registered with AnimationProperties.
    std::string property;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys; ///< ascending times
};

/// Calls the hooks registered under `hook` when the state's time passes `time`.
struct AnimationEvent
{
    float time = 0.0f; ///< seconds from the state's start
    std::string hook;
};

struct AnimatorState
{
    std::string name;
    /// Repeat the tracks and events; otherwise hold the last keys (clamp).
    bool loop = false;
    /// Seconds; empty: the last key or event time.
    std::optional<float> length;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;

    /// Seconds, as given or worked out from the keys and events.
    float Length() const;
};

enum class ConditionMode
{
    If,    ///< trigger set, or bool true
    IfNot, ///< bool false
    Equals,
    NotEquals,
    Greater,
    Less,
};

struct TransitionCondition
{
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    int value = 0; ///< for the integer modes
};

/// Moves from `from` (empty: from any state) to `to` when all conditions hold and, with an exit
/// time, once that fraction of the state's length has played (1 = its end). Instant: the
/// target state starts at its time 0.
struct AnimatorTransition
{
    std::string from;
    std::string to;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exitTime;
    /// For any-state transitions: may restart the state it is already in.
    bool canTransitionToSelf = false;
};

/// The definition an Animator plays: parameters, states and transitions. Built in code (Add...
/// then Validate) or read from JSON (FromJson, LoadFile); shared between animators as
/// std::shared_ptr<const AnimatorController>.
///
/// JSON format (unknown fields are errors, so typos are caught):
/// ```
/// {
///   "name": "goal_banner",                       optional; else the file name
///   "parameters": [ {"name": "call", "type": "trigger"},
///                   {"name": "shown", "type": "bool", "default": false},
///                   {"name": "stage", "type": "int", "default": 0} ],
///   "defaultState": "idle",                      optional; else the first state
///   "states": [ { "name": "show",
///                 "loop": false,                  optional (false: clamp)
///                 "length": 1.0,                  optional, seconds
///                 "tracks": [ { "path": "banner/text",   optional, child path
///                               "property": "scale",
///                               "interpolation": "linear",   or "step"; optional
///                               "keys": [ {"time": 0, "value": [0, 0]},
///                                         {"time": 0.5, "value": [1, 1]} ] } ],
///                 "events": [ {"time": 1.0, "hook": "DisableAnimator"} ] } ],
///   "transitions": [ { "from": "idle",            "*" (or omitted) for any state
///                      "to": "show",
///                      "conditions": [ {"parameter": "call"},
///                                      {"parameter": "shown", "value": true},
///                                      {"parameter": "stage", "mode": "greater", "value": 2} ],
///                      "exitTime": 1.0,           optional, fraction of the state's length
///                      "canTransitionToSelf": false } ]
/// }
/// ```
/// Values are a number or boolean for one-component properties, else an array of 2 (vec2) or
/// 4 (colour, r g b a in 0..1) numbers. Condition modes: "if", "ifNot" (bools; a bool's
/// "value" picks one), "equals" (integers' default), "notEquals", "greater", "less".
class AnimatorController
{
public:
    explicit AnimatorController(std::string name = "controller");

    /// Parses `json`; throws AnimatorControllerError naming the field at fault.
    static AnimatorController FromJson(std::string_view json, std::string name);
    /// Reads and parses a file; the controller is named after the file when the JSON has no name.
    static AnimatorController LoadFile(const std::filesystem::path& file);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The Add... calls return references that stay valid while the controller lives.
    AnimatorParameter& AddTrigger(std::string name);
    AnimatorParameter& AddBool(std::string name, bool defaultValue = false);
    AnimatorParameter& AddInt(std::string name, int defaultValue = 0);
    /// The first state added is the default state unless SetDefaultState says otherwise.
    AnimatorState& AddState(std::string name);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to) { return AddTransition({}, std::move(to)); }
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }

    /// Checks names, references, property kinds and key order; throws AnimatorControllerError.
    /// Animators validate the controllers they are given.
    void Validate() const;

    const std::deque<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::deque<AnimatorState>& States() const { return m_states; }
    const std::deque<AnimatorTransition>& Transitions() const { return m_transitions; }
    /// The default state's name (the first state's when not set).
    std::string DefaultState() const;
    /// Index into States(), or -1.
    int StateIndex(std::string_view name) const;
    /// Index into Parameters(), or -1.
    int ParameterIndex(std::string_view name) const;

private:
    std::string m_name;
    // Deques: the references Add... returns stay valid as more are added.
    std::deque<AnimatorParameter> m_parameters;
    std::deque<AnimatorState> m_states;
    std::deque<AnimatorTransition> m_transitions;
    std::string m_defaultState;
};

} // namespace engine
