#pragma once

#include "base/Event.h"

#include <atomic>

namespace framework
{

/// The `Initialized` flag and `Initialize` event that every IInit carries, with the three orders in
/// which the two bases set and raise them. InitBase and the scene-behaviour base both hold one, so
/// the behaviour base needs only to forward to it:
///     bool Initialized() const override { return m_state.Initialized(); }
///     Event<>& Initialize() override { return m_state.Initialize(); }
///     void Init() override { m_state.RaiseThenSet(); }
class InitState
{
public:
    bool Initialized() const { return m_initialized.load(); }
    Event<>& Initialize() { return m_initialize; }

    /// Services: the first call sets the flag, then raises (handlers see true); later calls do nothing.
    void SetThenRaiseOnce();
    /// Sets the flag and raises, however often it was done before.
    void SetThenRaise();
    /// Behaviours: raises (the first time handlers still see false), then sets the flag; every call
    /// raises again. A throwing handler leaves the flag as it was.
    void RaiseThenSet();

private:
    std::atomic<bool> m_initialized{false};
    Event<> m_initialize;
};

} // namespace framework
