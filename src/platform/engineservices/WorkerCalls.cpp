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
    JoinFinished();
    auto finished = std::make_shared<bool>(false);
    const auto due = std::chrono::steady_clock::now() + delay;
    std::lock_guard lock(m_mutex);
    m_workers.push_back({std::thread(
                             [this, due, finished, call = std::move(call)]
                             {
                                 bool cancelled = false;
                                 {
                                     std::unique_lock wait(m_mutex);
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
        workers.swap(m_workers);
    }
    m_wake.notify_all();
    for (Worker& worker : workers)
    {
        worker.thread.join();
    }
    std::lock_guard lock(m_mutex);
    m_cancelled = false;
}

std::size_t WorkerCalls::Pending() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_workers.begin(), m_workers.end(), [](const Worker& w) { return !*w.finished; }));
}

void WorkerCalls::JoinFinished()
{
    std::vector<Worker> done;
    {
        std::lock_guard lock(m_mutex);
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
