/*
 * Checks the ordinary behaviour of PreferenceStore on a healthy file: a write is visible at once,
 * stays pending until Save or the destructor commits it, and keeps its type and exact value. Tests
 * usually write through one store, let it close and open another on the same path, so that the
 * value read back has come from the file and not from memory. Where the store's own answers are
 * not enough, a RawConnection counts rows, watches for commits or holds the write lock from
 * outside.
 */
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace engine
{
namespace
{

using test::RawConnection;

class PreferenceStoreTest : public test::PrefsFolderTest
{
protected:
    // Returning a pointer lets a test choose when the store closes: by reset, at the end of a
    // scope, or at the end of the statement for a temporary.
    std::unique_ptr<PreferenceStore> Open() { return std::make_unique<PreferenceStore>(StoreFile()); }
};

TEST_F(PreferenceStoreTest, MissingKeysReadAsTheDefault)
{
    auto store = Open();
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", 7), 7);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "fallback"), "fallback");
    // Reading with a default must not store that default: the key stays absent and nothing becomes
    // pending.
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_FALSE(store->HasPendingWrites());
}

// Lets one test go through the combinations of value types in a loop. The numeric values appear in
// the trace, where 0 is Int, 1 Float and 2 String.
enum class Kind
{
    Int,
    Float,
    String,
};

// The values written here are the ones ExpectOnlyReadableAs looks for, so both functions have to
// change together.
void Write(PreferenceStore& store, Kind kind, std::string_view key)
{
    switch (kind)
    {
    case Kind::Int:
        store.SetInt(key, 12);
        break;
    case Kind::Float:
        // 0.75 has an exact binary form, so comparing it with == after a trip through the file is
        // reliable.
        store.SetFloat(key, 0.75f);
        break;
    case Kind::String:
        store.SetString(key, "twelve");
        break;
    }
}

/// Checks that `key` reads as written through its own type and as the default through the others.
void ExpectOnlyReadableAs(const PreferenceStore& store, Kind kind, std::string_view key)
{
    EXPECT_TRUE(store.HasKey(key));
    // The defaults differ from the written values and from the getters' own defaults. After an Int
    // write the three calls give 12, -1.0f and "default"; a conversion between types would show up
    // as something else.
    EXPECT_EQ(store.GetInt(key, -1), kind == Kind::Int ? 12 : -1);
    EXPECT_EQ(store.GetFloat(key, -1.0f), kind == Kind::Float ? 0.75f : -1.0f);
    EXPECT_EQ(store.GetString(key, "default"), kind == Kind::String ? "twelve" : "default");
}

// Runs the nine ordered pairs of types, including a type followed by itself. The second write must
// replace the first, not leave the key readable under both types.
TEST_F(PreferenceStoreTest, TypesDoNotConvertAndAnotherTypeReplacesTheValue)
{
    const Kind kinds[] = {Kind::Int, Kind::Float, Kind::String};
    for (const Kind first : kinds)
    {
        for (const Kind second : kinds)
        {
            SCOPED_TRACE("written as " + std::to_string(static_cast<int>(first)) + " then " +
                         std::to_string(static_cast<int>(second)));
            // Each pair starts without a file, so a type left by the previous pair cannot
            // influence the result.
            std::filesystem::remove(StoreFile());
            {
                auto store = Open();
                Write(*store, first, "key");
                ExpectOnlyReadableAs(*store, first, "key");
                Write(*store, second, "key");
                ExpectOnlyReadableAs(*store, second, "key");
                ASSERT_TRUE(store->Save());
            }
            // The type survives the file, not only the cache.
            ExpectOnlyReadableAs(*Open(), second, "key");
        }
    }
}

// The two functions hide the value's type, so one loop can write and check integers, floats and
// strings alike. Each gets the key as an argument and carries its value in the closure.
struct RoundTripCase
{
    const char* name;
    std::string key;
    std::function<void(PreferenceStore&, const std::string&)> write;
    std::function<void(const PreferenceStore&, const std::string&)> expect;
};

// Compares bit patterns, because == treats 0.0 and -0.0 as equal. Their bits are 0x00000000 and
// 0x80000000, so a lost sign is noticed here.
void ExpectSameFloat(float expected, float actual)
{
    EXPECT_EQ(std::bit_cast<uint32_t>(expected), std::bit_cast<uint32_t>(actual))
        << expected << " vs " << actual;
}

std::vector<RoundTripCase> RoundTripCases()
{
    auto intCase = [](const char* name, int value) -> RoundTripCase
    {
        // The name doubles as the key, so names must be unique among the cases or one would
        // overwrite another.
        return {name, name, [value](PreferenceStore& s, const std::string& k) { s.SetInt(k, value); },
                [value](const PreferenceStore& s, const std::string& k)
                {
                    // The default 1 is not among the tested integers, so a missing key cannot pass
                    // for a stored value, not even for zero.
                    EXPECT_EQ(s.GetInt(k, 1), value);
                }};
    };
    auto floatCase = [](const char* name, float value) -> RoundTripCase
    {
        return {name, name, [value](PreferenceStore& s, const std::string& k) { s.SetFloat(k, value); },
                [value](const PreferenceStore& s, const std::string& k)
                {
                    ExpectSameFloat(value, s.GetFloat(k, 1));
                }};
    };
    // Takes the key separately from the name, because for some strings the key itself is what is
    // being tested.
    auto stringCase = [](const char* name, std::string key, std::string value) -> RoundTripCase
    {
        return {name, std::move(key),
                [value](PreferenceStore& s, const std::string& k) { s.SetString(k, value); },
                [value](const PreferenceStore& s, const std::string& k)
                {
                    EXPECT_EQ(s.GetString(k, "x"), value);
                }};
    };
    // The explicit lengths keep the embedded NULs: "key\0tail" is 3 + 1 + 4 = 8 characters, and
    // without the length the string would end after "key". The key with quotes would break out of
    // its literal if it were pasted into SQL text.
    return {
        intCase("int max", INT_MAX),
        intCase("int min", INT_MIN),
        intCase("int zero", 0),
        floatCase("float tenth", 0.1f),
        floatCase("float negative zero", -0.0f),
        floatCase("float smallest denormal", std::numeric_limits<float>::denorm_min()),
        floatCase("float max", std::numeric_limits<float>::max()),
        floatCase("float infinity", std::numeric_limits<float>::infinity()),
        stringCase("empty string", "empty string", ""),
        stringCase("unicode string", "unicode string", "Torschütze \xE2\x9A\xBD"),
        stringCase("embedded NUL", std::string("key\0tail", 8), std::string("a\0b", 3)),
        stringCase("quotes in key", "it's \"quoted\"'); DELETE FROM prefs; --", "still here"),
        stringCase("empty key", "", "empty key's value"),
        stringCase("long string", "long string", std::string(100000, 'z')),
    };
}

TEST_F(PreferenceStoreTest, WritesAreVisibleAtOnceAndPersistAfterSave)
{
    const auto cases = RoundTripCases();
    {
        auto store = Open();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name);
            c.write(*store, c.key);
            // Checked before Save, so the value must come from the store's memory. The same check
            // runs again on the reopened store.
            c.expect(*store, c.key);
        }
        EXPECT_TRUE(store->HasPendingWrites());
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasPendingWrites());
    }
    auto reopened = Open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(reopened->HasKey(c.key));
        c.expect(*reopened, c.key);
    }
    // The key with an embedded NUL must not have been cut to its first three characters on the way
    // through SQLite.
    EXPECT_FALSE(reopened->HasKey("key"));
    // One row per case, 14 in total. Keys that had merged, or a DELETE run from the quoted key,
    // would change the count.
    EXPECT_EQ(RawConnection(StoreFile()).QueryInt("SELECT count(*) FROM prefs"),
              static_cast<long long>(cases.size()));
}

