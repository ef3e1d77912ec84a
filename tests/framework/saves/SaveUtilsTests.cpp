/*
 * Exercises the save store against real files in a temporary folder. Values go in through typed
 * keys, become compact JSON, are encrypted unless the settings say the editor is running, and land
 * as child elements of one XML root. Each key object carries its own cached value, so a test that
 * wants to see the file opens a second store with new key objects. The fixture's Open() builds a
 * store and calls ResetState() on it, which has to come before keys are primed or read from disk.
 * The remaining tests damage, replace or block the file and check what is logged, thrown and kept.
 */
#include "engine/log/Logger.h"
#include "framework/runtime/saves/AtomicFile.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/runtime/saves/SaveUtils.h"
#include "framework/saves/SavesFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace framework::testing
{
namespace
{

using OptionalText = std::optional<std::string>;
using OptionalList = std::optional<std::vector<std::string>>;

// Encrypt("5") with the default pair; see the known answers of the cryptography tests.
constexpr const char* k_fiveCipherText = "hTrnSZI9/pG0TxuhjFJdBw==";
// Encrypt("[\"a\",\"b\"]") with the default pair; it holds a "+".
constexpr const char* k_listCipherText = "QaJGv2Q1cIYLqrYHppjVm7SVS9uTPKd+EcLeuJS6gdg=";

// Opening with no folder or file present has to create both. Priming then runs over a store
// without elements, so each primed key ends up holding its default.
TEST_F(SavesTest, FirstStartCreatesAnEmptyStoreAndEveryPrimedKeyReadsItsDefault)
{
    auto saves = Open();
    SaveKeysCommon common(*saves);
    SaveKeysTarvel tarvel(*saves);
    common.ResetState();
    tarvel.ResetState();

    // pugixml drops comments by default, so they are asked for here. The XML declaration is still
    // left out of the tree, which is why two nodes are expected and the declaration is checked on
    // the raw text below.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(SavesFile().c_str(), pugi::parse_default | pugi::parse_comments));
    std::vector<pugi::xml_node> nodes(document.children().begin(), document.children().end());
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[0].type(), pugi::node_comment);
    EXPECT_STREQ(nodes[0].value(), "This file contains encrypted game data.");
    EXPECT_STREQ(nodes[1].name(), "data");
    EXPECT_FALSE(nodes[1].first_child());
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(ReadFileText(SavesFile()).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u);

    // WasSet() together with an empty value means "looked up, nothing stored", which differs from
    // a key that has not been looked up yet.
    EXPECT_TRUE(common.AccountId().WasSet());
    EXPECT_EQ(common.AccountId().CachedValue(), std::nullopt);
    for (SaveKey<bool>* flag :
         {&common.LastDbConnectionSuccess(), &common.DebugUtilsOn(), &common.SettingNotificationsOn(),
          &common.SettingHapticsOn(), &common.SettingSoundOn(), &common.SettingMusicOn(),
          &common.LowPerformanceDevice(), &common.GameWasRated(), &tarvel.NotFirstLaunch()})
    {
        EXPECT_TRUE(flag->WasSet()) << flag->Key();
        EXPECT_FALSE(flag->CachedValue()) << flag->Key();
    }
    EXPECT_TRUE(tarvel.DisableAds().WasSet());
    EXPECT_EQ(tarvel.DisableAds().CachedValue(), std::nullopt);
    EXPECT_TRUE(tarvel.AppVersion().WasSet());
    EXPECT_EQ(tarvel.AppVersion().CachedValue(), std::nullopt);
    EXPECT_TRUE(tarvel.DebugConsoleCommandsHistory().WasSet());
    EXPECT_EQ(tarvel.DebugConsoleCommandsHistory().CachedValue(), std::nullopt);
    // Not primed.
    EXPECT_FALSE(tarvel.Login().WasSet());
    EXPECT_FALSE(tarvel.PasswordHash().WasSet());
    // A key that was not primed is looked up by GetValue itself, and a missing element gives the
    // empty value instead of an error.
    EXPECT_EQ(saves->GetValue(tarvel.Login()), std::nullopt);
}

// The writer runs in a forked child whose memory is gone when it ends, so the value can reach the
// parent only through the file.
TEST_F(SavesTest, EncryptedAccountIdWrittenByOneProcessIsReadByAnother)
{
    // The helper waits for the child, so the file is complete before the parent opens it. A throw
    // inside the child shows up as exit code 1.
    const int exitCode = RunInChildProcess(
        [&]
        {
            auto saves = Open();
            SaveKeysCommon common(*saves);
            saves->PutValue(common.AccountId(), std::optional<int>(5));
        });
    ASSERT_EQ(exitCode, 0);

    auto saves = Open();
    // The JSON of 5 is the single character "5", the plain text behind the constant. Comparing
    // cipher text works because equal text and an equal key pair give equal output, so this also
    // pins the stored format.
    EXPECT_EQ(saves->StoredText("AccountId"), k_fiveCipherText);
    SaveKeysCommon common(*saves);
    common.ResetState();
    EXPECT_EQ(saves->GetValue(common.AccountId()), 5);
}

// Passing true as the third argument updates the key's cache and leaves the document on disk
// alone.
TEST_F(SavesTest, CacheOnlyWriteChangesReadsButNotTheFile)
{
    auto saves = Open();
    SaveKeysCommon common(*saves);
    saves->PutValue(common.AccountId(), std::optional<int>(5));
    const std::string before = ReadFileText(SavesFile());

    saves->PutValue(common.AccountId(), std::optional<int>(7), true);
    EXPECT_EQ(saves->GetValue(common.AccountId()), 7);
    EXPECT_EQ(ReadFileText(SavesFile()), before);

    // The second store has keys with empty caches, so it reports the 5 on disk and not the 7
    // cached in the first store's key.
    auto fresh = Open();
    SaveKeysCommon freshCommon(*fresh);
    EXPECT_EQ(fresh->GetValue(freshCommon.AccountId()), 5);
}

// Covers both kinds of key: a primed one is reloaded at once, while one that is not primed only
// loses its cache and is loaded by the next GetValue.
TEST_F(SavesTest, PrimingDropsTheCacheAndReadsTheStoredValue)
{
    auto saves = Open();
    SaveKeysCommon common(*saves);
    SaveKeysTarvel tarvel(*saves);
    saves->PutValue(common.SettingSoundOn(), true);
    saves->PutValue(tarvel.Login(), OptionalText("player"));
    // The cache-only writes set cache and file at odds: the file holds true and "player", the
    // caches hold false and "changed". Whatever is read after priming therefore shows its source.
    saves->PutValue(common.SettingSoundOn(), false, true);
    saves->PutValue(tarvel.Login(), OptionalText("changed"), true);

    common.ResetState();
    tarvel.ResetState();
    EXPECT_TRUE(common.SettingSoundOn().WasSet());
    EXPECT_TRUE(common.SettingSoundOn().CachedValue());
    EXPECT_FALSE(tarvel.Login().WasSet());
    EXPECT_EQ(saves->GetValue(tarvel.Login()), "player");
}

// Pins the exact JSON text of each value type, the order of the elements, and the way back from
// file to value.
TEST_F(SavesTest, ValuesAreStoredAsCompactJsonWithNullsWritten)
{
    // The members are listed out of alphabetical order on purpose. nlohmann::json sorts object
    // keys, so the stored text starts with FieldId and ends with Value.
    const nlohmann::json field = {
        {"Value", nullptr}, {"FieldId", 2}, {"LastUpdateTime", "2024-05-01T10:00:00+02:00"}};
    {
        auto saves = Open();
        SaveKeysCommon common(*saves);
        SaveKeysTarvel tarvel(*saves);
        saves->PutValue(common.AccountId(), std::optional<int>());
        saves->PutValue(common.GameWasRated(), true);
        // 4000000000 is above 2147483647, the largest signed 32-bit number, so a detour through
        // int anywhere would change it.
        saves->PutValue(common.BundleVersion("main"), 4000000000u);
        saves->PutValue(common.GameDataFieldValue(5, 7, 2), field);
        // An optional that holds false has to be stored as false and not as null, or a reader
        // could not tell it from an unset value.
        saves->PutValue(tarvel.DisableAds(), std::optional<bool>(false));
        saves->PutValue(tarvel.Login(), OptionalText("\xC3\xA4\"x"));
        saves->PutValue(tarvel.AppVersion(), OptionalText(""));
        saves->PutValue(tarvel.DebugConsoleCommandsHistory(), OptionalList({"help", "quit"}));
    }

    // The pairs stand in the order of the writes above, because the list of keys collected from
    // them is also compared with the order of elements in the file.
    const std::pair<const char*, const char*> expected[] = {
        {"AccountId", "null"},
        {"GameWasRated", "true"},
        {"bundle_version_main", "4000000000"},
        {"df_value_cache_5_7_2",
         R"({"FieldId":2,"LastUpdateTime":"2024-05-01T10:00:00+02:00","Value":null})"},
        {"DisableAds", "false"},
        {"Login", "\"\xC3\xA4\\\"x\""},
        {"AppVersion", "\"\""},
        {"DebugConsoleCommandsHistory", R"(["help","quit"])"},
    };
    auto saves = Open();
    std::vector<std::string> order;
    for (const auto& [key, json] : expected)
    {
        const std::optional<std::string> stored = saves->StoredText(key);
        ASSERT_TRUE(stored) << key;
        // The decrypted text is compared as a string and not parsed first, so added spaces or
        // another member order would fail too.
        EXPECT_EQ(saves->SharedCryptography().Decrypt(*stored), json) << key;
        order.emplace_back(key);
    }
    EXPECT_EQ(StoredKeys(), order);

    SaveKeysCommon common(*saves);
    SaveKeysTarvel tarvel(*saves);
    common.ResetState();
    tarvel.ResetState();
    EXPECT_EQ(saves->GetValue(common.AccountId()), std::nullopt);
    EXPECT_TRUE(saves->GetValue(common.GameWasRated()));
    EXPECT_EQ(saves->GetValue(common.BundleVersion("main")), 4000000000u);
    EXPECT_EQ(saves->GetValue(common.GameDataFieldValue(5, 7, 2)), field);
    // Field 3 was never written, so its key yields the default JSON value, which is null.
    EXPECT_EQ(saves->GetValue(common.GameDataFieldValue(5, 7, 3)), nlohmann::json());
    EXPECT_EQ(saves->GetValue(tarvel.DisableAds()), false);
    EXPECT_EQ(saves->GetValue(tarvel.Login()), "\xC3\xA4\"x");
    EXPECT_EQ(saves->GetValue(tarvel.AppVersion()), "");
    EXPECT_EQ(saves->GetValue(tarvel.DebugConsoleCommandsHistory()), OptionalList({"help", "quit"}));
}

// With the editor setting on, the element holds "5" itself, without encryption.
TEST_F(SavesTest, InTheEditorThePlainJsonIsStored)
{
    auto saves = Open(Settings(true));
    SaveKeysCommon common(*saves);
    saves->PutValue(common.AccountId(), std::optional<int>(5));
    EXPECT_EQ(saves->StoredText("AccountId"), "5");

    // The reader gets the editor setting too, so that it takes the element's text as plain JSON.
    auto fresh = Open(Settings(true));
    SaveKeysCommon freshCommon(*fresh);
    EXPECT_EQ(fresh->GetValue(freshCommon.AccountId()), 5);
}

// Writes to an existing key change its element in place. The sequence music, account, music,
// account therefore leaves two elements in the order of their first writes.
TEST_F(SavesTest, RewrittenKeyKeepsItsPlaceAndNewKeysGoLast)
{
    auto saves = Open();
    SaveKeysCommon common(*saves);
    saves->PutValue(common.SettingMusicOn(), true);
    saves->PutValue(common.AccountId(), std::optional<int>(1));
    saves->PutValue(common.SettingMusicOn(), false);
    saves->PutValue(common.AccountId(), std::optional<int>(5));
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"SettingMusicOn", "AccountId"}));
    EXPECT_EQ(saves->StoredText("AccountId"), k_fiveCipherText);
    EXPECT_NE(ReadFileText(SavesFile()).find("<!--This file contains encrypted game data.-->"),
              std::string::npos)
        << "a rewrite of a loaded file keeps the comment";
}

