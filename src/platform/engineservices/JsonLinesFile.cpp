/*
 * Stamps JSON records with the current UTC time and keeps them in memory and, given a path, as
 * lines at the end of a file. One mutex covers both steps, so memory and file receive records in
 * the same order. The file is opened afresh for each append.
 */
#include "platform/engineservices/JsonLinesFile.h"

#include "engine/log/Logger.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <system_error>

namespace platform
{

namespace
{
std::string UtcNowText()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Milliseconds within the current second: 1700000000123 since the epoch gives 123.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}
} // namespace

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : m_path(std::move(path)) {}

bool JsonLinesFile::Append(nlohmann::json record)
{
    record["time"] = UtcNowText();
    // Indent -1 keeps the record on one line, and invalid UTF-8 is replaced where the default
    // handler would throw. This must precede the move into memory below.
    const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::lock_guard lock(m_mutex);
    m_records.push_back(std::move(record));
    if (m_path.empty())
    {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(m_path.parent_path(), error);
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the check so that errors in writing buffered data show in the stream state.
    out.flush();
    if (!out)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning, "PLAT",
                                        "cannot append to " + m_path.string() +
                                            "; check that the data folder is writable");
        return false;
    }
    return true;
}

std::vector<nlohmann::json> JsonLinesFile::Records() const
{
    std::lock_guard lock(m_mutex);
    return m_records;
}

} // namespace platform
