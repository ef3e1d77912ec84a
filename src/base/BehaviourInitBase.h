#pragma once

#include "base/IInit.h"
#include "base/InitState.h"
#include "engine/core/Behaviour.h"

namespace framework
{

/// Base of scene behaviours that take part in the init contract. Unlike InitBase, every Init()
/// raises Initialize again, and raises it before the flag is set: a handler still sees false.
class BehaviourInitBase : public engine::Behaviour, public virtual IInit
{
public:
    bool Initialized() const override { return m_state.Initialized(); }
    Event<>& Initialize() override { return m_state.Initialize(); }
    void Init() override { m_state.RaiseThenSet(); }

private:
    InitState m_state;
};

} // namespace framework
