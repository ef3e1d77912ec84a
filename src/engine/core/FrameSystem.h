#pragma once

namespace engine
{

class Scene;

/// An engine subsystem hooked into the frame (input, physics, rendering, audio, the preference
/// store). The World calls the hooks of its systems in the order they were added.
class FrameSystem
{
public:
    virtual ~FrameSystem() = default;
    /// After a pending scene load, before the fixed steps: turn events into button calls.
    virtual void OnInput() {}
    /// Once per fixed step, after the per-step calls and the routines waiting for a step.
    virtual void OnFixedStep(float /*stepSeconds*/) {}
    /// After the after-update calls.
    virtual void OnRender() {}
    /// Last thing in the frame, after the end-of-frame routines and the destructions.
    virtual void OnFrameEnd() {}
    /// Before the objects of a scene that is being replaced are destroyed.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

} // namespace engine
