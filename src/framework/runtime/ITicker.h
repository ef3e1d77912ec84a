#pragma once

namespace framework
{

/// A clock in seconds.
class ITicker
{
public:
    virtual ~ITicker() = default;

    /// Seconds on this clock; stands still while a pausable ticker is paused.
    virtual float Time() const = 0;
};

} // namespace framework
