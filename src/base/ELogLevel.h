#pragma once

namespace framework
{

/// Threshold of the framework logger `Dbg`; a higher level lets more lines through.
enum class ELogLevel
{
    Nothing = 0,
    Exception = 1,
    Error = 2,
    Assert = 3,
    Warning = 4,
    Info = 5,
};

} // namespace framework
