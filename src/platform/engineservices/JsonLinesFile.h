#pragma once

#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace platform
{

/// An append-only record of JSON objects, one per line, as the stand-ins keep what they were asked
/// to send. Each record is also kept in memory. Without a path only the memory copy is kept.
/// Thread-safe.
class JsonLinesFile
{
public:
    /// `path` empty: memory only. The folder is created on the first write.
    explicit JsonLinesFile(std::filesystem::path path = {});

    const std::filesystem::path& Path() const { return m_path; }
    /// Appends `record` with a "time" member (UTC, ISO 8601) added. Returns false, after logging a
    /// warning, when the file cannot be written; the memory copy is kept all the same.
    bool Append(nlohmann::json record);
    /// The records appended since construction, oldest first.
    std::vector<nlohmann::json> Records() const;

private:
    std::filesystem::path m_path;
    mutable std::mutex m_mutex;
    std::vector<nlohmann::json> m_records;
};

} // namespace platform
