/*
 * Chains a callback behind a routine by yielding that routine inside a new one.
 */
#include "framework/runtime/CoroutinesExtensions.h"

namespace framework
{

engine::Routine CoroutinesExtensions::ContinueWith(engine::Routine coroutine, std::function<void()> action)
{
    co_yield coroutine;
    if (action)
    {
        action();
    }
}

} // namespace framework
