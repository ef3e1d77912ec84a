#include "engine/prefs/PreferenceStore.h"

#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceSchema.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <sqlite3.h>
#include <type_traits>
#include <unistd.h>

namespace engine
{

namespace
{

using prefs_schema::TypeCode;

constexpr std::string_view k_logTag = "Prefs";
// Opening waits this long for another process that briefly holds the file; saves never wait.
constexpr int k_openBusyTimeoutMs = 1000;

struct StatementDeleter
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

struct ConnectionDeleter
{
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionDeleter>;

/// Why opening failed: a broken file is moved aside, while a file that is only unavailable right now
/// (held by another process, disk full, I/O error) is left alone so that it is not lost. A file that
/// cannot be written is read only; one that cannot be opened for lack of permission stops the start.
enum class OpenFailure
{
    BrokenFile,
    Unavailable,
    ReadOnly,
    NoPermission,
};

struct OpenError
{
    OpenFailure kind = OpenFailure::BrokenFile;
    std::string reason;
};

OpenFailure Classify(int resultCode)
{
    switch (resultCode & 0xff)
    {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_INTERRUPT:
        return OpenFailure::Unavailable;
    case SQLITE_READONLY:
        return OpenFailure::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return OpenFailure::NoPermission;
    default:
        return OpenFailure::BrokenFile;
    }
}

std::string Quoted(const std::filesystem::path& path)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "'" + string + "'".
    std::string text(1, '\'');
    text += path.native();
    text += '\'';
    return text;
}

void LogLine(LogSeverity severity, const std::string& message)
{
    Logger::Default().Write(severity, k_logTag, message);
}

std::string UtcTimestamp()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix)
{
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

/// Moves `file` and its -wal/-shm/-journal to "<file>.corrupt-<UTC timestamp>" (a counter is added
/// when that name is taken). The logs must go too: left behind, they would be replayed into the fresh file.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::error_code& error)
{
    const std::string stem = file.string() + ".corrupt-" + UtcTimestamp();
    std::filesystem::path target = stem;
    for (int counter = 2; std::filesystem::exists(target, error); ++counter)
    {
        target = stem + "-" + std::to_string(counter);
    }
    if (error)
    {
        return {};
    }
    std::filesystem::rename(file, target, error);
    for (const char* suffix : {"-wal", "-shm", "-journal"})
    {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        if (!error && std::filesystem::exists(companion, error))
        {
            std::filesystem::rename(companion, WithSuffix(target, suffix), error);
        }
    }
    return target;
}

/// While a file is being checked, closing it must leave it and its -wal exactly as found: SQLite
/// would otherwise checkpoint into it and delete the -wal, even one it could not read.
void KeepFileAsFoundOnClose(sqlite3* connection, bool keep)
{
    int persist = keep ? 1 : 0;
    sqlite3_db_config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    sqlite3_file_control(connection, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
}

/// `file` as an SQLite URI that opens it read-only without locking or its -wal: the last resort for
/// reading a WAL file whose folder cannot be written.
std::string ImmutableUri(const std::filesystem::path& file)
{
    std::string uri = "file:";
    for (const char c : file.string())
    {
        if (c == '%' || c == '?' || c == '#')
        {
            static constexpr char k_hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += k_hex[static_cast<unsigned char>(c) >> 4];
            uri += k_hex[static_cast<unsigned char>(c) & 0xf];
        }
        else
        {
            uri += c;
        }
    }
    return uri + "?mode=ro&immutable=1";
}

/// True when `path` exists but `access` is refused for it.
bool Refused(const std::filesystem::path& path, int access)
{
    return ::access(path.c_str(), access) != 0 && (errno == EACCES || errno == EPERM || errno == EROFS);
}

/// The advice for a file or folder that this user may not write or read.
std::string OwnershipAdvice(const std::filesystem::path& file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    return "make the folder and its files yours again (for example: sudo chown -R \"$USER\" " +
           Quoted(folder) + ")";
}

bool SameBits(float a, float b)
{
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

} // namespace

/// The connection and the statements reused by every Save().
struct PreferenceStore::Database
{
    // Declared first so that it is closed after the statements are finalized.
    Connection connection;
    Statement begin;
    Statement commit;
    Statement rollback;
    Statement upsert;
    Statement remove;
    Statement removeAll;

    /// Opens `file`, checks it and loads every row into `values`; null (with `error` set, and `values`
    /// partly filled) on failure.
    /// `readOnly` only reads: no schema is made, and the result only holds what was loaded.
    /// Keys whose rows were repaired while loading go into `repaired`.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, ValueMap& values,
                                          KeySet& repaired, OpenError& error, bool readOnly = false);

    /// Writes the pending changes in one transaction; on failure rolls back and sets `error`.
    bool Commit(const ValueMap& values, const KeySet& dirtyKeys, bool deleteAll, std::string& error);

private:
    sqlite3* Handle() const { return connection.get(); }
    Statement Prepare(const char* sql, int& resultCode) const;
    bool Execute(const char* sql, OpenError& error) const;
    /// `empty` is set for a file without any table; a writable one is then made ours.
    bool CheckSchema(OpenError& error, bool readOnly, bool& empty) const;
    bool Load(const std::filesystem::path& file, ValueMap& values, KeySet& repaired, OpenError& error) const;
    bool Fail(int resultCode, OpenError& error) const;
};

Statement PreferenceStore::Database::Prepare(const char* sql, int& resultCode) const
{
    sqlite3_stmt* statement = nullptr;
    resultCode = sqlite3_prepare_v3(Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

bool PreferenceStore::Database::Fail(int resultCode, OpenError& error) const
{
    error.kind = Classify(resultCode);
    error.reason = sqlite3_errmsg(Handle());
    return false;
}

bool PreferenceStore::Database::Execute(const char* sql, OpenError& error) const
{
    const int resultCode = sqlite3_exec(Handle(), sql, nullptr, nullptr, nullptr);
    return resultCode == SQLITE_OK || Fail(resultCode, error);
}

bool PreferenceStore::Database::CheckSchema(OpenError& error, bool readOnly, bool& empty) const
{
    int resultCode = SQLITE_OK;
    Statement version = Prepare("PRAGMA user_version", resultCode);
    if (resultCode != SQLITE_OK || (resultCode = sqlite3_step(version.get())) != SQLITE_ROW)
    {
        return Fail(resultCode, error);
    }
    const int userVersion = sqlite3_column_int(version.get(), 0);

    Statement objects = Prepare("SELECT type, name, sql FROM sqlite_schema", resultCode);
    if (resultCode != SQLITE_OK)
    {
        return Fail(resultCode, error);
    }
    int objectCount = 0;
    bool ours = true;
    while ((resultCode = sqlite3_step(objects.get())) == SQLITE_ROW)
    {
        ++objectCount;
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 0));
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 1));
        const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(objects.get(), 2));
        ours = ours && type && name && sql && std::string_view(type) == "table" &&
               name == prefs_schema::k_table && std::string_view(sql) == prefs_schema::k_createSql;
    }
    if (resultCode != SQLITE_DONE)
    {
        return Fail(resultCode, error);
    }

    empty = objectCount == 0 && userVersion == 0;
    if (empty && readOnly)
    {
        return true;
    }
    if (empty)
    {
        // A new (or empty) file: make it ours.
        const std::string create = std::string("BEGIN; ") + prefs_schema::k_createSql +
                                   "; PRAGMA user_version = " + std::to_string(prefs_schema::k_version) +
                                   "; COMMIT;";
        return Execute(create.c_str(), error);
    }
    if (userVersion != prefs_schema::k_version || objectCount != 1 || !ours)
    {
        error.kind = OpenFailure::BrokenFile;
        error.reason = "wrong schema: expected only the table '" + std::string(prefs_schema::k_table) +
                       "' at version " + std::to_string(prefs_schema::k_version) + ", found " +
                       std::to_string(objectCount) + " object(s) at version " + std::to_string(userVersion);
        return false;
    }
    return true;
}

