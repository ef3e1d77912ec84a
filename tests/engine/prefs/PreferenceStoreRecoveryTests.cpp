/*
 * Drives PreferenceStore through bad starts: a file left by a killed process, damaged, locked,
 * unreachable, holding a bad row, or closed to this user. A test first puts the file into the
 * wanted state with raw bytes, a RawConnection, permissions or a forked child, then opens a store
 * on it and compares state flags, values, log entries and the files on disk. The log capture has
 * to exist before the store, because the messages under test are logged while the constructor
 * runs. Work done in a child reports back through an exit code or a pipe, since a failed
 * expectation there would not reach the parent's test result.
 */
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace engine
{
namespace
{

using test::RawConnection;
using test::ReadBytes;
using test::WriteBytes;

class PreferenceStoreRecoveryTest : public test::PrefsFolderTest
{
protected:
    /// Runs `body` in a child process; `body` ends with _exit, inside the scope of its store, so that
    /// no destructor, close or checkpoint runs, as when the game is killed. Returns the exit code.
    static int RunAndDieAbruptly(const std::function<void()>& body)
    {
        // The child gets a copy of this process's memory, so `body` can read locals captured by
        // reference, but what it changes there stays in the child. Findings have to travel in the
        // exit code.
        const pid_t child = ::fork();
        if (child == 0)
        {
            body();
            ::_exit(100); // body forgot to end the process
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal gives -1, which no exit status can equal, so a crash is not
        // mistaken for success.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Keeps entries at Error or above. A warning is left out, so a test can expect a warning and
    // still require this list to be empty.
    std::vector<LogEntry> Errors(const ScopedLogCapture& capture) const
    {
        std::vector<LogEntry> errors;
        for (const auto& entry : capture.Entries())
        {
            if (entry.severity >= LogSeverity::Error)
            {
                errors.push_back(entry);
            }
        }
        return errors;
    }
};

// Three processes use the same file in turn: the first saves and dies, the second reads, writes
// without saving and dies, and the test process then checks what is left.
TEST_F(PreferenceStoreRecoveryTest, CommittedWritesSurviveAKilledProcessAndUnsavedOnesDoNot)
{
    const auto file = StoreFile();
    // The exit code tells the steps apart: 0 for a successful Save, 2 for a failed one, 100 when
    // the lambda returned without ending the process.
    ASSERT_EQ(RunAndDieAbruptly(
                  [&]
                  {
                      PreferenceStore store(file);
                      store.SetInt("committed", 41);
                      store.SetString("name", "saved");
                      ::_exit(store.Save() ? 0 : 2);
                  }),
              0);
    // Nothing was checkpointed: the value lives only in the log the dead process left behind.
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));

    // Opening here must already read the first child's log: 41 gives exit code 0, anything else 3.
    // The two writes that follow are dropped, because _exit skips the destructor that would commit
    // them.
    ASSERT_EQ(RunAndDieAbruptly(
                  [&]
                  {
                      PreferenceStore store(file);
                      const int seen = store.GetInt("committed");
                      store.SetInt("committed", 99);
                      store.SetInt("uncommitted", 7);
                      ::_exit(seen == 41 ? 0 : 3);
                  }),
              0);

    ScopedLogCapture capture;
    PreferenceStore store(file);
    EXPECT_FALSE(store.RecoveredFromCorruption());
    // 41 and not 99: the second child's overwrite stayed in its memory. Had a setter written
    // through to the file, this would read 99 and "uncommitted" would exist.
    EXPECT_EQ(store.GetInt("committed"), 41);
    EXPECT_EQ(store.GetString("name"), "saved");
    EXPECT_FALSE(store.HasKey("uncommitted"));
    EXPECT_TRUE(Errors(capture).empty());
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. A shorter request
// yields the beginning of a longer one.
std::string RandomBytes(size_t count)
{
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
    {
        // The generator returns 32 bits per call; the cast keeps the low eight.
        byte = static_cast<char>(random());
    }
    return bytes;
}

// The connection closes on return, so no lock or open handle of ours is left when a store opens
// the file.
void MakeDatabase(const std::filesystem::path& file, const std::string& sql)
{
    RawConnection db(file);
    db.Execute(sql);
}

struct BrokenFileCase
{
    const char* name;
    const char* reason; ///< part of the logged reason
    std::function<void(const std::filesystem::path&)> make;
};

// The cases fall into three groups: bytes that are no database, sound databases whose tables or
// version do not fit, and a real database cut short. Each `make` runs in an empty folder.
const BrokenFileCase k_brokenFiles[] = {
    {"random bytes", "not a database",
     [](const auto& file)
     {
         WriteBytes(file, RandomBytes(8192));
     }},
    {"random bytes with a stray log", "not a database",
     [](const auto& file)
     {
         WriteBytes(file, RandomBytes(4096));
         // The log is garbage as well. It has to move together with its database: left behind, it
         // would lie beside the fresh file under the name SQLite uses for that file's log.
         WriteBytes(file.string() + "-wal", RandomBytes(600));
     }},
    {"database with another table", "wrong schema",
     [](const auto& file)
     {
         MakeDatabase(file, "CREATE TABLE scores (name TEXT, points INTEGER)");
     }},
    {"our table in an unknown version", "wrong schema",
     [](const auto& file)
     {
         MakeDatabase(file, std::string(prefs_schema::k_createSql) + "; PRAGMA user_version = 7");
     }},
    {"our table next to another", "wrong schema",
     [](const auto& file)
     {
         // The version is the accepted 1 and our table is present, so the additional table is the
         // one thing that sets this file apart from a good store.
         MakeDatabase(file, std::string(prefs_schema::k_createSql) +
                                "; CREATE TABLE extra (x); PRAGMA user_version = 1");
     }},
    {"truncated database", "",
     [](const auto& file)
     {
         {
             // The inner scope closes the connection before the file is cut, so SQLite has
             // finished writing and cannot restore the lost pages afterwards.
             RawConnection db(file);
             // The page size is set before the first table exists, as it is fixed once the
             // database has content. 2000 rows of 100 bytes are 200000 bytes, which need more than
             // 195 pages of 1024 bytes.
             db.Execute("PRAGMA page_size = 1024; CREATE TABLE big (x); "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO big SELECT randomblob(100) FROM n");
         }
         // Leaves 20 pages, 20480 bytes. The header at the start survives, so the file still looks
         // like a database but lacks most of the pages it refers to.
         std::filesystem::resize_file(file, 20 * 1024);
     }},
};

// Runs the whole table through one test. For each case the broken file must be kept byte for byte
// under another name, reported once, and replaced by a store that saves and reopens normally.
TEST_F(PreferenceStoreRecoveryTest, BrokenFileIsMovedAsideAndAFreshStoreWorks)
{
    for (const auto& broken : k_brokenFiles)
    {
        SCOPED_TRACE(broken.name);
        // The fixture empties the folder once per test, not per case. Without this, copies moved
        // aside by earlier cases would be counted below.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        const auto file = StoreFile();
        broken.make(file);
        // Taken before the store opens, because opening moves the file away and puts a new one
        // under the same name.
        const std::string originalBytes = ReadBytes(file);
        const bool hadLog = std::filesystem::exists(file.string() + "-wal");
        const std::string originalLog = hadLog ? ReadBytes(file.string() + "-wal") : "";

        {
            ScopedLogCapture capture;
            PreferenceStore store(file);
            EXPECT_TRUE(store.RecoveredFromCorruption());
            EXPECT_TRUE(store.IsPersistent());
            const auto errors = Errors(capture);
            // Stops the test on a wrong count, since the checks below index errors[0].
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].message.find(file.string()), std::string::npos) << errors[0].message;
            EXPECT_NE(errors[0].message.find(broken.reason), std::string::npos) << errors[0].message;

            std::vector<std::filesystem::path> aside;
            for (const auto& path : FilesStartingWith("prefs.db.corrupt-"))
            {
                // A moved log or shared-memory file carries the same prefix as its database.
                // Skipping both leaves the database copies, of which there must be exactly one.
                if (!path.string().ends_with("-wal") && !path.string().ends_with("-shm"))
                {
                    aside.push_back(path);
                }
            }
            ASSERT_EQ(aside.size(), 1u);
            const auto moved = aside[0];
            // Comparing inside EXPECT_TRUE keeps a mismatch from printing thousands of binary
            // bytes.
            EXPECT_TRUE(ReadBytes(moved) == originalBytes) << "moved copy differs from the broken file";
            // The message has to name the new place too, so that the user can find the old data.
            EXPECT_NE(errors[0].message.find(moved.string()), std::string::npos) << errors[0].message;
            if (hadLog)
            {
                EXPECT_TRUE(ReadBytes(moved.string() + "-wal") == originalLog) << "moved -wal differs";
            }

            EXPECT_FALSE(store.HasKey("bad"));
            store.SetInt("fresh", 1);
            ASSERT_TRUE(store.Save());
        }
        // The first store went out of scope above, so this one reads the replacement from disk. It
        // must open quietly, which shows that the recovery left a sound file behind.
        ScopedLogCapture capture;
        PreferenceStore reopened(file);
        EXPECT_FALSE(reopened.RecoveredFromCorruption());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        EXPECT_TRUE(Errors(capture).empty());
    }
}

TEST_F(PreferenceStoreRecoveryTest, SecondRecoveryDoesNotOverwriteTheFirstCopy)
{
    WriteBytes(StoreFile(), "first broken file, long enough to be looked at as a database header.....");
    // The temporary store recovers from the first broken file and is destroyed at the end of the
    // statement, leaving a valid database. That one is removed next, so that the second broken
    // file starts from nothing.
    PreferenceStore(StoreFile()).SetInt("x", 1);
    std::filesystem::remove(StoreFile());
    WriteBytes(StoreFile(), "second broken file, long enough to be looked at as a database header....");
    PreferenceStore store(StoreFile());
    EXPECT_TRUE(store.RecoveredFromCorruption());
    // The two recoveries run back to back. If the second picked the same name as the first, one
    // file would be found here instead of two.
    EXPECT_EQ(FilesStartingWith("prefs.db.corrupt-").size(), 2u);
}

// A lock means that the file is in use, not that it is damaged. The store must fall back to memory
// without moving the file, and the value saved earlier must survive.
TEST_F(PreferenceStoreRecoveryTest, FileHeldByAnotherProcessIsLeftAlone)
{
    {
        PreferenceStore store(StoreFile());
        store.SetInt("precious", 1);
    }
    {
        RawConnection holder(StoreFile());
        // With a write-ahead log, BEGIN EXCLUSIVE alone would still let readers in. The exclusive
        // locking mode shuts out other connections entirely, so the store cannot even read the
        // file.
        holder.Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        ScopedLogCapture capture;
        PreferenceStore store(StoreFile());
        EXPECT_FALSE(store.RecoveredFromCorruption());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(Errors(capture).size(), 1u);
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
        // The session goes on in memory.
        store.SetInt("session", 2);
        // Save reports success for a store that lives in memory, so callers need no special case.
        // The reopened store below shows that "session" did not reach the file.
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.GetInt("session"), 2);
    }
    // Both the in-memory store and the holder ended with the scope above, so the lock is gone and
    // the file can be opened normally.
    PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetInt("precious"), 1);
    EXPECT_FALSE(reopened.HasKey("session"));
}

