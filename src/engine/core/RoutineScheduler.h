#pragma once

#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

class Behaviour;
class Time;

/// Runs the routines started by behaviours, at the points of the frame their waits name.
/// Main thread only. A routine that throws is logged at error level and ends; the frame goes on.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();

    /// Starts `routine` for `owner`; its first step runs before this returns. A null routine is ignored.
    void Start(Behaviour* owner, Routine routine);
    /// Stops every task of `owner` that runs `routine`, at any depth of nesting.
    void Stop(Behaviour* owner, const Routine& routine);
    void StopAll(Behaviour* owner);
    /// True while some task runs `routine`.
    bool IsRunning(const Routine& routine) const;
    std::size_t TaskCount() const;

    // Frame points, called by the World.
    void ResumeFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();
    /// Drops finished and stopped tasks; their coroutine frames are destroyed here.
    void Compact();

private:
    enum class WaitKind
    {
        None,
        Frame,
        EndOfFrame,
        FixedStep,
        Seconds,
        RealSeconds,
    };
    struct Task
    {
        Behaviour* owner = nullptr;
        std::vector<Routine> stack;
        WaitKind wait = WaitKind::None;
        std::uint64_t yieldFrame = 0;
        double until = 0.0;
        bool finished = false;
    };

    void Advance(Task& task);
    template <class Pred> void ResumeWhere(Pred ready);
    std::string Where(const Task& task) const;

    const Time& m_time;
    std::vector<std::unique_ptr<Task>> m_tasks;
    std::vector<std::unique_ptr<Task>> m_started; ///< started during a walk; joined after it
    int m_walkDepth = 0;
};

} // namespace engine
