#pragma once

#include "framework/runtime/saves/Cryptography.h"
#include "framework/runtime/saves/CryptographySettings.h"
#include "framework/runtime/saves/SaveError.h"
#include "framework/runtime/saves/SaveKey.h"
#include "framework/runtime/saves/SaveValueJson.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace framework
{

/// Where and how the framework's values are stored.
struct SaveUtilsSettings
{
    /// The application's persistent data folder (engine::AppInfo::persistentDataPath); created
    /// when missing.
    std::filesystem::path folder;
    /// Stores the plain JSON text instead of the cipher text, as the development editor does
    /// (engine::AppInfo::isEditor; false for the shipped game).
    bool inEditor = false;
    /// Fill from configuration and CryptographySettings::ApplyEnvironment() before construction.
    CryptographySettings cryptography;
};

/// The framework's persistent keyed values in "Saves.xml": a comment, then the root element "data"
/// with one child per key, named by the key, whose text is the value as compact JSON, encrypted by
/// Cryptography and Base64 (plain JSON in the editor). Children keep the order of their first
/// write. Reads are cached in the key; every write that is not cache-only rewrites the whole file
/// (atomically: see AtomicFile). The file is held in memory once opened, so changes made to it by
/// another party are seen only by a new instance. Main thread only; no locking.
class SaveUtils
{
public:
    static constexpr std::string_view k_fileName = "Saves.xml";
    static constexpr std::string_view k_rootName = "data";
    static constexpr std::string_view k_comment = "This file contains encrypted game data.";
    /// Logged when a write finds no document to write into (the store was never opened).
    static constexpr std::string_view k_noRootError = "PutXElementValue: Root element is null";

    /// Touches no file: call ResetState() at start-up, before the first scene loads.
    explicit SaveUtils(SaveUtilsSettings settings);
    ~SaveUtils();
    SaveUtils(const SaveUtils&) = delete;
    SaveUtils& operator=(const SaveUtils&) = delete;

    /// `folder` / "Saves.xml".
    const std::filesystem::path& SavesPath() const { return m_savesPath; }
    /// True once a document with a root element is held.
    bool IsOpen() const;

    /// Opens the store: CreateSavesFileIfNotExist(), then ReloadSaves().
    void ResetState();
    /// Loads the file; one that is not well-formed XML (cut short, no root, two roots) is deleted,
    /// with a warning, and replaced like a missing one by a new document holding the comment and an
    /// empty root, written at once. A well-formed file whose root is not "data" is not read: it is
    /// renamed to "Saves.xml.unreadable" (numbered when taken), logged as an error and replaced
    /// the same way. Other errors (the file cannot be read, the folder cannot be
    /// created or written) throw SaveError or std::filesystem::filesystem_error.
    void CreateSavesFileIfNotExist();
    /// Loads the file again; throws SaveError when it is missing, unreadable, not well-formed or
    /// not rooted in "data".
    void ReloadSaves();

    /// The key's value: the cached one once WasSet(); otherwise read from the held document,
    /// decrypted and decoded (T's default when the key is absent or empty), then cached. Throws
    /// SaveError naming the key when the stored text does not decrypt or does not fit T; nothing is
    /// cached then, so the next read tries again.
    template <class T> T GetValue(SaveKey<T>& key)
    {
        if (key.WasSet())
        {
            return key.CachedValue();
        }
        T value{};
        const std::optional<std::string> text = ReadStored(key.Key());
        if (text && !text->empty())
        {
            const nlohmann::json json = Decode(key.Key(), *text);
            try
            {
                value = SaveValueJson::FromJson<T>(json);
            }
            catch (const SaveError& error)
            {
                ThrowUnfit(key.Key(), error.what());
            }
            catch (const nlohmann::json::exception& error)
            {
                ThrowUnfit(key.Key(), error.what());
            }
        }
        key.Cache(value);
        return value;
    }

    /// Caches `value` in the key and, unless `onlyCache`, stores it and rewrites the file. Without
    /// an open store it logs k_noRootError and writes nothing (the value stays cached). Errors while
    /// writing the file throw std::filesystem::filesystem_error; the old file is then intact.
    template <class T> void PutValue(SaveKey<T>& key, T value, bool onlyCache = false)
    {
        key.Cache(std::move(value));
        if (onlyCache)
        {
            return;
        }
        Store(key.Key(), SaveValueJson::ToJson(key.CachedValue()));
    }

    /// Reads the key into its cache, as start-up does for the keys it primes. A value that cannot be
    /// read is logged as an error naming the key and left uncached, so its own reader meets the
    /// error; the start-up goes on.
    template <class T> void Prime(SaveKey<T>& key)
    {
        try
        {
            T value = GetValue(key);
            PutValue(key, std::move(value), true);
        }
        catch (const SaveError& error)
        {
            LogPrimingError(error);
        }
    }

    /// The stored text (cipher text, or JSON in the editor) of `key` in the held document; absent
    /// when the store is not open or the key was never written.
    std::optional<std::string> StoredText(std::string_view key) const;

    /// The one Cryptography of this store, made on first use from the settings' pair.
    Cryptography& SharedCryptography();
    /// Releases the cipher object; the next use makes a new one.
    void DisposeCryptography();

private:
    struct Document;

    /// StoredText(), with a warning when the store was never opened.
    std::optional<std::string> ReadStored(const std::string& key) const;
    nlohmann::json Decode(const std::string& key, const std::string& text);
    void Store(const std::string& key, const nlohmann::json& value);
    /// Loads the file into `document`; false when it is not well-formed (`problem` says why).
    bool Load(Document& document, std::string& problem) const;
    void WriteDocument();
    static bool HasOurRoot(const Document& document);
    /// Renames the file to the first free "Saves.xml.unreadable[-N]"; returns the new path.
    std::filesystem::path MoveAside() const;
    static void LogPrimingError(const SaveError& error);
    [[noreturn]] static void ThrowUnfit(const std::string& key, const char* what);

    SaveUtilsSettings m_settings;
    std::filesystem::path m_savesPath;
    std::unique_ptr<Document> m_document; ///< null until opened
    std::unique_ptr<Cryptography> m_cryptography;
};

} // namespace framework