TEST_F(PreferenceStoreTest, DestructorCommitsPendingWrites)
{
    // The temporary store is destroyed at the end of this statement without a Save, so its
    // destructor has to commit. The next line opens a new store and finds the value in the file.
    Open()->SetInt("unsaved", 5);
    EXPECT_EQ(Open()->GetInt("unsaved"), 5);
}

TEST_F(PreferenceStoreTest, TheFolderIsCreated)
{
    // Two levels are missing, so creating just the last folder would not be enough.
    const auto file = m_folder / "a" / "b" / "prefs.db";
    {
        PreferenceStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("k", 1);
    }
    EXPECT_EQ(PreferenceStore(file).GetInt("k"), 1);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesItFromCacheAndFile)
{
    {
        auto store = Open();
        store->SetInt("kept", 1);
        store->SetInt("deleted", 2);
        store->SetInt("never saved", 3);
        ASSERT_TRUE(store->Save());
        store->DeleteKey("deleted");
        // This key is created and deleted between two saves, so the file has not held it. The
        // delete must cancel the waiting write, or Save would bring the key back.
        store->SetInt("written then deleted", 4);
        store->DeleteKey("written then deleted");
        EXPECT_FALSE(store->HasKey("deleted"));
        EXPECT_EQ(store->GetInt("deleted", -1), -1);
        EXPECT_TRUE(store->HasPendingWrites());
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_FALSE(store->HasKey("written then deleted"));
}

// Order within one unsaved batch matters: DeleteAll discards the saved rows and the writes made
// before it, while writes made after it must survive the same Save.
TEST_F(PreferenceStoreTest, DeleteAllThenWritesInOneFrameKeepOnlyTheNewWrites)
{
    {
        auto store = Open();
        store->SetInt("old", 1);
        store->SetString("rewritten", "old value");
        ASSERT_TRUE(store->Save());

        store->SetInt("written before the delete-all", 2);
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("old"));
        EXPECT_FALSE(store->HasKey("written before the delete-all"));
        store->SetString("rewritten", "new value");
        store->SetFloat("new", 1.5f);
        ASSERT_TRUE(store->Save());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_FALSE(store->HasKey("written before the delete-all"));
    EXPECT_EQ(store->GetString("rewritten"), "new value");
    EXPECT_EQ(store->GetFloat("new"), 1.5f);
    // Two rows remain, "rewritten" and "new". Counting in the file also catches a leftover row
    // under a key that the test does not ask for.
    EXPECT_EQ(RawConnection(StoreFile()).QueryInt("SELECT count(*) FROM prefs"), 2);
}

TEST_F(PreferenceStoreTest, DeleteAllAloneIsAWrite)
{
    {
        auto store = Open();
        store->SetInt("a", 1);
        ASSERT_TRUE(store->Save());
        // No key is written afterwards, so the pending state must come from the delete-all itself.
        // Otherwise Save would find nothing to do and "a" would return on the next open.
        store->DeleteAll();
        EXPECT_TRUE(store->HasPendingWrites());
        ASSERT_TRUE(store->Save());
    }
    EXPECT_FALSE(Open()->HasKey("a"));
}

TEST_F(PreferenceStoreTest, SaveWithoutWritesDoesNotTouchTheDatabase)
{
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("s", "text");
    ASSERT_TRUE(store->Save());

    // data_version changes whenever another connection commits to the file.
    RawConnection observer(StoreFile());
    // The number can be compared only within one connection, so the same observer has to make all
    // the readings.
    const long long before = observer.QueryInt("PRAGMA data_version");
    EXPECT_TRUE(store->Save());
    store->SetInt("a", 1); // the value it already holds
    store->SetString("s", "text");
    store->DeleteKey("missing");
    // Storing an equal value and deleting an absent key change nothing, so neither may count as a
    // pending write.
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(observer.QueryInt("PRAGMA data_version"), before);

    // The probe does see a real commit.
    store->SetInt("a", 2);
    ASSERT_TRUE(store->Save());
    EXPECT_NE(observer.QueryInt("PRAGMA data_version"), before);
}

TEST_F(PreferenceStoreTest, FailedSaveKeepsTheWritesAndLogsOnce)
{
    auto store = Open();
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Save());

    // A second connection takes the write lock, so Save fails although the file is sound. Reading
    // is not affected.
    RawConnection other(StoreFile());
    other.Execute("BEGIN IMMEDIATE"); // holds the write lock
    ScopedLogCapture capture;
    // The batch mixes a write, a delete-all and another write, so that the later retry has an
    // order to keep: "a" must end up deleted and "b" must be 3.
    store->SetInt("a", 2);
    store->DeleteAll();
    store->SetInt("b", 3);
    EXPECT_FALSE(store->Save());
    // The second failure must stay silent, as a game that saves often would otherwise fill its
    // log. The single entry counted below covers both attempts.
    EXPECT_FALSE(store->Save());
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_EQ(store->GetInt("b"), 3);
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].severity, LogSeverity::Error);
    EXPECT_NE(entries[0].message.find(StoreFile().string()), std::string::npos) << entries[0].message;

    // Releasing the lock lets the next Save commit the kept batch without the caller setting
    // anything again.
    other.Execute("ROLLBACK");
    EXPECT_TRUE(store->Save());
    EXPECT_FALSE(store->HasPendingWrites());
    store.reset();
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_EQ(reopened->GetInt("b"), 3);
}

TEST_F(PreferenceStoreTest, NanIsRefusedWithAWarning)
{
    auto store = Open();
    store->SetFloat("f", 1.0f);
    ScopedLogCapture capture;
    // SQLite turns a NaN into NULL when it is bound, so it could not be read back as a float. The
    // store refuses it and keeps the previous 1.0, in memory and in the file.
    store->SetFloat("f", std::nanf(""));
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "NaN"));
    EXPECT_EQ(store->GetFloat("f"), 1.0f);
    ASSERT_TRUE(store->Save());
    store.reset();
    EXPECT_EQ(Open()->GetFloat("f"), 1.0f);
}

} // namespace
} // namespace engine
