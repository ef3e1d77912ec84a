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

private:
    struct Worker
    {
        std::thread thread;
        std::shared_ptr<bool> finished; ///< guarded by m_mutex
    };

    /// Joins the threads whose call has finished; the caller holds no lock.
    void JoinFinished();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_cancelled = false;
    std::vector<Worker> m_workers;
};

} // namespace platform