TEST_F(PreferenceStoreRecoveryTest, UncreatableFolderKeepsValuesInMemory)
{
    // A regular file stands where a folder is needed. Creating a folder below it fails even for
    // root, so the test does not depend on who runs it.
    WriteBytes(m_folder / "not-a-folder", "x");
    ScopedLogCapture capture;
    PreferenceStore store(m_folder / "not-a-folder" / "prefs.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.RecoveredFromCorruption());
    ASSERT_EQ(Errors(capture).size(), 1u);
    EXPECT_NE(Errors(capture)[0].message.find("not-a-folder"), std::string::npos);
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
    // The in-memory Save also clears the pending state; otherwise each later Save would find the
    // same writes waiting again.
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.GetString("k"), "v");
}

// ---------------------------------------------------------------------------------------------
// One bad row costs its key only.

struct BadRowCase
{
    // Becomes the last part of the test's name, for which GoogleTest accepts letters, digits and
    // underscores, so it holds no spaces, unlike the names in BrokenFileCase.
    const char* name;
    const char* row; ///< VALUES of the bad row, whose key is 'MoneyCount'
    bool repaired;   ///< read as the whole number 123
};

// The recovery fixture already derives from ::testing::Test, so only the parameter interface is
// added. TestWithParam would bring in a second Test base.
class PreferenceStoreBadRowTest : public PreferenceStoreRecoveryTest,
                                  public ::testing::WithParamInterface<BadRowCase>
{
};

