/*
 * Checks log lines against one process-wide level and hands those that pass to the platform
 * logger. SetLogLevel changes that level together with the platform logger's own switch and
 * filter, and LogZone uses it to change the level around one action. LogException also runs a
 * stored callback, which has its own mutex, while the level is atomic.
 */
#include "base/Dbg.h"

#include "base/SwitchCaseNotImplementedException.h"

#include <atomic>
#include <mutex>

namespace framework
{

namespace
{

std::atomic<ELogLevel> s_level{ELogLevel::Info};

// Local statics: other objects' static initialisers may already log.
struct ExceptionHook
{
    std::mutex mutex;
    Dbg::ExceptionCallback callback;
};

ExceptionHook& OnLogException()
{
    static ExceptionHook hook;
    return hook;
}

engine::Logger& Platform()
{
    static engine::Logger& logger = engine::Logger::Default();
    return logger;
}

engine::LogSeverity PlatformFilter(ELogLevel level)
{
    switch (level)
    {
    case ELogLevel::Exception:
        return engine::LogSeverity::Exception;
    case ELogLevel::Error:
        return engine::LogSeverity::Error;
    case ELogLevel::Assert:
        // LogAssert writes with warning severity, and the filter drops what is less severe than
        // itself: an assert filter would drop every LogAssert line.
        return engine::LogSeverity::Warning;
    case ELogLevel::Warning:
        return engine::LogSeverity::Warning;
    case ELogLevel::Info:
        return engine::LogSeverity::Log;
    case ELogLevel::Nothing:
        break;
    }
    // Reached by Nothing, which SetLogLevel handles before calling here, and by values outside the
    // enum.
    throw SwitchCaseNotImplementedException(level);
}

} // namespace

ELogLevel Dbg::LogLevel()
{
    return s_level.load();
}

void Dbg::SetLogLevel(ELogLevel level)
{
    engine::Logger& platform = Platform();
    platform.SetEnabled(level != ELogLevel::Nothing);
    // Nothing has no matching severity, so the platform filter keeps its last value and only the
    // switch goes off.
    if (level == ELogLevel::Nothing)
    {
        s_level.store(level);
        return;
    }
    platform.SetFilter(PlatformFilter(level));
    s_level.store(level);
}

void Dbg::LogZone(ELogLevel level, const std::function<void()>& action)
{
    const ELogLevel previous = LogLevel();
    SetLogLevel(level);
    if (action)
    {
        action();
    }
    SetLogLevel(previous);
}

void Dbg::LogError(const std::exception_ptr& exception)
{
    if (!exception || !Allows(ELogLevel::Error))
    {
        return;
    }
    try
    {
        // Rethrowing is how the type behind an exception_ptr is found, so the handlers below can
        // read what() where there is one.
        std::rethrow_exception(exception);
    }
    catch (const std::exception& e)
    {
        WriteText(engine::LogSeverity::Error, k_errorTag, e.what());
    }
    catch (...)
    {
        WriteText(engine::LogSeverity::Error, k_errorTag, "an exception not derived from std::exception");
    }
}

void Dbg::LogException(const std::exception& exception)
{
    if (!Allows(ELogLevel::Exception))
    {
        return;
    }
    WriteText(engine::LogSeverity::Exception, k_exceptionTag, exception.what());
    ExceptionCallback callback;
    {
        ExceptionHook& hook = OnLogException();
        std::lock_guard lock(hook.mutex);
        // Copied under the lock and called after its release: a callback that calls
        // SetOnLogException would otherwise deadlock on this non-recursive mutex.
        callback = hook.callback;
    }
    if (callback)
    {
        callback(exception);
    }
}

void Dbg::SetOnLogException(ExceptionCallback callback)
{
    ExceptionHook& hook = OnLogException();
    std::lock_guard lock(hook.mutex);
    hook.callback = std::move(callback);
}

bool Dbg::Allows(ELogLevel required)
{
    // Relies on the numeric order of ELogLevel: a level admits the lines whose required value is
    // not above its own.
    return static_cast<int>(LogLevel()) >= static_cast<int>(required);
}

void Dbg::WriteText(engine::LogSeverity severity, std::string_view tag, std::string_view text)
{
    Platform().Write(severity, tag, text);
}

} // namespace framework
