/*
 * Sends log entries through one spdlog logger to stderr and an optional file, then to the
 * registered callbacks. Write drops an entry on the switch or the filter first, so a dropped entry
 * reaches neither spdlog nor the callbacks. A background thread, started by the first successful
 * OpenFile, flushes on a timer; flusherMutex keeps its flush apart from OpenFile's swap of the
 * file sink. The callback list has its own mutex, which ScopedLogCapture goes through to collect
 * entries while it lives.
 */
#include "engine/log/Logger.h"

#include <algorithm>
#include <condition_variable>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <thread>

namespace engine
{

std::string_view ToString(LogSeverity severity)
{
    switch (severity)
    {
    case LogSeverity::Log:
        return "log";
    case LogSeverity::Warning:
        return "warning";
    case LogSeverity::Assert:
        return "assert";
    case LogSeverity::Error:
        return "error";
    case LogSeverity::Exception:
        return "exception";
    }
    return "unknown";
}

namespace
{
// Warning and Assert share spdlog's warn level, so both look alike in the output and both reach
// the flush_on threshold. Callbacks still get the exact severity, because LogEntry carries the
// original value.
spdlog::level::level_enum ToSpdlog(LogSeverity severity)
{
    switch (severity)
    {
    case LogSeverity::Log:
        return spdlog::level::info;
    case LogSeverity::Warning:
    case LogSeverity::Assert:
        return spdlog::level::warn;
    case LogSeverity::Error:
        return spdlog::level::err;
    case LogSeverity::Exception:
        return spdlog::level::critical;
    }
    return spdlog::level::info;
}
} // namespace

struct Logger::Impl
{
    /// Flushes the file on a timer; ordinary lines otherwise sit in the buffer until it fills.
    /// Only log I/O runs here: no game state, so headless runs stay frame-exact.
    std::thread flusher;
    std::mutex flusherMutex;
    std::condition_variable wake;
    bool stopping = false;
    std::chrono::milliseconds interval{1000};

    void StartFlusher()
    {
        // Assigning to a std::thread that is still joinable terminates the process, so a second
        // OpenFile keeps the thread that already runs.
        if (flusher.joinable())
        {
            return;
        }
        flusher = std::thread(
            [this]
            {
                std::unique_lock lock(flusherMutex);
                while (!stopping)
                {
                    // The wait releases the mutex, which lets OpenFile, SetFlushInterval and the
                    // destructor in. An early or spurious wake-up only costs one extra flush.
                    wake.wait_for(lock, interval);
                    if (!stopping)
                    {
                        logger->flush(); // under the lock: OpenFile swaps the sinks under it too
                    }
                }
            });
    }

    ~Impl()
    {
        {
            // Set under the lock so that the flusher cannot test the flag, miss the notification
            // and then sleep a full interval. The join must finish before the members the thread
            // uses are destroyed.
            std::lock_guard lock(flusherMutex);
            stopping = true;
        }
        wake.notify_all();
        if (flusher.joinable())
        {
            flusher.join();
        }
    }

    std::shared_ptr<spdlog::sinks::stderr_color_sink_mt> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    std::shared_ptr<spdlog::sinks::basic_file_sink_mt> file;
    std::unique_ptr<spdlog::logger> logger;

    Impl()
    {
        console->set_level(spdlog::level::trace);
        logger = std::make_unique<spdlog::logger>("noggin", console);
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        logger->flush_on(spdlog::level::warn);
    }
};

Logger::Logger() : m_impl(std::make_unique<Impl>()) {}

Logger::~Logger()
{
    Flush();
}

Logger& Logger::Default()
{
    // Never destroyed: worker threads and static destructors may still log at exit.
    static Logger* logger = new Logger();
    return *logger;
}

void Logger::Write(LogSeverity severity, std::string_view tag, std::string_view message)
{
    // Severities compare by enumerator order: with the filter at Warning (1), Log (0) is dropped
    // and Assert (2) passes.
    if (!m_enabled.load() || severity < m_filter.load())
    {
        return;
    }
    if (tag.empty())
    {
        // The message goes in as an argument, not as the format string, so braces in it are
        // printed as they are.
        m_impl->logger->log(ToSpdlog(severity), "{}", message);
    }
    else
    {
        m_impl->logger->log(ToSpdlog(severity), "{}: {}", tag, message);
    }

    // The callbacks are copied and then run without the lock. m_sinksMutex is not recursive, so a
    // callback that adds or removes a sink would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(m_sinksMutex);
        for (auto& [id, sink] : m_sinks)
        {
            sinks.push_back(sink);
        }
    }
    if (!sinks.empty())
    {
        LogEntry entry{severity, std::string(tag), std::string(message)};
        for (auto& sink : sinks)
        {
            sink(entry);
        }
    }
}

