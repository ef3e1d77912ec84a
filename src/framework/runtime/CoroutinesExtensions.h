#pragma once

#include "engine/core/Routine.h"

#include <functional>

namespace framework
{

/// Chaining of routines.
class CoroutinesExtensions
{
public:
    CoroutinesExtensions() = delete;

    /// Runs `coroutine` nested to its end, then `action` (if any). Builds only; nothing runs until
    /// the result is started. A null `coroutine` costs one frame, as yielding a null routine does.
    static engine::Routine ContinueWith(engine::Routine coroutine, std::function<void()> action);
};

} // namespace framework
