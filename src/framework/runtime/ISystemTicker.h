#pragma once

#include "base/IInit.h"
#include "framework/runtime/ITicker.h"

#include <chrono>

namespace framework
{

/// Wall-clock time; cannot be paused. Time() counts seconds since the ticker was made.
class ISystemTicker : public ITicker, public virtual IInit
{
public:
    /// The current date and time, UTC.
    virtual std::chrono::system_clock::time_point DateTimeUtc() const = 0;
};

} // namespace framework