TEST_P(PreferenceStoreBadRowTest, IsLoggedAndSkippedOrRepairedAndTheOtherRowsAreKept)
{
    const BadRowCase& bad = GetParam();
    // Builds a file that passes the schema check, with one good row for each of the type codes 0,
    // 1 and 2, followed by the bad row. Being last, it also shows that rows read before it are
    // kept.
    MakeDatabase(StoreFile(), std::string(prefs_schema::k_createSql) +
                                  "; PRAGMA user_version = 1; INSERT INTO prefs VALUES ('Won_0_0', 0, 1), "
                                  "('Sound', 1, 0.5), ('Version', 2, '1.0'), " +
                                  bad.row);
    {
        ScopedLogCapture capture;
        PreferenceStore store(StoreFile());
        EXPECT_FALSE(store.RecoveredFromCorruption());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
        EXPECT_EQ(store.GetInt("Won_0_0"), 1);
        EXPECT_EQ(store.GetFloat("Sound"), 0.5f);
        EXPECT_EQ(store.GetString("Version"), "1.0");
        EXPECT_EQ(store.HasKey("MoneyCount"), bad.repaired);
        // The default -1 separates the outcomes: a repaired row reads as 123, a skipped one as -1.
        // Both must log the warning below that names the key.
        EXPECT_EQ(store.GetInt("MoneyCount", -1), bad.repaired ? 123 : -1);
        EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "'MoneyCount'"));
        EXPECT_TRUE(Errors(capture).empty());
        EXPECT_TRUE(store.Save());
    }
    RawConnection raw(StoreFile());
    // Three good rows and the bad one make 4. A skipped row therefore stays in the file even after
    // Save; it is ignored, not deleted.
    EXPECT_EQ(raw.QueryInt("SELECT count(*) FROM prefs"), 4);
    if (bad.repaired)
    {
        // The expression is 1 only when the value is stored as an integer equal to 123. The text
        // '123' would give 0, although the store reads it as the same number.
        EXPECT_EQ(raw.QueryInt("SELECT typeof(value) = 'integer' AND value = 123 FROM prefs WHERE key = "
                               "'MoneyCount'"),
                  1)
            << "the repaired row is written back as a number";
    }
}