bool Logger::OpenFile(const std::filesystem::path& file)
{
    try
    {
        std::filesystem::create_directories(file.parent_path());
        // Buffered lines of the file in use are written out before that file may be renamed below.
        if (m_impl->file)
        {
            m_impl->file->flush();
        }
        std::error_code error;
        if (std::filesystem::exists(file, error))
        {
            std::filesystem::path previous = file;
            // Appends to the whole name, so "run.log" becomes "run.log.1".
            previous += ".1";
            std::filesystem::rename(file, previous, error);
            if (error)
            {
                Write(LogSeverity::Warning, "cannot keep the previous log as " + previous.string() + ": " +
                                                error.message() + " (it is overwritten)");
            }
        }
        // The second argument truncates the file. Opening comes before the old sink is taken out,
        // so if the constructor throws, the logger keeps the file sink it had.
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
        sink->set_level(spdlog::level::trace);
        std::lock_guard lock(m_impl->flusherMutex);
        if (m_impl->file)
        {
            auto& sinks = m_impl->logger->sinks();
            std::erase(sinks, m_impl->file);
        }
        m_impl->file = sink;
        m_impl->logger->sinks().push_back(sink);
        m_impl->StartFlusher();
        return true;
    }
    catch (const std::exception& e)
    {
        Write(LogSeverity::Warning,
              std::string("cannot open the log file ") + file.string() + ": " + e.what());
        return false;
    }
}

void Logger::SetFlushInterval(std::chrono::milliseconds interval)
{
    {
        std::lock_guard lock(m_impl->flusherMutex);
        // A zero or negative interval would make wait_for return at once and the flusher spin.
        m_impl->interval = std::max(interval, std::chrono::milliseconds(1));
    }
    // Without the wake-up, a change from 1000 ms to 50 ms would take effect only after the old
    // wait had run out.
    m_impl->wake.notify_all();
}

void Logger::SetConsoleOutput(bool on)
{
    // Only the console sink's level changes, so the file and the callbacks still get every entry.
    m_impl->console->set_level(on ? spdlog::level::trace : spdlog::level::off);
}

void Logger::Flush()
{
    m_impl->logger->flush();
}

Logger::SinkId Logger::AddSink(Sink sink)
{
    std::lock_guard lock(m_sinksMutex);
    // Ids count up and are not handed out again after a removal, so an old id cannot remove a
    // later sink.
    SinkId id = m_nextSinkId++;
    m_sinks.emplace_back(id, std::move(sink));
    return id;
}

void Logger::RemoveSink(SinkId id)
{
    std::lock_guard lock(m_sinksMutex);
    std::erase_if(m_sinks, [id](const auto& entry) { return entry.first == id; });
}

ScopedLogCapture::ScopedLogCapture(Logger& logger) : m_logger(logger)
{
    // Registered in the body, once m_mutex and m_entries exist, because another thread may log
    // through the new sink at once.
    m_id = m_logger.AddSink(
        [this](const LogEntry& entry)
        {
            std::lock_guard lock(m_mutex);
            m_entries.push_back(entry);
        });
}

ScopedLogCapture::~ScopedLogCapture()
{
    m_logger.RemoveSink(m_id);
}

std::vector<LogEntry> ScopedLogCapture::Entries() const
{
    std::lock_guard lock(m_mutex);
    return m_entries;
}

bool ScopedLogCapture::Contains(LogSeverity severity, std::string_view text) const
{
    std::lock_guard lock(m_mutex);
    for (const auto& entry : m_entries)
    {
        // The severity must match exactly, and only the message is searched, not the tag.
        if (entry.severity == severity && entry.message.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

void ScopedLogCapture::Clear()
{
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace engine
