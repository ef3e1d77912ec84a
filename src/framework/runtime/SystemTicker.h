#pragma once

#include "base/InitBase.h"
#include "framework/runtime/ISystemTicker.h"

#include <chrono>

namespace framework
{

/// Wall-clock ticker: Time() counts real seconds since construction and cannot be paused. Its
/// Init() is the plain one of InitBase. Thread-safe (it reads the system clock only).
class SystemTicker final : public InitBase, public ISystemTicker
{
public:
    SystemTicker();

    float Time() const override;
    std::chrono::system_clock::time_point DateTimeUtc() const override;

private:
    std::chrono::system_clock::time_point m_StartDateTime;
};

} // namespace framework