bool PreferenceStore::Database::Load(const std::filesystem::path& file, ValueMap& values, KeySet& repaired,
                                     OpenError& error) const
{
    int resultCode = SQLITE_OK;
    Statement select = Prepare(prefs_schema::k_selectAllSql, resultCode);
    if (resultCode != SQLITE_OK)
    {
        return Fail(resultCode, error);
    }
    sqlite3_stmt* row = select.get();
    while ((resultCode = sqlite3_step(row)) == SQLITE_ROW)
    {
        // Storage classes first: reading a column as text may convert it.
        const bool keyIsText = sqlite3_column_type(row, 0) == SQLITE_TEXT;
        const bool typeIsInteger = sqlite3_column_type(row, 1) == SQLITE_INTEGER;
        const int storage = sqlite3_column_type(row, 2);
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
        const sqlite3_int64 type = sqlite3_column_int64(row, 1);
        std::string problem;
        if (!keyIsText || !typeIsInteger)
        {
            problem = "its key or type code is of the wrong kind";
        }
        else if (type == static_cast<int>(TypeCode::Int) && storage == SQLITE_INTEGER)
        {
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
            {
                values.emplace(std::move(key), Value(std::in_place_type<int>, static_cast<int>(number)));
            }
            else
            {
                problem = "the integer " + std::to_string(number) + " does not fit in 32 bits";
            }
        }
        else if (type == static_cast<int>(TypeCode::Int) && storage == SQLITE_TEXT)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            const std::string_view digits(text ? text : "",
                                          static_cast<size_t>(sqlite3_column_bytes(row, 2)));
            int number = 0;
            const auto [end, failure] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
            if (failure == std::errc() && end == digits.data() + digits.size() && !digits.empty())
            {
                // A whole number written as text: read as the number and written back as one.
                LogLine(LogSeverity::Warning, "Preference store " + Quoted(file) + ": the key '" + key +
                                                  "' held its integer as text; it is read as " +
                                                  std::to_string(number) + " and stored as a number.");
                repaired.emplace(key);
                values.emplace(std::move(key), Value(std::in_place_type<int>, number));
            }
            else
            {
                problem = "an integer stored as text that is no 32-bit whole number";
            }
        }
        else if (type == static_cast<int>(TypeCode::Float) && storage == SQLITE_FLOAT)
        {
            // Stored from a float, so the narrowing is exact.
            values.emplace(std::move(key), static_cast<float>(sqlite3_column_double(row, 2)));
        }
        else if (type == static_cast<int>(TypeCode::String) && storage == SQLITE_TEXT)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            values.emplace(std::move(key), std::string(text ? text : "", sqlite3_column_bytes(row, 2)));
        }
        else if (type < static_cast<int>(TypeCode::Int) || type > static_cast<int>(TypeCode::String))
        {
            problem = "unknown type code " + std::to_string(type);
        }
        else
        {
            problem = "its value is stored as another kind than its type code says";
        }
        if (!problem.empty())
        {
            // One bad row costs that key only; the row stays in the file until the key is written.
            LogLine(LogSeverity::Warning, "Preference store " + Quoted(file) + ": the row of key '" + key +
                                              "' cannot be read (" + problem +
                                              "); it is skipped, so the key reads as its default.");
        }
    }
    return resultCode == SQLITE_DONE || Fail(resultCode, error);
}