// A "+" in base64 text can come back as a space. Base64 has no space of its own, so a reader can
// turn each one back without ambiguity.
TEST_F(SavesTest, PlusSignsTurnedIntoSpacesInTheFileStillRead)
{
    {
        auto saves = Open();
        SaveKeysTarvel tarvel(*saves);
        saves->PutValue(tarvel.DebugConsoleCommandsHistory(), OptionalList({"a", "b"}));
        // This has to be an ASSERT: if the cipher text held no "+", the replacement below would
        // change nothing and the test would pass without testing anything.
        ASSERT_EQ(saves->StoredText("DebugConsoleCommandsHistory"), k_listCipherText);
    }
    std::string text = ReadFileText(SavesFile());
    std::replace(text.begin(), text.end(), '+', ' ');
    WriteFileText(SavesFile(), text);

    auto saves = Open();
    SaveKeysTarvel tarvel(*saves);
    EXPECT_EQ(saves->GetValue(tarvel.DebugConsoleCommandsHistory()), OptionalList({"a", "b"}));
}

// Each damaged text must lead to a warning and a fresh, usable store, with no value carried over
// from the damaged file.
TEST_F(SavesTest, FileThatIsNotWellFormedIsReplacedByAnEmptyStore)
{
    std::string written;
    {
        auto saves = Open();
        SaveKeysCommon common(*saves);
        saves->PutValue(common.AccountId(), std::optional<int>(5));
        saves->PutValue(common.GameWasRated(), true);
        written = ReadFileText(SavesFile());
    }
    // The cases differ in how they fail. Removing four characters still ends inside the seven
    // characters of the closing tag. Two roots are accepted by pugixml's parser, so that case
    // needs a check beyond the parse result.
    const std::pair<const char*, std::string> damaged[] = {
        {"cut in the middle", written.substr(0, written.size() / 2)},
        {"cut inside the last closing tag", written.substr(0, written.size() - 4)},
        {"empty", ""},
        {"only the comment", "<!--This file contains encrypted game data.-->"},
        {"two roots", "<data/><data/>"},
    };
    for (const auto& [name, text] : damaged)
    {
        WriteFileText(SavesFile(), text);
        // The capture starts before Open(), since the warning is logged while the store opens.
        engine::ScopedLogCapture log;
        auto saves = Open();
        SaveKeysCommon common(*saves);
        common.ResetState();
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "not well-formed")) << name;
        // StoredKeys() also fails the test when the file does not parse, so this shows that the
        // damaged file on disk was replaced and not just ignored in memory.
        EXPECT_TRUE(StoredKeys().empty()) << name;
        EXPECT_EQ(common.AccountId().CachedValue(), std::nullopt) << name;
        EXPECT_FALSE(common.GameWasRated().CachedValue()) << name;
    }
}

