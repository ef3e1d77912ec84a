#pragma once

#include "engine/log/Logger.h"

#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support
{

/// While it lives, collects the exceptions the engine logs from behaviours' hooks ("exception in
/// ..."), and at its end fails the running test with each one. The engine logs such an exception
/// and plays on, so a missing link or a fault would otherwise pass in the log.
class HookErrors
{
public:
    HookErrors()
        : m_sink(engine::Logger::Default().AddSink(
              [this](const engine::LogEntry& entry)
              {
                  if (entry.severity >= engine::LogSeverity::Error &&
                      entry.message.rfind("exception in ", 0) == 0)
                  {
                      const std::lock_guard<std::mutex> lock(m_mutex);
                      m_lines.push_back(entry.message);
                  }
              }))
    {
    }
    HookErrors(const HookErrors&) = delete;
    HookErrors& operator=(const HookErrors&) = delete;

    ~HookErrors()
    {
        engine::Logger::Default().RemoveSink(m_sink);
        for (const std::string& line : m_lines)
        {
            ADD_FAILURE() << "a behaviour threw during the test: " << line;
        }
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_lines;
    engine::Logger::SinkId m_sink;
};

} // namespace testing_support
