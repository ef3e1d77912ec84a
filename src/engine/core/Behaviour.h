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
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    bool m_enableRaised = false; ///< OnEnable was raised and OnDisable not yet
    bool m_dead = false;
};

} // namespace engine