// The number decrypts correctly and fails only as JSON: 1e400 is past the largest double, about
// 1.8e308. One such value must not stop the start or hide the other keys.
TEST_F(SavesTest, ValueDecryptingToANumberBeyondADoubleIsLoggedByKeyAndSkipped)
{
    std::string cipherText;
    {
        auto saves = Open();
        SaveKeysCommon common(*saves);
        // Storing a value gives the root a separate closing tag, which the edit below searches
        // for, and a second key that must still be readable.
        saves->PutValue(common.GameWasRated(), true);
        // Encrypting with the store's own cryptography makes sure that the failure comes from the
        // number and not from decryption.
        cipherText = saves->SharedCryptography().Encrypt("1e400");
    }
    std::string text = ReadFileText(SavesFile());
    // The 7 is the length of the closing tag, which is put back after the new element. AccountId
    // thus becomes the last child of the root.
    text.replace(text.find("</data>"), 7, "  <AccountId>" + cipherText + "</AccountId>\n</data>");
    WriteFileText(SavesFile(), text);

    auto saves = Open();
    SaveKeysCommon common(*saves);
    engine::ScopedLogCapture log;
    EXPECT_NO_THROW(common.ResetState());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "AccountId"));
    EXPECT_FALSE(common.AccountId().WasSet());
    EXPECT_TRUE(common.GameWasRated().CachedValue()) << "the other keys are read";
    // Priming swallows the error after logging it, but a direct read of the same key throws, so a
    // caller cannot mistake the bad value for a missing one.
    EXPECT_THROW(saves->GetValue(common.AccountId()), SaveError);
    for (const engine::LogEntry& entry : log.Entries())
    {
        EXPECT_EQ(entry.message.find("1e400"), std::string::npos) << "no stored text in the log";
    }
}

