#pragma once

#include "base/Event.h"
#include "engine/core/Behaviour.h"
#include "framework/runtime/TickInterfaces.h"

#include <vector>

namespace framework
{

/// The dispatcher behind the frame tickers of one kind: keeps the ticker's pausable clocks and calls
/// the registered objects from the engine's frame, physics-step, after-update, suspension, focus
/// and destruction hooks. One per ticker kind, on a root object that survives scene loads; made by
/// Ticker, not by hand. Main thread only (the events may be subscribed to from any thread).
class TickerProceeder : public engine::Behaviour
{
public:
    /// Runs before ordinary behaviours, so that their Update reads this frame's Time().
    static constexpr int k_executionOrder = -1000;

    int ExecutionOrder() const override { return k_executionOrder; }

    /// Seconds of engine scaled time since start, less the frame time spent paused.
    float Time() const { return m_Time; }
    /// Seconds of engine physics time, less the step time spent paused.
    float FixedTime() const { return m_FixedTime; }
    bool Pause() const { return m_Paused; }
    /// Stores `pause`, then raises Paused (true) or UnPaused (false), also when nothing changed.
    void SetPause(bool pause);
    /// Unpauses, raises UnPaused, and zeroes Time() and the frame time spent paused. The physics
    /// clock and its paused span are kept.
    void Reset();

    Event<>& Paused() { return m_PausedEvent; }
    Event<>& UnPaused() { return m_UnPausedEvent; }

    /// Appends `object` to the list of each tick interface it implements (no duplicate check). Not
    /// owned; the caller unregisters it before it dies. Null is ignored.
    void Register(ITickable* object);
    /// Removes the first occurrence of `object` from each list of an interface it implements.
    void Unregister(ITickable* object);
    void ClearRegisteredObjects();

    /// The debug-overlay pass: DrawGizmosTick() on each registered IDrawGizmosTick unless paused.
    /// The engine has no such pass; a debug overlay may call this once per frame.
    void DrawGizmos();

    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    /// Calls `call` on each entry by position, re-reading the count after every call, so that
    /// objects registered during the pass are called in it too.
    template <class T, class F> static void Dispatch(const std::vector<T*>& list, F&& call);

    bool m_Paused = false;
    float m_Delta = 0.0f;
    float m_FixedDelta = 0.0f;
    std::vector<IUpdateTick*> m_UpdateInfoDict;
    std::vector<IFixedUpdateTick*> m_FixedUpdateInfoDict;
    std::vector<ILateUpdateTick*> m_LateUpdateInfoDict;
    std::vector<IDrawGizmosTick*> m_DrawGizmosInfoDict;
    std::vector<IApplicationPause*> m_ApplicationPauseDict;
    std::vector<IApplicationFocus*> m_ApplicationFocusDict;
    std::vector<IDestroy*> m_DestroyDict;
    Event<> m_PausedEvent;
    Event<> m_UnPausedEvent;
    float m_Time = 0.0f;
    float m_FixedTime = 0.0f;
};

} // namespace framework
