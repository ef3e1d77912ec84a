#pragma once

#include "engine/log/Logger.h"
#include "support/TempDir.h"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>

namespace platform::testing
{

/// One answer from an SDK callback, with the thread it came on; the test waits for it.
template <class T> class Answer
{
public:
    void Set(T value)
    {
        std::lock_guard lock(m_mutex);
        m_value = std::move(value);
        m_thread = std::this_thread::get_id();
        m_ready.notify_all();
    }
    /// The answer, waiting at most `limit` of real time for it; absent when none came.
    std::optional<T> Wait(std::chrono::milliseconds limit = std::chrono::milliseconds(5000))
    {
        std::unique_lock lock(m_mutex);
        m_ready.wait_for(lock, limit, [this] { return m_value.has_value(); });
        return m_value;
    }
    std::thread::id Thread() const
    {
        std::lock_guard lock(m_mutex);
        return m_thread;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::optional<T> m_value;
    std::thread::id m_thread;
};

/// A temporary data folder and a quiet, captured log.
class StandInTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Logger::Default().SetConsoleOutput(false); }
    void TearDown() override { engine::Logger::Default().SetConsoleOutput(true); }

    const std::thread::id mainThread = std::this_thread::get_id();
    engine::ScopedLogCapture log;
    testing_support::TempDir folder;
};

} // namespace platform::testing