// A well-formed file with another root may belong to something else, so it is renamed and kept,
// unlike a damaged one.
TEST_F(SavesTest, FileRootedElsewhereIsKeptAsideAndNotReadAsTheStore)
{
    // No store has been opened yet, so the folder does not exist, and writing the file would not
    // create it.
    std::filesystem::create_directories(Folder());
    // The AccountId inside is valid cipher text for 5. A store that ignored the root's name would
    // return 5 instead of nothing.
    const std::string foreign = "<?xml version=\"1.0\"?>\n<settings><AccountId>" +
                                std::string(k_fiveCipherText) + "</AccountId></settings>\n";
    // The order matters: the first pass takes the plain name, so the second finds it occupied and
    // has to move on to the "-2" name without overwriting the first copy.
    for (const char* aside : {"Saves.xml.unreadable", "Saves.xml.unreadable-2"})
    {
        SCOPED_TRACE(aside);
        WriteFileText(SavesFile(), foreign);
        engine::ScopedLogCapture log;
        auto saves = Open();
        SaveKeysCommon common(*saves);
        common.ResetState();
        EXPECT_EQ(common.AccountId().CachedValue(), std::nullopt) << "read as if it were the store";
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "<settings>"));
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, aside));
        EXPECT_EQ(ReadFileText(Folder() / aside), foreign) << "nothing of it is lost";
        EXPECT_TRUE(StoredKeys().empty());
        // The search leaves out the closing bracket so that it matches an empty root in its
        // self-closing form as well.
        EXPECT_NE(ReadFileText(SavesFile()).find("<data"), std::string::npos);
    }
}

