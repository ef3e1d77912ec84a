#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform
{

/// Runs calls on worker threads after a delay of real time, the way an SDK answers from threads of
/// its own. Shutdown() (and the destructor) cancels the calls still waiting and joins every thread:
/// a cancelled call never runs, one already running is waited for. Thread-safe; a call must not
/// call Shutdown() of the object that runs it.
///
/// Headless runs count frames instead (AnswerAfterFrames): a call then waits that many PumpFrame()
/// calls, whatever its delay, and runs inside the PumpFrame() that makes it due, on the thread that
/// pumps (the main thread, once a frame), so that one seed gives one run.
class WorkerCalls
{
public:
    WorkerCalls() = default;
    ~WorkerCalls();
    WorkerCalls(const WorkerCalls&) = delete;
    WorkerCalls& operator=(const WorkerCalls&) = delete;

    /// Runs `call` on a new thread once `delay` has passed (at once for zero or less).
    void After(std::chrono::milliseconds delay, std::function<void()> call);
    /// Cancels waiting calls and joins all threads; After() works again afterwards.
    void Shutdown();
    /// Calls started and not yet finished or cancelled.
    std::size_t Pending() const;
    /// Frames a call waits from now on; 0 (the default): real time on threads.
    void AnswerAfterFrames(int frames);
    /// One frame passed: runs, in the order they were made, the frame-counted calls now due.
    void PumpFrame();

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<bool> finished; ///< guarded by m_mutex
    };

    /// Joins the threads whose call has finished; the caller holds no lock.
    void JoinFinished();

    struct FrameCall
    {
        long long dueFrame;
        std::function<void()> call;
    };

    mutable std::mutex m_mutex;
    int m_answerFrames = 0;
    long long m_frame = 0;
    std::vector<FrameCall> m_frameCalls;
    std::condition_variable m_wake;
    bool m_cancelled = false;
    std::vector<Worker> m_workers;
};

} // namespace platform
