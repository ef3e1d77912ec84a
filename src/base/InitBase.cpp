/*
 * Forwards both ways of finishing initialisation to the InitState member.
 */
#include "base/InitBase.h"

namespace framework
{

void InitBase::Init()
{
    m_state.SetThenRaiseOnce();
}

void InitBase::RaiseInitialization()
{
    m_state.SetThenRaise();
}

} // namespace framework