// The value in MoneyBeyond32Bits is 2 to the power of 40, far above the 32-bit maximum of
// 2147483647. It has to be skipped: cut to its low 32 bits it would read as 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, PreferenceStoreBadRowTest,
    ::testing::Values(BadRowCase{"MoneyAsWholeNumberText", "('MoneyCount', 0, '123')", true},
                      BadRowCase{"MoneyAsWords", "('MoneyCount', 0, 'one')", false},
                      BadRowCase{"MoneyBeyond32Bits", "('MoneyCount', 0, 1099511627776)", false},
                      BadRowCase{"UnknownTypeCode", "('MoneyCount', 9, 1)", false},
                      BadRowCase{"TypeCodeAsText", "('MoneyCount', 'int', 1)", false},
                      BadRowCase{"FloatHoldingText", "('MoneyCount', 1, 'half')", false},
                      BadRowCase{"NullValue", "('MoneyCount', 2, NULL)", false}),
    [](const ::testing::TestParamInfo<BadRowCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// Files this user may not write or read (as after one run as another user). Root may write
// anything, so a root test process runs the store as the user "nobody".

/// Runs `body` in a child process, as "nobody" when this process is root; returns what `body`
/// returned (empty for success) or why the child failed.
std::string RunAsOrdinaryUser(const std::function<std::string()>& body)
{
    // The pipe carries the text of the failure, for which an exit code has no room.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
    {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(pipeEnds[0]);
        std::string result;
        constexpr uid_t k_nobody = 65534;
        // The group has to change first: once the process has given up root, it may no longer set
        // its group.
        if (::geteuid() == 0 && (::setgid(k_nobody) != 0 || ::setuid(k_nobody) != 0))
        {
            result = "cannot become nobody";
        }
        else
        {
            // An exception must not leave the child's branch, or the copied process could carry on
            // with the test run beside its parent.
            try
            {
                result = body();
            }
            catch (const std::exception& e)
            {
                result = std::string("threw: ") + e.what();
            }
        }
        const ssize_t written = ::write(pipeEnds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[512];
    ssize_t got = 0;
    // Reading comes before waitpid, because a child blocked on a full pipe would not exit. The
    // loop ends when no write end is open, which is why the parent closed its own copy first.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Added text makes the result non-empty, so a child that crashed before reporting anything
    // does not pass for a success.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        result += " (the child ended abnormally)";
    }
    return result;
}

// Starts each test with a sound, closed store holding two values. Protect then takes rights away,
// and TearDown gives them back so that the folder can be removed.
class PreferenceStorePermissionTest : public PreferenceStoreRecoveryTest
{
protected:
    void SetUp() override
    {
        PreferenceStoreRecoveryTest::SetUp();
        PreferenceStore store(StoreFile());
        store.SetInt("MoneyCount", 5000);
        store.SetString("Version", "1.0");
    }
    void TearDown() override
    {
        // The folder comes first, because changing a file inside it needs search permission on the
        // folder. Without this step the base class might fail to delete the files, and it ignores
        // such errors.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
        std::filesystem::permissions(StoreFile(), std::filesystem::perms::owner_read |
                                                      std::filesystem::perms::owner_write);
        PreferenceStoreRecoveryTest::TearDown();
    }

    // The file is changed before the folder, while the folder can still be entered.
    void Protect(std::filesystem::perms file, std::filesystem::perms folder)
    {
        std::filesystem::permissions(StoreFile(), file);
        std::filesystem::permissions(m_folder, folder);
    }
};

TEST_F(PreferenceStorePermissionTest, StoreThatCannotBeWrittenIsShownAndKeepsChangesInMemory)
{
    using std::filesystem::perms;
    const perms readable = perms::owner_read | perms::group_read | perms::others_read;
    const perms openFolder = perms::all;
    // Read and search rights without write: the file can be found and opened, but no log or other
    // file can be created beside it.
    const perms closedFolder = readable | perms::owner_exec | perms::group_exec | perms::others_exec;
    const std::pair<const char*, perms> folders[] = {{"writable folder", openFolder},
                                                     {"read-only folder", closedFolder}};
    // The folder matters on its own, since SQLite may need to create files next to the database
    // even for reading. Both variants must end in the same read-only state.
    for (const auto& [name, folder] : folders)
    {
        SCOPED_TRACE(name);
        Protect(readable, folder);
        const std::string outcome = RunAsOrdinaryUser(
            [this]
            {
                ScopedLogCapture capture;
                PreferenceStore store(StoreFile());
                store.SetInt("MoneyCount", 9000);
                // A read-only store still takes writes: 9000 is visible at once and Save reports
                // success, though the file keeps 5000.
                if (store.GetInt("MoneyCount") != 9000 || !store.Save())
                {
                    return std::string("the session's writes were not kept in memory");
                }
                if (!store.IsReadOnly() || store.IsPersistent() || store.RecoveredFromCorruption())
                {
                    return std::string("not opened read-only");
                }
                if (!capture.Contains(LogSeverity::Warning, StoreFile().string()) ||
                    !capture.Contains(LogSeverity::Warning, "cannot be written"))
                {
                    return std::string("no warning naming the file");
                }
                return std::string();
            });
        EXPECT_EQ(outcome, "");
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty()) << "the player's file was moved aside";
        // This store is opened by the test process, so it does not see the child's memory. Reading
        // 5000 shows that 9000 did not reach the file.
        PreferenceStore reopened(StoreFile());
        EXPECT_EQ(reopened.GetInt("MoneyCount"), 5000) << "the progress in the file is untouched";
        EXPECT_EQ(reopened.GetString("Version"), "1.0");
    }
}

TEST_F(PreferenceStorePermissionTest, StoreThatCannotBeReadStopsWithAMessageNamingTheFileAndWhatToDo)
{
    // The folder stays fully open, so the file's own permissions are the one obstacle.
    Protect(std::filesystem::perms::none, std::filesystem::perms::all);
    const std::string outcome = RunAsOrdinaryUser(
        [this]
        {
            // Here the constructor is expected to throw, unlike for a damaged or locked file.
            // Another exception type passes this handler and comes back from RunAsOrdinaryUser as
            // "threw: ...".
            try
            {
                PreferenceStore store(StoreFile());
                return std::string("opened a file it cannot read");
            }
            catch (const PreferenceStoreError& e)
            {
                const std::string message = e.what();
                if (message.find(StoreFile().string()) == std::string::npos ||
                    message.find("chown") == std::string::npos)
                {
                    return "the message names neither the file nor what to do: " + message;
                }
            }
            return std::string();
        });
    EXPECT_EQ(outcome, "");
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
    // Unless it is root, the test process cannot read the file either, so access is restored
    // before checking that the value is intact.
    Protect(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::perms::owner_all);
    EXPECT_EQ(PreferenceStore(StoreFile()).GetInt("MoneyCount"), 5000);
}

} // namespace
} // namespace engine
