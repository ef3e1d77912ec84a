/*
 * Runs coroutines as tasks, each a stack of routines whose top is the one executing and whose
 * lower entries wait for it to end. Start runs the first step at once; later the Resume calls pick
 * the tasks whose wait is over and pass them to Advance, which runs a task until it yields a real
 * wait, ends or fails. Tasks started during a walk are parked in m_started and join m_tasks when
 * the outermost walk ends. Stopping only marks a task as finished, and Compact removes it later.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/log/Logger.h"

#include <algorithm>
#include <utility>

namespace engine
{

namespace
{
// Slack in seconds, so a deadline missed only by floating-point rounding does not cost another
// frame.
constexpr double k_timeEpsilon = 1e-9;

// Matches at any depth, so stopping a child routine also ends the parents waiting for it in the
// same task.
bool StackHolds(const std::vector<Routine>& stack, const Routine& routine)
{
    return std::find(stack.begin(), stack.end(), routine) != stack.end();
}
} // namespace

RoutineScheduler::~RoutineScheduler()
{
    m_started.clear();
    m_tasks.clear();
}

void RoutineScheduler::Start(Behaviour* owner, Routine routine)
{
    if (!routine)
    {
        return;
    }
    auto task = std::make_unique<Task>();
    task->owner = owner;
    task->stack.push_back(std::move(routine));
    Task& ref = *task;
    // Parked first, so that a Stop from inside the first step finds it.
    m_started.push_back(std::move(task));
    // The reference stays valid even if a nested Start moves the task to m_tasks, because only the
    // owning pointer moves.
    Advance(ref);
    if (m_walkDepth == 0)
    {
        for (auto& t : m_started)
        {
            m_tasks.push_back(std::move(t));
        }
        m_started.clear();
    }
}

void RoutineScheduler::Stop(Behaviour* owner, const Routine& routine)
{
    if (!routine)
    {
        return;
    }
    for (auto* list : {&m_tasks, &m_started})
    {
        for (auto& task : *list)
        {
            if (task && task->owner == owner && StackHolds(task->stack, routine))
            {
                // Marked rather than erased, since Advance or a walk further up the call chain may
                // still be using this task.
                task->finished = true;
            }
        }
    }
}

void RoutineScheduler::StopAll(Behaviour* owner)
{
    for (auto* list : {&m_tasks, &m_started})
    {
        for (auto& task : *list)
        {
            if (task && task->owner == owner)
            {
                task->finished = true;
            }
        }
    }
}

bool RoutineScheduler::IsRunning(const Routine& routine) const
{
    for (auto* list : {&m_tasks, &m_started})
    {
        for (const auto& task : *list)
        {
            if (task && !task->finished && StackHolds(task->stack, routine))
            {
                return true;
            }
        }
    }
    return false;
}

std::size_t RoutineScheduler::TaskCount() const
{
    std::size_t count = 0;
    for (auto* list : {&m_tasks, &m_started})
    {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const auto& t) { return t && !t->finished; }));
    }
    return count;
}

std::string RoutineScheduler::Where(const Task& task) const
{
    if (!task.owner)
    {
        return "a routine";
    }
    return "a routine of " + TypeName(typeid(*task.owner)) + " on '" + task.owner->gameObject().Name() + "'";
}

void RoutineScheduler::Advance(Task& task)
{
    while (!task.stack.empty())
    {
        // This copy keeps the coroutine frame, and the promise inside it, alive while it is used
        // here, even after the stack drops its entry.
        std::shared_ptr<Routine::State> state = task.stack.back().m_state;
        if (state->handle.done())
        {
            task.stack.pop_back();
            continue;
        }
        if (state->running)
        {
            // The same routine is already executing further up the call chain; try again next frame.
            task.wait = WaitKind::Frame;
            // Stamping the current frame makes ResumeFrame pass the task by until the frame count
            // has grown.
            task.yieldFrame = m_time.FrameCount();
            return;
        }
        state->running = true;
        state->handle.resume();
        state->running = false;
        // The step may have stopped its own task; whatever it yielded is then ignored.
        if (task.finished)
        {
            return;
        }
        RoutinePromise& promise = state->handle.promise();
        if (promise.exception)
        {
            std::exception_ptr error = std::exchange(promise.exception, nullptr);
            std::string what = "unknown exception";
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& e)
            {
                what = e.what();
            }
            catch (...)
            {
            }
            Logger::Default().Write(LogSeverity::Error, "exception in " + Where(task) + ": " + what);
            // An exception ends the whole task: parents waiting below a failed child are not
            // resumed.
            task.finished = true;
            return;
        }
        if (state->handle.done())
        {
            // The parent continues in this same call, so a finished child costs it no extra frame.
            task.stack.pop_back();
            continue;
        }
        WaitInstruction wait = std::move(promise.wait);
        task.yieldFrame = m_time.FrameCount();
        if (auto* child = std::get_if<Routine>(&wait))
        {
            // Yielding a null routine counts as waiting one frame.
            if (!*child)
            {
                task.wait = WaitKind::Frame;
                return;
            }
            // The child goes on top and the loop runs its first step immediately.
            task.stack.push_back(std::move(*child));
            continue;
        }
        if (std::holds_alternative<WaitNextFrame>(wait))
        {
            task.wait = WaitKind::Frame;
        }
        else if (std::holds_alternative<WaitEndOfFrame>(wait))
        {
            task.wait = WaitKind::EndOfFrame;
        }
        else if (std::holds_alternative<WaitFixedStep>(wait))
        {
            task.wait = WaitKind::FixedStep;
        }
        else if (auto* seconds = std::get_if<WaitSeconds>(&wait))
        {
            task.wait = WaitKind::Seconds;
            // With a frame time of 10.0, a wait of 0.5 seconds is due at 10.5.
            task.until = m_time.FrameTime() + seconds->seconds;
        }
        else if (auto* real = std::get_if<WaitRealSeconds>(&wait))
        {
            task.wait = WaitKind::RealSeconds;
            task.until = m_time.UnscaledTimePrecise() + real->seconds;
        }
        return;
    }
    task.finished = true;
}

// Advances each unfinished task that passes the test. The depth counter covers walks nested inside
// a routine's step, so only the outermost one merges the parked tasks.
template <class Pred> void RoutineScheduler::ResumeWhere(Pred ready)
{
    ++m_walkDepth;
    // Index walk: tasks started meanwhile are parked in m_started, so m_tasks does not grow here.
    for (std::size_t i = 0; i < m_tasks.size(); ++i)
    {
        Task& task = *m_tasks[i];
        if (!task.finished && ready(task))
        {
            Advance(task);
        }
    }
    --m_walkDepth;
    if (m_walkDepth == 0 && !m_started.empty())
    {
        for (auto& t : m_started)
        {
            m_tasks.push_back(std::move(t));
        }
        m_started.clear();
    }
}

void RoutineScheduler::ResumeFixedStep()
{
    // No frame check is needed: a task that yields another fixed-step wait has already been passed
    // by this walk and resumes in a later one.
    ResumeWhere([](const Task& t) { return t.wait == WaitKind::FixedStep; });
}

void RoutineScheduler::ResumeFrame()
{
    const std::uint64_t frame = m_time.FrameCount();
    const double now = m_time.FrameTime();
    const double realNow = m_time.UnscaledTimePrecise();
    ResumeWhere(
        [&](const Task& t)
        {
            // A task that yielded in frame 7 is first considered in frame 8, so even a wait of
            // zero seconds lasts until the next frame.
            if (t.yieldFrame >= frame)
            {
                return false;
            }
            switch (t.wait)
            {
            case WaitKind::Frame:
                return true;
            case WaitKind::Seconds:
                return now + k_timeEpsilon >= t.until;
            case WaitKind::RealSeconds:
                return realNow + k_timeEpsilon >= t.until;
            default:
                // Fixed-step and end-of-frame waits have their own resume calls.
                return false;
            }
        });
}

void RoutineScheduler::ResumeEndOfFrame()
{
    ResumeWhere([](const Task& t) { return t.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Compact()
{
    // Erasing during a walk would shift the indexes it steps through and destroy tasks still being
    // advanced.
    if (m_walkDepth > 0)
    {
        return;
    }
    std::erase_if(m_tasks, [](const auto& t) { return t->finished; });
}

} // namespace engine
