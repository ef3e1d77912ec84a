#pragma once

#include "base/Event.h"
#include "framework/runtime/ITicker.h"
#include "framework/runtime/TickInterfaces.h"

namespace framework
{

/// A pausable game clock with a dispatcher of per-frame calls. Main thread only, except that the
/// Paused and UnPaused events may be subscribed to from any thread.
class IFrameTicker : public virtual ITicker
{
public:
    /// Raised on every write of Pause(true), on the thread that writes it.
    virtual Event<>& Paused() = 0;
    /// Raised on every write of Pause(false) and by Reset().
    virtual Event<>& UnPaused() = 0;
    /// The engine's scaled frame time in seconds; ignores the pause state.
    virtual float DeltaTime() const = 0;
    /// Seconds on the physics-step clock; stands still while paused.
    virtual float FixedTime() const = 0;
    /// The engine's physics step length in seconds; ignores the pause state.
    virtual float FixedDeltaTime() const = 0;
    virtual bool Pause() const = 0;
    /// Stores the state and raises Paused or UnPaused, also when the value does not change.
    virtual void SetPause(bool pause) = 0;
    /// Unpauses (raising UnPaused) and restarts Time() on the engine's scaled time; the physics-step
    /// clock keeps its offset.
    virtual void Reset() = 0;
    /// Adds `object` to the call list of every tick interface it implements; null is ignored. Not
    /// owned: unregister it before it dies. Registering twice means two calls per tick.
    virtual void Register(ITickable* object) = 0;
    /// Removes the first registration of `object` from each of its lists; null is ignored.
    virtual void Unregister(ITickable* object) = 0;
    /// Empties every call list.
    virtual void ClearRegisteredObjects() = 0;
};

} // namespace framework
