#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace platform
{

/// The stand-in's one worker thread: runs posted tasks once their delay has passed, in order of due
/// time and, for equal times, of posting. Every SDK callback runs here, never on the caller's thread.
/// A task that throws is logged and the worker goes on. Post from any thread (tasks may post more);
/// WaitIdle and Stop from any thread but the worker's own.
class AdWorker
{
public:
    AdWorker();
    /// Stops: pending tasks are dropped, a running one finishes first.
    ~AdWorker();
    AdWorker(const AdWorker&) = delete;
    AdWorker& operator=(const AdWorker&) = delete;

    /// Runs `task` on the worker after `delaySeconds` (0 or less: as soon as possible). Ignored once
    /// stopped.
    void Post(double delaySeconds, std::function<void()> task);
    /// Blocks until no task is pending or running, or `timeoutSeconds` of real time have passed;
    /// true when idle. Tasks due later count as pending, so this waits for them too.
    bool WaitIdle(double timeoutSeconds);
    /// Drops pending tasks and joins the thread; later posts are ignored. Called by the destructor.
    void Stop();
    std::thread::id ThreadId() const { return m_thread.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    struct Task
    {
        Clock::time_point due;
        std::uint64_t sequence = 0;
        std::function<void()> run;
    };
    struct Later
    {
        bool operator()(const Task& a, const Task& b) const
        {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };

    void Loop();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::priority_queue<Task, std::vector<Task>, Later> m_tasks;
    std::uint64_t m_nextSequence = 0;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace platform
