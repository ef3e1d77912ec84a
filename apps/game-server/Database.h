#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

namespace game_server
{

/// The database could not be opened, read or written; the message names the operation.
class DatabaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One analytics event as a client sent it.
struct UserEventRow
{
    long long id = 0;       ///< given by the database
    std::string receivedAt; ///< UTC, ISO 8601; given by the database when empty
    std::optional<std::string> idfa;
    std::string action;
    std::optional<std::string> country;
    std::optional<std::string> language;
    std::optional<std::string> platform;
    std::optional<std::string> appVersion;
    std::optional<std::string> eventData; ///< the "EventData" object as JSON text; absent for null
};

/// One stored data field: a per-account, per-game value.
struct DataFieldRow
{
    int accountId = 0;
    int gameId = 0;
    int fieldId = 0;
    std::string value = "null"; ///< JSON text
    std::string lastUpdate;     ///< ISO 8601 text as the client sent it
};

/// The server's SQLite store: user events and data fields. Every statement binds its values as
/// parameters. One connection, serialised by a lock: handlers on the server's worker threads may
/// call it at once.
class Database
{
public:
    /// Opens (or creates) `file` and its tables; ":memory:" keeps everything in memory. Throws
    /// DatabaseError naming the file when it cannot be opened.
    explicit Database(const std::filesystem::path& file);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Stores the event and returns its id.
    long long AddUserEvent(const UserEventRow& event);
    /// Every stored event, oldest first.
    std::vector<UserEventRow> UserEvents();

    std::optional<DataFieldRow> FindField(int accountId, int gameId, int fieldId);
    /// True when any field of (account, game) is stored.
    bool HasFieldsFor(int accountId, int gameId);
    /// Inserts or replaces each field, all in one transaction: either all are stored or none.
    void SetFields(const std::vector<DataFieldRow>& fields);

private:
    void Execute(const char* sql);

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};

} // namespace game_server
