#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Which clock an animator follows.
enum class AnimatorUpdateMode
{
    /// Game time: slowed by the time scale and held entirely (no time, transitions or events)
    /// while it is 0.
    Scaled,
    /// Real time: for panels that animate while the game is paused.
    Unscaled,
};

/// Plays an AnimatorController on its object: samples the current state's tracks onto the
/// target objects, raises its events through the registered hooks and follows transitions.
/// Per update at most one transition on parameters alone (at the update's start); transitions
/// with an exit time are taken where the time reaches them, the rest of the step carried on.
/// Runs in Update after ordinary behaviours (ExecutionOrder k_executionOrder), so triggers set
/// in a behaviour's Update act in the same frame. A disabled animator holds its state; one whose
/// object is deactivated starts over from the default state (parameters reset) when it comes
/// back (parameters set meanwhile are dropped). Main thread only.
class Animator : public Behaviour
{
public:
    static constexpr int k_executionOrder = 1000;
    /// Transitions taken within one update at most; more means the controller loops on itself.
    static constexpr int k_maxTransitionsPerUpdate = 16;

    Animator() = default;
    /// Validates `controller` (AnimatorControllerError when it is wrong).
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    int ExecutionOrder() const override { return k_executionOrder; }

    /// Validates and takes `controller`, then starts its default state with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return m_controller.get(); }

    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    /// Multiplies the clock; 1 is normal, 0 holds.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);

    /// Parameters. An unknown name, or a call of the wrong type, logs once and is ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    /// Jumps to `state` now at `normalizedTime` (0 = its start); its tracks are written at once.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// Back to the default state with default parameters.
    void Rebind();

    /// The current state's name; empty without a controller.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    /// Seconds since the current state started (keeps growing in looping and finished states).
    float StateTime() const { return m_stateTime; }
    /// StateTime over the state's length.
    float NormalizedTime() const;

    /// Runs `hook` when an event named `name` fires, as a hook of this animator.
    void RegisterEventHook(std::string name, std::function<void()> hook);
    /// Runs `hook` as the hook `name` of `owner` (exceptions are logged with the owner's type and
    /// object); dropped once the owner is destroyed.
    void RegisterEventHook(std::string name, Behaviour& owner, std::function<void()> hook);
    void UnregisterEventHooks(const Behaviour& owner);

    /// Advances by `seconds` as one update would; Update calls it with the frame's time.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Hook
    {
        std::string name;
        Ref<Behaviour> owner;
        bool ownedByAnimator = false;
        std::function<void()> call;
    };
    struct ParameterValue
    {
        AnimatorParameterType type;
        int value;
    };

    /// Index tables and default parameters for the controller.
    void Bind();
    void ResetToDefault();
    void Enter(int state, float time);
    int FindTransition(bool allowWithoutExitTime) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    bool ExitReached(const AnimatorTransition& transition, float atTime) const;
    void ConsumeTriggers(const AnimatorTransition& transition);
    /// Moves the state's time on by `seconds`, writes the tracks and raises the events passed.
    /// False when a hook changed the animator (stop this update).
    bool Step(float seconds);
    void Sample();
    bool RaiseEvents(float from, float to, bool includeFrom);
    bool RaiseEvent(const AnimationEvent& event);
    GameObject* Target(std::size_t track);
    ParameterValue* Parameter(std::string_view name, AnimatorParameterType type, const char* call);
    const ParameterValue* Parameter(std::string_view name, AnimatorParameterType type,
                                    const char* call) const;
    void WarnOnce(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<int> m_fromIndex; ///< per transition: source state, -1 for any state
    std::vector<int> m_toIndex;
    std::vector<const AnimationProperty*> m_trackProperty; ///< per track of the current state
    std::vector<Ref<GameObject>> m_targets;                ///< per track of the current state
    std::vector<ParameterValue> m_parameters;
    std::vector<Hook> m_hooks;
    int m_state = -1;
    float m_stateTime = 0.0f;
    bool m_fresh = false;       ///< events at the entry time are still due
    std::uint64_t m_serial = 0; ///< bumped by every jump; a hook that jumps ends the update
    bool m_resetOnEnable = true;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Scaled;
    float m_speed = 1.0f;
    mutable std::vector<std::string> m_warned;
};

} // namespace engine
