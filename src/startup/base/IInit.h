#pragma once

#include "startup/base/Event.h"

namespace framework
{

/// The initialisation contract of framework services and behaviours.
class IInit
{
public:
    virtual ~IInit() = default;

    /// True once the initialisation has finished.
    virtual bool Initialized() const = 0;
    /// Raised when the initialisation finishes.
    virtual Event<>& Initialize() = 0;
    /// Starts the initialisation.
    virtual void Init() = 0;
};

} // namespace framework
