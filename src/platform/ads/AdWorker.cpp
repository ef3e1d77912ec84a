/*
 * Runs delayed tasks one at a time on a single thread, taking them from a queue ordered by due
 * time. Post adds a task and wakes the loop, WaitIdle listens for the loop's idle signal, and Stop
 * clears the queue and ends the loop. One mutex guards the queue and both flags; it is released
 * while a task runs, so a task can post more.
 */
#include "platform/ads/AdWorker.h"

#include "engine/log/Logger.h"

#include <exception>
#include <string>

namespace platform
{

namespace
{
constexpr const char* k_logTag = "ADSK";
}

AdWorker::AdWorker() : m_thread([this] { Loop(); }) {}

AdWorker::~AdWorker()
{
    Stop();
}

void AdWorker::Post(double delaySeconds, std::function<void()> task)
{
    if (!task)
    {
        return;
    }
    // Negative and NaN delays fail the comparison and become zero, so the task is due at once.
    const auto delay = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(delaySeconds > 0.0 ? delaySeconds : 0.0));
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
        {
            return;
        }
        // For equal due times the sequence number decides, so number 4 runs before number 5.
        m_tasks.push(Task{Clock::now() + delay, m_nextSequence++, std::move(task)});
    }
    m_wake.notify_one();
}

bool AdWorker::WaitIdle(double timeoutSeconds)
{
    std::unique_lock lock(m_mutex);
    // Stopping also satisfies the wait, so a caller is not left blocked until the timeout.
    return m_idle.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                           [this] { return m_stopping || (m_tasks.empty() && !m_running); });
}

void AdWorker::Stop()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping && !m_thread.joinable())
        {
            return;
        }
        m_stopping = true;
        m_tasks = {};
    }
    m_wake.notify_all();
    m_idle.notify_all();
    // A thread cannot join itself, so the worker's own id is excluded here.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
    {
        m_thread.join();
    }
}

void AdWorker::Loop()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping)
    {
        if (m_tasks.empty())
        {
            m_idle.notify_all();
            m_wake.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            continue;
        }
        const Clock::time_point due = m_tasks.top().due;
        if (Clock::now() < due)
        {
            // Woken early by a post that may be due sooner; the loop looks at the top again.
            m_wake.wait_until(lock, due);
            continue;
        }
        Task task = m_tasks.top();
        m_tasks.pop();
        // Set before unlocking: the popped task is no longer in the queue, so WaitIdle would
        // otherwise report idle while it runs.
        m_running = true;
        lock.unlock();
        try
        {
            task.run();
        }
        catch (const std::exception& error)
        {
            engine::Logger::Default().Write(engine::LogSeverity::Error, k_logTag,
                                            std::string("A callback of the advertising SDK threw: ") +
                                                error.what());
        }
        catch (...)
        {
            engine::Logger::Default().Write(
                engine::LogSeverity::Error, k_logTag,
                "A callback of the advertising SDK threw a non-standard exception");
        }
        // Dropping the task's captures outside the lock: they may own objects with callbacks of their own.
        task.run = nullptr;
        lock.lock();
        m_running = false;
    }
    m_idle.notify_all();
}

} // namespace platform
