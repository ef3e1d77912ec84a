#pragma once

#include "base/Dbg.h"
#include "engine/log/Logger.h"

#include <gtest/gtest.h>

namespace framework::testing
{

/// Dbg is static: each test leaves its level, callback and the platform logger's switches as they were.
class DbgFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_level = Dbg::LogLevel();
        m_enabled = Platform().Enabled();
        m_filter = Platform().Filter();
        Platform().SetConsoleOutput(false);
    }

    void TearDown() override
    {
        Dbg::SetLogLevel(m_level);
        Platform().SetEnabled(m_enabled);
        Platform().SetFilter(m_filter);
        Dbg::SetOnLogException({});
        Platform().SetConsoleOutput(true);
    }

    static engine::Logger& Platform() { return engine::Logger::Default(); }

    engine::ScopedLogCapture m_capture;

private:
    ELogLevel m_level = ELogLevel::Info;
    bool m_enabled = true;
    engine::LogSeverity m_filter = engine::LogSeverity::Log;
};

} // namespace framework::testing
