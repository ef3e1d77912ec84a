/*
 * Turns the engine's callbacks into calls on registered objects and keeps two clocks that leave
 * out paused time. Register sorts an object into one list per interface it implements, and each
 * hook walks its own list through Dispatch. While paused, Update and FixedUpdate only add up the
 * time that passes; when running, they subtract that sum from the engine clock before calling the
 * objects. The suspension, focus and destruction passes ignore the pause flag.
 */
#include "framework/runtime/TickerProceeder.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace framework
{

namespace
{
template <class T> void AppendIfImplemented(std::vector<T*>& list, ITickable* object)
{
    // ITickable is a virtual base, so static_cast cannot go down from it to T; dynamic_cast can,
    // and gives null when the interface is not implemented.
    if (T* tick = dynamic_cast<T*>(object))
    {
        list.push_back(tick);
    }
}

template <class T> void RemoveFirstIfImplemented(std::vector<T*>& list, ITickable* object)
{
    T* tick = dynamic_cast<T*>(object);
    if (!tick)
    {
        return;
    }
    // One entry goes per call: an object registered twice must be unregistered twice to leave the
    // list.
    if (auto it = std::find(list.begin(), list.end(), tick); it != list.end())
    {
        list.erase(it);
    }
}

template <class T> void PurgeNulls(std::vector<T*>& list)
{
    std::erase(list, nullptr);
}
} // namespace

template <class T, class F> void TickerProceeder::Dispatch(const std::vector<T*>& list, F&& call)
{
    // An index, not iterators, because a callback that registers an object can make the vector
    // reallocate. A callback that clears the list ends the pass, as size() is then 0.
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (T* tick = list[i])
        {
            call(*tick);
        }
    }
}

void TickerProceeder::SetPause(bool pause)
{
    // Stored before the event goes out, so a handler that asks Pause() gets the new state.
    m_Paused = pause;
    if (pause)
    {
        m_PausedEvent.Raise();
    }
    else
    {
        m_UnPausedEvent.Raise();
    }
}

void TickerProceeder::Reset()
{
    m_Paused = false;
    // Raised before the clock is zeroed: handlers still read the old Time() but already see
    // Pause() as false.
    m_UnPausedEvent.Raise();
    m_Time = 0.0f;
    m_Delta = 0.0f;
}

void TickerProceeder::Register(ITickable* object)
{
    if (!object)
    {
        return;
    }
    AppendIfImplemented(m_UpdateInfoDict, object);
    AppendIfImplemented(m_FixedUpdateInfoDict, object);
    AppendIfImplemented(m_LateUpdateInfoDict, object);
    AppendIfImplemented(m_DrawGizmosInfoDict, object);
    AppendIfImplemented(m_ApplicationPauseDict, object);
    AppendIfImplemented(m_ApplicationFocusDict, object);
    AppendIfImplemented(m_DestroyDict, object);
    PurgeNulls(m_UpdateInfoDict);
    PurgeNulls(m_FixedUpdateInfoDict);
    PurgeNulls(m_LateUpdateInfoDict);
    PurgeNulls(m_DrawGizmosInfoDict);
    PurgeNulls(m_ApplicationPauseDict);
    PurgeNulls(m_ApplicationFocusDict);
    PurgeNulls(m_DestroyDict);
}

void TickerProceeder::Unregister(ITickable* object)
{
    if (!object)
    {
        return;
    }
    RemoveFirstIfImplemented(m_UpdateInfoDict, object);
    RemoveFirstIfImplemented(m_FixedUpdateInfoDict, object);
    RemoveFirstIfImplemented(m_LateUpdateInfoDict, object);
    RemoveFirstIfImplemented(m_DrawGizmosInfoDict, object);
    RemoveFirstIfImplemented(m_ApplicationPauseDict, object);
    RemoveFirstIfImplemented(m_ApplicationFocusDict, object);
    RemoveFirstIfImplemented(m_DestroyDict, object);
}

void TickerProceeder::ClearRegisteredObjects()
{
    m_UpdateInfoDict.clear();
    m_FixedUpdateInfoDict.clear();
    m_LateUpdateInfoDict.clear();
    m_DrawGizmosInfoDict.clear();
    m_ApplicationPauseDict.clear();
    m_ApplicationFocusDict.clear();
    m_DestroyDict.clear();
}

void TickerProceeder::DrawGizmos()
{
    if (m_Paused || m_DrawGizmosInfoDict.empty())
    {
        return;
    }
    Dispatch(m_DrawGizmosInfoDict, [](IDrawGizmosTick& tick) { tick.DrawGizmosTick(); });
}

void TickerProceeder::FixedUpdate()
{
    const engine::Time& clock = world().time();
    if (m_Paused)
    {
        // Paused steps are summed apart from paused frames, because the physics clock and the
        // frame clock advance separately.
        m_FixedDelta += clock.FixedDeltaTime();
        return;
    }
    m_FixedTime = clock.FixedTime() - m_FixedDelta;
    Dispatch(m_FixedUpdateInfoDict, [](IFixedUpdateTick& tick) { tick.FixedUpdateTick(); });
}

void TickerProceeder::Update()
{
    const engine::Time& clock = world().time();
    if (m_Paused)
    {
        m_Delta += clock.DeltaTime();
        return;
    }
    // With the last running frame at 10.0 s and then 3.0 s of paused frames, a frame at 13.5 s
    // gives 10.5. Set before the dispatch so that callbacks read this frame's time.
    m_Time = clock.TimeSinceStart() - m_Delta;
    Dispatch(m_UpdateInfoDict, [](IUpdateTick& tick) { tick.UpdateTick(); });
}

void TickerProceeder::LateUpdate()
{
    if (m_Paused)
    {
        return;
    }
    Dispatch(m_LateUpdateInfoDict, [](ILateUpdateTick& tick) { tick.LateUpdateTick(); });
}

void TickerProceeder::OnApplicationPause(bool paused)
{
    Dispatch(m_ApplicationPauseDict, [paused](IApplicationPause& tick) { tick.OnApplicationPause(paused); });
}

void TickerProceeder::OnApplicationFocus(bool focused)
{
    Dispatch(m_ApplicationFocusDict,
             [focused](IApplicationFocus& tick) { tick.OnApplicationFocus(focused); });
}

void TickerProceeder::OnDestroy()
{
    Dispatch(m_DestroyDict, [](IDestroy& tick) { tick.OnDestroy(); });
}

} // namespace framework
