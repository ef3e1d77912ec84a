#pragma once

#include "base/IInit.h"
#include "base/InitState.h"

namespace framework
{

/// Base of plain framework services: initialised once, never back.
class InitBase : public virtual IInit
{
public:
    bool Initialized() const override { return m_state.Initialized(); }
    Event<>& Initialize() override { return m_state.Initialize(); }
    /// Sets Initialized, then raises Initialize; a no-op once initialised. A service that has work to
    /// do first overrides this, starts the work and calls InitBase::Init() when it is done.
    void Init() override;

protected:
    InitBase() = default;

    /// Sets Initialized and raises Initialize without looking at the flag.
    void RaiseInitialization();

private:
    InitState m_state;
};

} // namespace framework
