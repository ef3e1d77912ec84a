#pragma once

#include "base/Event.h"

namespace framework
{

/// The initialisation contract of framework services and behaviours. Interfaces that extend it
/// and the bases that implement it inherit it virtually, so a service deriving InitBase and its
/// own interface holds one IInit.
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
