#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// Severity of a platform log entry, from the least to the most severe.
enum class LogSeverity
{
    Log,
    Warning,
    Assert,
    Error,
    Exception,
};

std::string_view ToString(LogSeverity severity);

/// One entry as the platform logger received it.
struct LogEntry
{
    LogSeverity severity = LogSeverity::Log;
    std::string tag; ///< short tag such as "ZTKI"; empty for untagged lines
    std::string message;
};

/// The platform logger: severity, tag and message, with an on/off switch and a severity filter.
/// Lines go to stderr and, once OpenFile() was called, to a log file; extra sinks (tests, the
/// debug console) see every entry that passed the switch and the filter. The file is flushed at
/// every warning or worse and otherwise at least once per flush interval (1 s), so a crash or a
/// killed process loses at most the last second of ordinary lines.
/// Thread-safe: SDK stand-ins log from worker threads.
class Logger
{
public:
    using Sink = std::function<void(const LogEntry&)>;
    using SinkId = int;

    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    /// The process's default platform logger; it lives until the process ends.
    static Logger& Default();

    /// Writes one entry if the logger is enabled and `severity` is at least the filter.
    void Write(LogSeverity severity, std::string_view tag, std::string_view message);
    /// Untagged line, as the game's behaviours write them.
    void Write(LogSeverity severity, std::string_view message) { Write(severity, {}, message); }

    bool Enabled() const { return m_enabled.load(); }
    void SetEnabled(bool enabled) { m_enabled.store(enabled); }
    /// Entries less severe than the filter are dropped.
    LogSeverity Filter() const { return m_filter.load(); }
    void SetFilter(LogSeverity filter) { m_filter.store(filter); }

    /// Starts copying entries to `file` (its folder is created). A file left by an earlier run is
    /// first renamed to "<file>.1" (replacing the one before), so the previous run's log survives.
    /// Returns false and logs a warning when the file cannot be opened; logging to stderr goes on.
    bool OpenFile(const std::filesystem::path& file);
    /// Longest time an ordinary line waits in the file's buffer; at least 1 ms. Default 1 s.
    void SetFlushInterval(std::chrono::milliseconds interval);
    /// Switches the stderr copy off or on (tests keep their output quiet).
    void SetConsoleOutput(bool on);
    /// Flushes the file sink.
    void Flush();

    SinkId AddSink(Sink sink);
    void RemoveSink(SinkId id);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::atomic<bool> m_enabled{true};
    std::atomic<LogSeverity> m_filter{LogSeverity::Log};
    std::mutex m_sinksMutex;
    std::vector<std::pair<SinkId, Sink>> m_sinks;
    SinkId m_nextSinkId = 1;
};

/// Collects entries of the default logger while alive; for tests.
class ScopedLogCapture
{
public:
    explicit ScopedLogCapture(Logger& logger = Logger::Default());
    ~ScopedLogCapture();
    std::vector<LogEntry> Entries() const;
    /// True if an entry of `severity` contains `text`.
    bool Contains(LogSeverity severity, std::string_view text) const;
    void Clear();

private:
    Logger& m_logger;
    Logger::SinkId m_id;
    mutable std::mutex m_mutex;
    std::vector<LogEntry> m_entries;
};

} // namespace engine
