/*
 * Orders the flag store and the raise; storing first makes a handler's nested SetThenRaiseOnce
 * return at once.
 */
#include "base/InitState.h"

namespace framework
{

void InitState::SetThenRaiseOnce()
{
    if (m_initialized.load())
    {
        return;
    }
    SetThenRaise();
}

void InitState::SetThenRaise()
{
    m_initialized.store(true);
    m_initialize.Raise();
}

void InitState::RaiseThenSet()
{
    m_initialize.Raise();
    m_initialized.store(true);
}

} // namespace framework