TEST_F(SavesTest, SavesPathThatIsNotAFileStopsTheStartAndIsKept)
{
    // This makes a directory at the path of the saves file. The entry inside keeps it from being
    // empty, so a plain remove would not clear it away.
    std::filesystem::create_directories(SavesFile() / "inside");
    // Built by hand and not through Open(), so that the throw can be tied to ResetState() and not
    // to the constructor.
    SaveUtils saves(Settings());
    EXPECT_THROW(saves.ResetState(), SaveError);
    EXPECT_TRUE(std::filesystem::is_directory(SavesFile() / "inside"));
}

// A wrong passphrase must stay visible as an error on each read. Returning a default would look
// like a player without saves.
TEST_F(SavesTest, ValueWrittenWithAnotherPassphraseFailsEveryReadAndIsNotCached)
{
    {
        auto saves = Open();
        SaveKeysCommon common(*saves);
        saves->PutValue(common.AccountId(), std::optional<int>(5));
    }
    SaveUtilsSettings settings = Settings();
    settings.cryptography.passphrase = "another passphrase";
    auto saves = Open(settings);
    SaveKeysCommon common(*saves);

    engine::ScopedLogCapture log;
    common.ResetState();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "AccountId"))
        << "priming logs the key it cannot read";
    EXPECT_FALSE(common.AccountId().WasSet());
    EXPECT_TRUE(common.GameWasRated().WasSet()) << "priming goes on after a failed key";

    // The second attempt matters: if the first failure had marked the key as set, the next read
    // would quietly return the cached default.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        try
        {
            saves->GetValue(common.AccountId());
            ADD_FAILURE() << "read a value written with another passphrase";
        }
        catch (const SaveError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("AccountId"), std::string::npos) << message;
            EXPECT_EQ(message.find("another passphrase"), std::string::npos) << message;
        }
        EXPECT_FALSE(common.AccountId().WasSet());
    }
    // The passphrase must not appear in the log, just as it must not appear in the exception's
    // message above.
    for (const engine::LogEntry& entry : log.Entries())
    {
        EXPECT_EQ(entry.message.find("another passphrase"), std::string::npos) << entry.message;
    }
}

TEST_F(SavesTest, PassphraseFromTheEnvironmentIsTheOneThatWrites)
{
    {
        // The variable must be set before ApplyEnvironment() reads it. It is restored at the end
        // of the block, and the later stores use settings to which the environment is not applied.
        ScopedEnvironmentVariable passphrase(std::string(CryptographySettings::k_passphraseVariable),
                                             "env secret");
        SaveUtilsSettings settings = Settings();
        settings.cryptography.ApplyEnvironment();
        auto saves = Open(settings);
        SaveKeysCommon common(*saves);
        saves->PutValue(common.AccountId(), std::optional<int>(5));
        // Different cipher text for the same 5 shows that the passphrase from the environment
        // replaced the default one.
        EXPECT_NE(saves->StoredText("AccountId"), k_fiveCipherText);
    }
    auto defaults = Open();
    SaveKeysCommon common(*defaults);
    EXPECT_THROW(defaults->GetValue(common.AccountId()), SaveError);

    SaveUtilsSettings settings = Settings();
    // The same text set directly in the settings opens the file, so only the value of the
    // passphrase counts and not where it came from.
    settings.cryptography.passphrase = "env secret";
    auto matching = Open(settings);
    SaveKeysCommon matchingCommon(*matching);
    EXPECT_EQ(matching->GetValue(matchingCommon.AccountId()), 5);
}

