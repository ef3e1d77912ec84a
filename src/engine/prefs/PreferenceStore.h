#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace engine
{

/// A preference file that exists but cannot be read at all (no permission): the message names the
/// file and what to do. Replacing it would hide the player's progress.
class PreferenceStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Persistent key-value store of ints, floats and strings, kept in one SQLite file.
/// Reads come from a cache loaded at open, so they are cheap and see unsaved writes. Writes are
/// buffered until Save(), which commits them in one transaction; the application calls it at the
/// end of every frame, so a crash loses at most the frame in progress. Types do not convert: a key
/// written as an int reads as the default through GetFloat and GetString. Not thread-safe.
class PreferenceStore
{
public:
    /// Opens or creates the store `file` (its folder is created). A file that cannot be opened or is
    /// corrupt (not a database, failed integrity check, wrong schema) is logged as one error line,
    /// moved aside with its -wal/-shm to "<name>.corrupt-<UTC timestamp>" (never deleted) and
    /// replaced by a fresh store. When no store can be made on disk at all (the folder cannot be
    /// written, the file is held by another process) the values live in memory for this session.
    /// A file that can be read but not written (it or its folder) is read, with one warning, and
    /// the session's writes stay in memory (IsReadOnly()). A file that cannot be read at all throws
    /// PreferenceStoreError. Single unreadable rows (a value of another storage class, an integer
    /// beyond 32 bits, an unknown type code) are each logged and skipped, or repaired when the
    /// value plainly is a whole number stored as text; the other rows are kept.
    explicit PreferenceStore(std::filesystem::path file);
    /// Commits pending writes (see Save()).
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// The value of `key`, or `defaultValue` when the key is missing or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// Sets `key` to `value`, replacing a value of any type; buffered until Save(). Writing the value
    /// the key already holds is not a write.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    /// True when `key` holds a value of any type.
    bool HasKey(std::string_view key) const;
    /// Removes `key`; buffered until Save(). A missing key is not a write.
    void DeleteKey(std::string_view key);
    /// Removes every key; writes made after it in the same frame survive it.
    void DeleteAll();

    /// Commits every buffered write in one transaction; does nothing when nothing was written.
    /// Returns false (and logs) on failure, keeping the writes buffered for the next call.
    bool Save();
    bool HasPendingWrites() const { return m_deleteAllPending || !m_dirtyKeys.empty(); }

    const std::filesystem::path& File() const { return m_file; }
    /// True when the constructor had to move a broken file aside.
    bool RecoveredFromCorruption() const { return m_recoveredFromCorruption; }
    /// False when the values only live in memory this session (see the constructor).
    bool IsPersistent() const { return m_persistent; }
    /// True when the file was read but cannot be written; IsPersistent() is false then.
    bool IsReadOnly() const { return m_readOnly; }

private:
    using Value = std::variant<int, float, std::string>;

    struct KeyHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

    struct Database;

    void Open();
    /// Reads a file that cannot be written; false when even that fails.
    bool OpenReadOnly(const std::string& why);
    template <typename T> void Set(std::string_view key, T value);
    const Value* Find(std::string_view key) const;

    std::filesystem::path m_file;
    std::unique_ptr<Database> m_db;
    ValueMap m_values;
    /// Keys written or deleted since the last commit; their current state is in m_values.
    KeySet m_dirtyKeys;
    bool m_deleteAllPending = false;
    bool m_recoveredFromCorruption = false;
    bool m_persistent = true;
    bool m_readOnly = false;
    /// Set after a failed Save() so that a lasting failure logs once, not every frame.
    bool m_saveFailing = false;
};

} // namespace engine
