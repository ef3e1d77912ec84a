#pragma once

namespace framework
{

/// Common base of the tick interfaces, so that a ticker can take any object and find out which of
/// them it implements. Every tick interface derives from it virtually: an object implementing
/// several holds one ITickable.
class ITickable
{
public:
    virtual ~ITickable() = default;
};

/// Called once per unpaused frame of the ticker it is registered with.
class IUpdateTick : public virtual ITickable
{
public:
    virtual void UpdateTick() = 0;
};

/// Called once per unpaused physics step.
class IFixedUpdateTick : public virtual ITickable
{
public:
    virtual void FixedUpdateTick() = 0;
};

/// Called after the frame's update pass, while unpaused.
class ILateUpdateTick : public virtual ITickable
{
public:
    virtual void LateUpdateTick() = 0;
};

/// Called in the debug-overlay pass, while unpaused.
class IDrawGizmosTick : public virtual ITickable
{
public:
    virtual void DrawGizmosTick() = 0;
};

/// Called when the application is suspended (true) or resumed (false), paused ticker or not.
class IApplicationPause : public virtual ITickable
{
public:
    virtual void OnApplicationPause(bool pause) = 0;
};

/// Called when the application gains (true) or loses (false) the focus, paused ticker or not.
class IApplicationFocus : public virtual ITickable
{
public:
    virtual void OnApplicationFocus(bool focus) = 0;
};

/// Called once when the ticker's dispatcher is destroyed.
class IDestroy : public virtual ITickable
{
public:
    virtual void OnDestroy() = 0;
};

} // namespace framework
