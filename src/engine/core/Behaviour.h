#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine
{

class Time;
class Collider2D;

/// Base of every scripted component. The World calls the hooks below in this order:
/// Awake (once, when first active), OnEnable, Start (once, before the first fixed step or frame
/// call that it sees), FixedUpdate (per fixed step), Update (per frame), LateUpdate (after the
/// frame's Update calls), OnDisable, OnDestroy. Behaviours with a lower ExecutionOrder() are
/// called first in every pass; equal orders keep their creation order. An exception escaping a
/// hook is logged at error level and the frame goes on.
class Behaviour : public Component
{
public:
    bool Enabled() const { return m_enabled; }
    /// Enables or disables per-frame calls; raises OnEnable or OnDisable when that changes.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Lower runs first. Constant per type.
    virtual int ExecutionOrder() const { return 0; }
    /// ExecutionOrder() as read when the behaviour was attached.
    int ExecutionOrderKey() const { return m_order; }
    std::uint64_t CreationSequence() const { return m_sequence; }

    /// Starts a routine owned by this behaviour; its first step runs before this returns. The
    /// routine stops when the object is deactivated or destroyed. Returns the routine for StopCoroutine.
    Routine StartCoroutine(Routine routine);
    void StopCoroutine(const Routine& routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of the three repeated hooks only note that the type does not use them,
    // so the World stops calling them. Overrides must not call these base versions.
    virtual void FixedUpdate() { m_blocked |= k_skipFixedUpdate; }
    virtual void Update() { m_blocked |= k_skipUpdate; }
    virtual void LateUpdate() { m_blocked |= k_skipLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    /// Trigger contacts, delivered after the physics step to the behaviours of both objects.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

protected:
    const Time& time() const;

private:
    friend class World;
    std::uint64_t m_sequence = 0;
    int m_order = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;  ///< in the World's start queue
    bool m_enableRaised = false; ///< OnEnable was raised and OnDisable not yet
    bool m_dead = false;
    // Why the World's per-frame walks pass this behaviour by: one test per behaviour and pass.
    static constexpr unsigned k_skipFixedUpdate = 1u << 0;
    static constexpr unsigned k_skipUpdate = 1u << 1;
    static constexpr unsigned k_skipLateUpdate = 1u << 2;
    static constexpr unsigned k_blockDead = 1u << 3;
    static constexpr unsigned k_blockNotStarted = 1u << 4;
    static constexpr unsigned k_blockDisabled = 1u << 5;
    static constexpr unsigned k_blockInactive = 1u << 6;
    static constexpr unsigned k_blockAny =
        k_blockDead | k_blockNotStarted | k_blockDisabled | k_blockInactive;
    unsigned m_blocked = k_blockNotStarted;
    void SetBlocked(unsigned bit, bool on) { m_blocked = on ? (m_blocked | bit) : (m_blocked & ~bit); }
};

} // namespace engine
