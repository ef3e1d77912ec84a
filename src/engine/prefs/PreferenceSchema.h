#pragma once

#include <string_view>

namespace engine::prefs_schema
{

/// The preference file's layout. Shared with the benchmark so that its raw SQLite baseline does
/// exactly the work the store does.

/// Stored in `PRAGMA user_version`; a file with another version is not ours.
inline constexpr int k_version = 1;

inline constexpr std::string_view k_table = "prefs";

/// One row per key; `type` holds a TypeCode, `value` has no declared type so each value keeps the
/// storage class it was bound with (INTEGER, REAL or TEXT).
inline constexpr const char* k_createSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

inline constexpr const char* k_upsertSql = "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                           "ON CONFLICT (key) DO UPDATE SET type = excluded.type, "
                                           "value = excluded.value";
inline constexpr const char* k_deleteSql = "DELETE FROM prefs WHERE key = ?1";
inline constexpr const char* k_deleteAllSql = "DELETE FROM prefs";
inline constexpr const char* k_selectAllSql = "SELECT key, type, value FROM prefs";

/// WAL with NORMAL sync: a commit costs no fsync, and a crash loses at most the last commits,
/// never the file.
inline constexpr const char* k_journalModeSql = "PRAGMA journal_mode = WAL";
inline constexpr const char* k_synchronousSql = "PRAGMA synchronous = NORMAL";

/// Values of the `type` column.
enum class TypeCode : int
{
    Int = 0,
    Float = 1,
    String = 2,
};

} // namespace engine::prefs_schema
