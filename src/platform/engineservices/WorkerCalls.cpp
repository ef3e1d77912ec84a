/*
 * Runs delayed calls either on one thread each or, in frame mode, from a queue emptied by
 * PumpFrame. After picks the mode when the call is made. One mutex guards both lists, the cancel
 * flag and the finished flags, and it is released while calls run or threads are joined, since
 * both may need it.
 */
#include "platform/engineservices/WorkerCalls.h"

#include <algorithm>

namespace platform
{

WorkerCalls::~WorkerCalls()
{
    Shutdown();
}

void WorkerCalls::After(std::chrono::milliseconds delay, std::function<void()> call)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_answerFrames > 0)
        {
            // With 3 answer frames and the counter at 10, the call is due at 13, the third pump
            // from now.
            m_frameCalls.push_back({m_frame + m_answerFrames, std::move(call)});
            return;
        }
    }
    // Reaps old threads so the list does not grow without bound. A call that itself uses After()
    // is not yet marked finished, so its thread never joins itself.
    JoinFinished();
    auto finished = std::make_shared<bool>(false);
    const auto due = std::chrono::steady_clock::now() + delay;
    // Held while the thread starts, so the worker cannot get past its own first lock before it is
    // in the list.
    std::lock_guard lock(m_mutex);
    m_workers.push_back({std::thread(
                             [this, due, finished, call = std::move(call)]
                             {
                                 bool cancelled = false;
                                 {
                                     std::unique_lock wait(m_mutex);
                                     // Returns the predicate's value: false once the due time
                                     // passes, true on cancellation. Spurious wake-ups just wait
                                     // on.
                                     cancelled = m_wake.wait_until(wait, due, [this] { return m_cancelled; });
                                 }
                                 if (!cancelled && call)
                                 {
                                     call();
                                 }
                                 std::lock_guard done(m_mutex);
                                 *finished = true;
                             }),
                         finished});
}

void WorkerCalls::Shutdown()
{
    std::vector<Worker> workers;
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        // Taking the list out allows the joins to happen unlocked; the workers need the mutex to
        // wake and to mark themselves finished.
        workers.swap(m_workers);
        m_frameCalls.clear();
    }
    m_wake.notify_all();
    for (Worker& worker : workers)
    {
        worker.thread.join();
    }
    std::lock_guard lock(m_mutex);
    // Reset only after the joins, as a worker waking late must still see the cancellation.
    m_cancelled = false;
}

std::size_t WorkerCalls::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_frameCalls.size() +
           static_cast<std::size_t>(std::count_if(m_workers.begin(), m_workers.end(),
                                                  [](const Worker& w) { return !*w.finished; }));
}

void WorkerCalls::AnswerAfterFrames(int frames)
{
    std::lock_guard lock(m_mutex);
    // Negative counts become 0. Calls already queued keep their due frame and still need pumping.
    m_answerFrames = std::max(0, frames);
}

void WorkerCalls::PumpFrame()
{
    std::vector<FrameCall> due;
    {
        std::lock_guard lock(m_mutex);
        ++m_frame;
        // The stable partition keeps the order of the calls, both among those due and those left
        // waiting.
        auto split = std::stable_partition(m_frameCalls.begin(), m_frameCalls.end(),
                                           [this](const FrameCall& c) { return c.dueFrame <= m_frame; });
        std::move(m_frameCalls.begin(), split, std::back_inserter(due));
        m_frameCalls.erase(m_frameCalls.begin(), split);
    }
    // Outside the lock: a call may make the next call.
    for (FrameCall& c : due)
    {
        if (c.call)
        {
            c.call();
        }
    }
}

void WorkerCalls::JoinFinished()
{
    std::vector<Worker> done;
    {
        std::lock_guard lock(m_mutex);
        // Unfinished workers move to the front and stay; the finished tail is joined outside the
        // lock.
        auto split = std::stable_partition(m_workers.begin(), m_workers.end(),
                                           [](const Worker& w) { return !*w.finished; });
        std::move(split, m_workers.end(), std::back_inserter(done));
        m_workers.erase(split, m_workers.end());
    }
    for (Worker& worker : done)
    {
        worker.thread.join();
    }
}

} // namespace platform
