#pragma once

#include "base/ELogLevel.h"
#include "engine/log/Logger.h"

#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace framework
{

/// The framework's logger: each line goes to the platform logger (`engine::Logger::Default()`,
/// taken on first use) with a severity and a four-letter tag, when `LogLevel()` is at least the
/// line's level. Lines below the threshold are dropped without formatting them. Meant for the main
/// thread; writing lines from worker threads is safe, changing the level there is not.
class Dbg
{
public:
    using ExceptionCallback = std::function<void(const std::exception&)>;

    static constexpr std::string_view k_infoTag = "ZTKI";
    static constexpr std::string_view k_warningTag = "ZTKW";
    static constexpr std::string_view k_assertTag = "ZTKA";
    static constexpr std::string_view k_errorTag = "ZTKE";
    static constexpr std::string_view k_exceptionTag = "ZTKX";

    Dbg() = delete;

    /// The current threshold; `Info` until the first SetLogLevel(), which alone touches the platform
    /// logger's switches.
    static ELogLevel LogLevel();
    /// Switches the platform logger on (off for `Nothing`) and sets its severity filter to match.
    /// Throws SwitchCaseNotImplementedException for a value outside the enum, after switching the
    /// platform logger on and before storing the value (the previous level stays).
    static void SetLogLevel(ELogLevel level);
    /// Runs `action` (may be empty) at `level`, then restores the previous level. An exception from
    /// `action` passes through and leaves `level` in force.
    static void LogZone(ELogLevel level, const std::function<void()>& action);

    /// Messages are anything convertible to std::string_view or writable to a std::ostream; an
    /// exception writes its what().
    template <class Message> static void Log(const Message& message)
    {
        Write(ELogLevel::Info, engine::LogSeverity::Log, k_infoTag, message);
    }
    template <class Message> static void LogWarning(const Message& message)
    {
        Write(ELogLevel::Warning, engine::LogSeverity::Warning, k_warningTag, message);
    }
    /// Written with the platform's warning severity, not its assert one.
    template <class Message> static void LogAssert(const Message& message)
    {
        Write(ELogLevel::Assert, engine::LogSeverity::Warning, k_assertTag, message);
    }
    /// Also how caught exceptions are reported: pass the exception itself.
    template <class Message> static void LogError(const Message& message)
    {
        Write(ELogLevel::Error, engine::LogSeverity::Error, k_errorTag, message);
    }
    /// For `catch (...)`: writes the what() of a std::exception, or says that the exception is of
    /// another type. A null pointer writes nothing.
    static void LogError(const std::exception_ptr& exception);
    /// Writes the exception's what(), then calls the OnLogException callback if one is set; below
    /// the threshold does neither.
    static void LogException(const std::exception& exception);

    /// Called after every exception written by LogException(); empty to clear.
    static void SetOnLogException(ExceptionCallback callback);

private:
    static bool Allows(ELogLevel required);
    static void WriteText(engine::LogSeverity severity, std::string_view tag, std::string_view text);

    template <class Message>
    static void Write(ELogLevel required, engine::LogSeverity severity, std::string_view tag,
                      const Message& message)
    {
        if (!Allows(required))
        {
            return;
        }
        if constexpr (std::is_base_of_v<std::exception, Message>)
        {
            WriteText(severity, tag, message.what());
        }
        else if constexpr (std::is_pointer_v<Message> && std::is_convertible_v<Message, std::string_view>)
        {
            WriteText(severity, tag,
                      message != nullptr ? std::string_view(message) : std::string_view("Null"));
        }
        else if constexpr (std::is_convertible_v<const Message&, std::string_view>)
        {
            WriteText(severity, tag, std::string_view(message));
        }
        else
        {
            std::ostringstream text;
            text << message;
            WriteText(severity, tag, text.str());
        }
    }
};

} // namespace framework