// Decryption and JSON parsing both succeed here; only the conversion of a string to an integer
// fails, and it must end in the same error type.
TEST_F(SavesTest, StoredValueOfAnotherTypeFailsTheRead)
{
    {
        auto saves = Open();
        // A separate key object with the same name but a text type puts a JSON string where the
        // common keys expect a number.
        SaveKey<OptionalText> text("AccountId");
        saves->PutValue(text, OptionalText("five"));
    }
    auto saves = Open();
    SaveKeysCommon common(*saves);
    EXPECT_THROW(saves->GetValue(common.AccountId()), SaveError);
    EXPECT_FALSE(common.AccountId().WasSet());
}

// Without ResetState() there is no root element to write to. The write is logged and kept in the
// key's cache, and no file appears.
TEST_F(SavesTest, WriteBeforeTheStoreIsOpenLogsAndKeepsTheValueCached)
{
    SaveUtils saves(Settings());
    SaveKeysCommon common(saves);
    engine::ScopedLogCapture log;
    saves.PutValue(common.AccountId(), std::optional<int>(5));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "PutXElementValue: Root element is null"));
    EXPECT_FALSE(std::filesystem::exists(SavesFile()));
    // This read is served from the cache that the write filled. The next one has no cached value,
    // so it reaches the closed store, warns and returns the default.
    EXPECT_EQ(saves.GetValue(common.AccountId()), 5);

    EXPECT_EQ(saves.GetValue(common.GameWasRated()), false);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "ResetState()"))
        << "a read before opening says so";
}

TEST_F(SavesTest, FailedWriteThrowsAndLeavesTheOldFile)
{
    auto saves = Open();
    SaveKeysCommon common(*saves);
    saves->PutValue(common.AccountId(), std::optional<int>(5));
    const std::string before = ReadFileText(SavesFile());

    // New content goes to a temporary path first. A directory standing there makes that step fail
    // before the real file is touched.
    const std::filesystem::path temp = AtomicFile::TempPath(SavesFile());
    std::filesystem::create_directory(temp);
    EXPECT_THROW(saves->PutValue(common.AccountId(), std::optional<int>(6)),
                 std::filesystem::filesystem_error);
    EXPECT_EQ(ReadFileText(SavesFile()), before);
    // The cache is now ahead of the file: 6 in memory, 5 on disk, until a later write succeeds.
    EXPECT_EQ(saves->GetValue(common.AccountId()), 6) << "the value stays cached";

    std::filesystem::remove(temp);
    // The same 6 is written again on purpose. It must reach the file although the cache already
    // holds it, so a write may not be skipped for an equal cached value.
    saves->PutValue(common.AccountId(), std::optional<int>(6));
    auto fresh = Open();
    SaveKeysCommon freshCommon(*fresh);
    EXPECT_EQ(fresh->GetValue(freshCommon.AccountId()), 6);
}

TEST_F(SavesTest, TemporaryFileLeftByACrashIsIgnoredAndRemoved)
{
    {
        auto saves = Open();
        SaveKeysCommon common(*saves);
        saves->PutValue(common.AccountId(), std::optional<int>(5));
    }
    const std::filesystem::path temp = AtomicFile::TempPath(SavesFile());
    // Imitates a write that stopped halfway: the text is cut inside an element, while the real
    // file beside it still holds the complete 5.
    WriteFileText(temp, "<?xml version=\"1.0\"?><data><AccountId>half");

    auto saves = Open();
    SaveKeysCommon common(*saves);
    EXPECT_EQ(saves->GetValue(common.AccountId()), 5);
    EXPECT_FALSE(std::filesystem::exists(temp));
}

} // namespace
} // namespace framework::testing
