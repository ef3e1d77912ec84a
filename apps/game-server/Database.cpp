/*
 * Keeps user events and game data fields in one SQLite file over a single connection. The methods
 * that read or write rows hold m_mutex for their whole run and use a local Statement to prepare,
 * bind and step their SQL; it is declared after the lock, so it is finalised before the mutex is
 * released. SQLite failures surface as DatabaseError. The constructor opens the file and creates
 * the tables, so the other methods can count on both.
 */
#include "game-server/Database.h"

#include <sqlite3.h>

namespace game_server
{

namespace
{
/// A prepared statement, finalised when it goes.
class Statement
{
public:
    // If preparing fails the destructor does not run, but SQLite then leaves the handle null, so
    // there is nothing to finalise.
    Statement(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        {
            throw DatabaseError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameter indexes start at 1, whereas the columns read by Integer and Text start at 0.
    void Bind(int index, long long value) { Check(sqlite3_bind_int64(m_statement, index, value)); }
    void Bind(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` need not
        // outlive it.
        Check(sqlite3_bind_text(m_statement, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    void Bind(int index, const std::optional<std::string>& value)
    {
        if (value)
        {
            Bind(index, *value);
        }
        else
        {
            Check(sqlite3_bind_null(m_statement, index));
        }
    }

    /// True while a row is available.
    bool Step()
    {
        // The INSERTs here yield no rows: one call runs them to the end and gives false.
        const int result = sqlite3_step(m_statement);
        if (result == SQLITE_ROW)
        {
            return true;
        }
        if (result != SQLITE_DONE)
        {
            throw DatabaseError(std::string("a statement failed: ") + sqlite3_errmsg(m_db));
        }
        return false;
    }

    /// Makes the statement ready to run again with new values.
    void Reset()
    {
        // Values can be bound again only after a reset, and a reset alone would keep the old
        // bindings.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }

    long long Integer(int column) { return sqlite3_column_int64(m_statement, column); }
    std::optional<std::string> Text(int column)
    {
        if (sqlite3_column_type(m_statement, column) == SQLITE_NULL)
        {
            return std::nullopt;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        // The length is asked for after the text, so it counts the bytes of the UTF-8 form.
        return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_statement, column)));
    }

private:
    void Check(int result)
    {
        if (result != SQLITE_OK)
        {
            throw DatabaseError(std::string("cannot bind a value: ") + sqlite3_errmsg(m_db));
        }
    }

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
};

// IF NOT EXISTS lets this run at every start without touching stored rows, but it does not alter a
// table that already exists. ON CONFLICT in SetFields relies on the three-column primary key;
// without a matching unique key that statement cannot be prepared.
constexpr const char* k_schema = R"sql(
CREATE TABLE IF NOT EXISTS user_events (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    received_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
    idfa TEXT,
    action TEXT NOT NULL,
    country TEXT,
    language TEXT,
    platform TEXT,
    app_version TEXT,
    event_data TEXT
);
CREATE TABLE IF NOT EXISTS game_data_fields (
    account_id INTEGER NOT NULL,
    game_id INTEGER NOT NULL,
    field_id INTEGER NOT NULL CHECK (field_id BETWEEN 0 AND 65535),
    value TEXT NOT NULL,
    last_update TEXT NOT NULL,
    PRIMARY KEY (account_id, game_id, field_id)
);
)sql";
} // namespace

Database::Database(const std::filesystem::path& file)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr) != SQLITE_OK)
    {
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        // A failed open usually still yields a handle that must be closed, and closing null does
        // nothing. The reason is copied first because the message belongs to the handle.
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("cannot open the database " + file.string() + ": " + reason);
    }
    // Waits up to 2 seconds for another connection's lock before failing; set ahead of the schema,
    // which may need that lock itself.
    sqlite3_busy_timeout(m_db, 2000);
    try
    {
        Execute(k_schema);
    }
    catch (const DatabaseError& error)
    {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError("cannot use the database " + file.string() + ": " + error.what());
    }
}

Database::~Database()
{
    sqlite3_close(m_db);
}

// Takes no lock: SetFields calls it with m_mutex held, and the constructor before the object is
// shared.
void Database::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) != SQLITE_OK)
    {
        const std::string reason = message ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError(reason);
    }
}

long long Database::AddUserEvent(const UserEventRow& event)
{
    std::lock_guard lock(m_mutex);
    Statement insert(m_db, "INSERT INTO user_events (idfa, action, country, language, platform, app_version, "
                           "event_data) VALUES (?, ?, ?, ?, ?, ?, ?)");
    insert.Bind(1, event.idfa);
    insert.Bind(2, event.action);
    insert.Bind(3, event.country);
    insert.Bind(4, event.language);
    insert.Bind(5, event.platform);
    insert.Bind(6, event.appVersion);
    insert.Bind(7, event.eventData);
    insert.Step();
    // Read while still locked, so no other insert made through these methods can change the id
    // first.
    return sqlite3_last_insert_rowid(m_db);
}

std::vector<UserEventRow> Database::UserEvents()
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT id, received_at, idfa, action, country, language, platform, app_version, "
                           "event_data FROM user_events ORDER BY id");
    std::vector<UserEventRow> events;
    while (select.Step())
    {
        UserEventRow row;
        // Column numbers follow the SELECT list above, so the two must change together.
        row.id = select.Integer(0);
        row.receivedAt = select.Text(1).value_or("");
        row.idfa = select.Text(2);
        row.action = select.Text(3).value_or("");
        row.country = select.Text(4);
        row.language = select.Text(5);
        row.platform = select.Text(6);
        row.appVersion = select.Text(7);
        row.eventData = select.Text(8);
        events.push_back(std::move(row));
    }
    return events;
}

std::optional<DataFieldRow> Database::FindField(int accountId, int gameId, int fieldId)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT value, last_update FROM game_data_fields "
                           "WHERE account_id = ? AND game_id = ? AND field_id = ?");
    select.Bind(1, accountId);
    select.Bind(2, gameId);
    select.Bind(3, fieldId);
    // The condition covers the full primary key, so there is at most one row and one Step is
    // enough.
    if (!select.Step())
    {
        return std::nullopt;
    }
    DataFieldRow row;
    row.accountId = accountId;
    row.gameId = gameId;
    row.fieldId = fieldId;
    row.value = select.Text(0).value_or("null");
    row.lastUpdate = select.Text(1).value_or("");
    return row;
}

bool Database::HasFieldsFor(int accountId, int gameId)
{
    std::lock_guard lock(m_mutex);
    Statement select(m_db, "SELECT 1 FROM game_data_fields WHERE account_id = ? AND game_id = ? LIMIT 1");
    select.Bind(1, accountId);
    select.Bind(2, gameId);
    return select.Step();
}

void Database::SetFields(const std::vector<DataFieldRow>& fields)
{
    std::lock_guard lock(m_mutex);
    // Takes the write lock at once and outside the try, so a database that stays busy fails here,
    // where there is nothing to roll back yet.
    Execute("BEGIN IMMEDIATE");
    try
    {
        // One statement serves the whole batch, and a repeated key updates the row written earlier
        // in it. Living inside the try, it is finalised before the handler runs.
        Statement upsert(m_db,
                         "INSERT INTO game_data_fields (account_id, game_id, field_id, value, last_update) "
                         "VALUES (?, ?, ?, ?, ?) ON CONFLICT (account_id, game_id, field_id) "
                         "DO UPDATE SET value = excluded.value, last_update = excluded.last_update");
        for (const DataFieldRow& field : fields)
        {
            upsert.Bind(1, field.accountId);
            upsert.Bind(2, field.gameId);
            upsert.Bind(3, field.fieldId);
            upsert.Bind(4, field.value);
            upsert.Bind(5, field.lastUpdate);
            upsert.Step();
            upsert.Reset();
        }
        // The batch becomes visible to other connections only here, all rows together.
        Execute("COMMIT");
    }
    catch (...)
    {
        Execute("ROLLBACK");
        throw;
    }
}

} // namespace game_server