std::unique_ptr<PreferenceStore::Database> PreferenceStore::Database::Open(const std::filesystem::path& file,
                                                                           ValueMap& values, KeySet& repaired,
                                                                           OpenError& error, bool readOnly)
{
    auto database = std::make_unique<Database>();
    sqlite3* handle = nullptr;
    const int readOnlyFlags =
        SQLITE_OPEN_READONLY | (file.native().starts_with("file:") ? SQLITE_OPEN_URI : 0);
    const int openCode =
        sqlite3_open_v2(file.c_str(), &handle,
                        readOnly ? readOnlyFlags : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    database->connection.reset(handle);
    if (openCode != SQLITE_OK)
    {
        database->Fail(openCode, error);
        return nullptr;
    }
    KeepFileAsFoundOnClose(handle, true);
    if (!readOnly && sqlite3_db_readonly(handle, "main") == 1)
    {
        error = {OpenFailure::ReadOnly, "the file is read-only"};
        return nullptr;
    }
    sqlite3_busy_timeout(handle, k_openBusyTimeoutMs);

    // The first read of the file: a file that is not a database fails here.
    int resultCode = SQLITE_OK;
    Statement check = database->Prepare("PRAGMA integrity_check", resultCode);
    if (resultCode != SQLITE_OK || (resultCode = sqlite3_step(check.get())) != SQLITE_ROW)
    {
        database->Fail(resultCode, error);
        return nullptr;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok")
    {
        error = {OpenFailure::BrokenFile,
                 std::string("integrity check failed: ") + (verdict ? verdict : "?")};
        return nullptr;
    }
    check.reset();

    bool empty = false;
    if (!database->CheckSchema(error, readOnly, empty) ||
        (!empty && !database->Load(file, values, repaired, error)))
    {
        return nullptr;
    }
    if (readOnly)
    {
        return database;
    }

    // Only a file found to be ours is switched to WAL, which rewrites its header.
    Statement journal = database->Prepare(prefs_schema::k_journalModeSql, resultCode);
    if (resultCode != SQLITE_OK || (resultCode = sqlite3_step(journal.get())) != SQLITE_ROW)
    {
        database->Fail(resultCode, error);
        return nullptr;
    }
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::string_view(mode) != "wal")
    {
        LogLine(LogSeverity::Warning, "Preference store " + Quoted(file) + " could not switch to WAL mode (" +
                                          (mode ? mode : "?") + "); saves will be slower.");
    }
    journal.reset();
    if (!database->Execute(prefs_schema::k_synchronousSql, error))
    {
        return nullptr;
    }

    struct
    {
        Statement& statement;
        const char* sql;
    } const statements[] = {
        {database->begin, "BEGIN IMMEDIATE"},
        {database->commit, "COMMIT"},
        {database->rollback, "ROLLBACK"},
        {database->upsert, prefs_schema::k_upsertSql},
        {database->remove, prefs_schema::k_deleteSql},
        {database->removeAll, prefs_schema::k_deleteAllSql},
    };
    for (const auto& [statement, sql] : statements)
    {
        statement = database->Prepare(sql, resultCode);
        if (resultCode != SQLITE_OK)
        {
            database->Fail(resultCode, error);
            return nullptr;
        }
    }
    // From now on a busy file fails the save at once; the writes stay buffered for the next frame.
    sqlite3_busy_timeout(handle, 0);
    KeepFileAsFoundOnClose(handle, false);
    return database;
}

bool PreferenceStore::Database::Commit(const ValueMap& values, const KeySet& dirtyKeys, bool deleteAll,
                                       std::string& error)
{
    auto run = [&](sqlite3_stmt* statement)
    {
        const int resultCode = sqlite3_step(statement);
        if (resultCode != SQLITE_DONE)
        {
            error = sqlite3_errmsg(Handle());
        }
        sqlite3_reset(statement);
        return resultCode == SQLITE_DONE;
    };

    if (!run(begin.get()))
    {
        return false;
    }
    bool ok = !deleteAll || run(removeAll.get());
    for (auto key = dirtyKeys.begin(); ok && key != dirtyKeys.end(); ++key)
    {
        // Keys and values outlive the step, so SQLite need not copy them.
        const auto found = values.find(*key);
        if (found == values.end())
        {
            sqlite3_bind_text(remove.get(), 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
            ok = run(remove.get());
            continue;
        }
        sqlite3_stmt* statement = upsert.get();
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        TypeCode type = TypeCode::String;
        if (const int* number = std::get_if<int>(&found->second))
        {
            type = TypeCode::Int;
            sqlite3_bind_int(statement, 3, *number);
        }
        else if (const float* real = std::get_if<float>(&found->second))
        {
            type = TypeCode::Float;
            sqlite3_bind_double(statement, 3, *real);
        }
        else
        {
            const std::string& text = std::get<std::string>(found->second);
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        sqlite3_bind_int(statement, 2, static_cast<int>(type));
        ok = run(statement);
    }
    ok = ok && run(commit.get());
    if (!ok && !sqlite3_get_autocommit(Handle()))
    {
        std::string commitError = error;
        run(rollback.get());
        error = commitError;
    }
    return ok;
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : m_file(std::move(file))
{
    Open();
}

PreferenceStore::~PreferenceStore()
{
    if (HasPendingWrites())
    {
        Save();
    }
}

void PreferenceStore::Open()
{
    if (m_file.empty())
    {
        LogLine(LogSeverity::Error,
                "PreferenceStore needs a file path; pass the data folder's preference file. "
                "Preferences are kept in memory for this session.");
        m_persistent = false;
        return;
    }
    std::error_code folderError;
    if (m_file.has_parent_path())
    {
        // A failure shows up as the open failing, with SQLite's reason.
        std::filesystem::create_directories(m_file.parent_path(), folderError);
    }

    std::error_code existsError;
    if (std::filesystem::exists(m_file, existsError))
    {
        const std::filesystem::path folder = m_file.has_parent_path() ? m_file.parent_path() : ".";
        if (Refused(m_file, R_OK))
        {
            throw PreferenceStoreError("The preference store " + Quoted(m_file) +
                                       " cannot be read (permission denied), so the progress in it cannot "
                                       "be shown; " +
                                       OwnershipAdvice(m_file) + " and start again.");
        }
        if ((Refused(m_file, W_OK) || Refused(folder, W_OK)) && OpenReadOnly("permission denied"))
        {
            return;
        }
    }

    OpenError error;
    KeySet repaired;
    if ((m_db = Database::Open(m_file, m_values, repaired, error)))
    {
        m_dirtyKeys = std::move(repaired);
        return;
    }
    m_values.clear();
    if (error.kind == OpenFailure::ReadOnly && OpenReadOnly(error.reason))
    {
        return;
    }
    if (error.kind == OpenFailure::NoPermission && std::filesystem::exists(m_file, existsError))
    {
        throw PreferenceStoreError("The preference store " + Quoted(m_file) + " cannot be opened (" +
                                   error.reason + "), so the progress in it cannot be shown; " +
                                   OwnershipAdvice(m_file) + " and start again.");
    }
    const std::string memoryOnly = "; preferences are kept in memory for this session.";
    if (error.kind != OpenFailure::BrokenFile || !std::filesystem::exists(m_file, existsError))
    {
        LogLine(LogSeverity::Error, "Preference store " + Quoted(m_file) + " cannot be opened (" +
                                        error.reason + ")" + memoryOnly);
        m_persistent = false;
        return;
    }

    std::error_code moveError;
    const std::filesystem::path aside = MoveAside(m_file, moveError);
    if (moveError)
    {
        LogLine(LogSeverity::Error, "Preference store " + Quoted(m_file) + " is unusable (" + error.reason +
                                        ") and could not be moved aside (" + moveError.message() + ")" +
                                        memoryOnly);
        m_persistent = false;
        return;
    }
    m_recoveredFromCorruption = true;
    const std::string broken = "Preference store " + Quoted(m_file) + " is unusable (" + error.reason +
                               "); moved it aside to " + Quoted(aside);
    OpenError freshError;
    KeySet none;
    if ((m_db = Database::Open(m_file, m_values, none, freshError)))
    {
        LogLine(LogSeverity::Error, broken + " and started a fresh store.");
        return;
    }
    m_values.clear();
    LogLine(LogSeverity::Error,
            broken + ", but a fresh store failed too (" + freshError.reason + ")" + memoryOnly);
    m_persistent = false;
}

bool PreferenceStore::OpenReadOnly(const std::string& why)
{
    m_values.clear();
    KeySet repaired;
    OpenError error;
    std::unique_ptr<Database> reader = Database::Open(m_file, m_values, repaired, error, true);
    if (!reader)
    {
        // A WAL file needs its -shm, which a folder that cannot be written cannot hold.
        m_values.clear();
        repaired.clear();
        reader = Database::Open(ImmutableUri(m_file), m_values, repaired, error, true);
    }
    if (!reader)
    {
        m_values.clear();
        return false;
    }
    // Repaired keys stay as read: nothing reaches the file this session.
    m_readOnly = true;
    m_persistent = false;
    LogLine(LogSeverity::Warning, "Preference store " + Quoted(m_file) + " cannot be written (" + why +
                                      "): the progress in it is shown, but changes are kept in memory for "
                                      "this session only; " +
                                      OwnershipAdvice(m_file) + " to save again.");
    return true;
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const
{
    const Value* value = Find(key);
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    const Value* value = Find(key);
    const float* real = value ? std::get_if<float>(value) : nullptr;
    return real ? *real : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return Find(key) != nullptr;
}

template <typename T> void PreferenceStore::Set(std::string_view key, T value)
{
    // Strings arrive as views; they are stored as std::string.
    using Stored = std::conditional_t<std::is_same_v<T, std::string_view>, std::string, T>;
    const auto found = m_values.find(key);
    if (found == m_values.end())
    {
        m_values.emplace(std::string(key), Value(std::in_place_type<Stored>, value));
    }
    else if (Stored* current = std::get_if<Stored>(&found->second))
    {
        if constexpr (std::is_same_v<Stored, float>)
        {
            // Bitwise, so that -0.0 over 0.0 is still written.
            if (SameBits(*current, value))
            {
                return;
            }
        }
        else if (*current == value)
        {
            return;
        }
        *current = value;
    }
    else
    {
        found->second.template emplace<Stored>(value);
    }
    if (m_dirtyKeys.find(key) == m_dirtyKeys.end())
    {
        m_dirtyKeys.emplace(key);
    }
}

void PreferenceStore::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    if (std::isnan(value))
    {
        // SQLite would store NaN as NULL, which reads back as no float at all.
        LogLine(LogSeverity::Warning,
                "SetFloat(\"" + std::string(key) +
                    "\"): NaN cannot be stored, the key keeps its value; store a number.");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value)
{
    Set(key, value);
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
    {
        return;
    }
    m_values.erase(found);
    if (m_dirtyKeys.find(key) == m_dirtyKeys.end())
    {
        m_dirtyKeys.emplace(key);
    }
}

void PreferenceStore::DeleteAll()
{
    // Earlier writes of this frame are covered by the delete-all; later ones mark their keys again.
    m_values.clear();
    m_dirtyKeys.clear();
    m_deleteAllPending = true;
}

bool PreferenceStore::Save()
{
    if (!HasPendingWrites())
    {
        return true;
    }
    if (!m_db)
    {
        // Memory-only session: the cache is all there is.
        m_dirtyKeys.clear();
        m_deleteAllPending = false;
        return true;
    }
    std::string error;
    if (!m_db->Commit(m_values, m_dirtyKeys, m_deleteAllPending, error))
    {
        if (!m_saveFailing)
        {
            LogLine(LogSeverity::Error, "Could not save preferences to " + Quoted(m_file) + " (" + error +
                                            "); the writes stay buffered and are retried at the next save.");
        }
        m_saveFailing = true;
        return false;
    }
    if (m_saveFailing)
    {
        LogLine(LogSeverity::Log, "Preferences saved to " + Quoted(m_file) + " again.");
        m_saveFailing = false;
    }
    m_dirtyKeys.clear();
    m_deleteAllPending = false;
    return true;
}

} // namespace engine
