#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceSchema.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PrefsTestSupport.h"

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
        const pid_t child = ::fork();
        if (child == 0)
        {
            body();
            ::_exit(100); // body forgot to end the process
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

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

TEST_F(PreferenceStoreRecoveryTest, CommittedWritesSurviveAKilledProcessAndUnsavedOnesDoNot)
{
    const auto file = StoreFile();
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
    EXPECT_EQ(store.GetInt("committed"), 41);
    EXPECT_EQ(store.GetString("name"), "saved");
    EXPECT_FALSE(store.HasKey("uncommitted"));
    EXPECT_TRUE(Errors(capture).empty());
}

std::string RandomBytes(size_t count)
{
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
    {
        byte = static_cast<char>(random());
    }
    return bytes;
}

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
         MakeDatabase(file, std::string(prefs_schema::k_createSql) +
                                "; CREATE TABLE extra (x); PRAGMA user_version = 1");
     }},
    {"row of an unknown type", "unreadable row",
     [](const auto& file)
     {
         MakeDatabase(file, std::string(prefs_schema::k_createSql) +
                                "; PRAGMA user_version = 1; INSERT INTO prefs VALUES ('bad', 9, 1)");
     }},
    {"int row holding text", "unreadable row",
     [](const auto& file)
     {
         MakeDatabase(file, std::string(prefs_schema::k_createSql) +
                                "; PRAGMA user_version = 1; INSERT INTO prefs VALUES ('bad', 0, 'one')");
     }},
    {"truncated database", "",
     [](const auto& file)
     {
         {
             RawConnection db(file);
             db.Execute("PRAGMA page_size = 1024; CREATE TABLE big (x); "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO big SELECT randomblob(100) FROM n");
         }
         std::filesystem::resize_file(file, 20 * 1024);
     }},
};

TEST_F(PreferenceStoreRecoveryTest, BrokenFileIsMovedAsideAndAFreshStoreWorks)
{
    for (const auto& broken : k_brokenFiles)
    {
        SCOPED_TRACE(broken.name);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        const auto file = StoreFile();
        broken.make(file);
        const std::string originalBytes = ReadBytes(file);
        const bool hadLog = std::filesystem::exists(file.string() + "-wal");
        const std::string originalLog = hadLog ? ReadBytes(file.string() + "-wal") : "";

        {
            ScopedLogCapture capture;
            PreferenceStore store(file);
            EXPECT_TRUE(store.RecoveredFromCorruption());
            EXPECT_TRUE(store.IsPersistent());
            const auto errors = Errors(capture);
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].message.find(file.string()), std::string::npos) << errors[0].message;
            EXPECT_NE(errors[0].message.find(broken.reason), std::string::npos) << errors[0].message;

            std::vector<std::filesystem::path> aside;
            for (const auto& path : FilesStartingWith("prefs.db.corrupt-"))
            {
                if (!path.string().ends_with("-wal") && !path.string().ends_with("-shm"))
                {
                    aside.push_back(path);
                }
            }
            ASSERT_EQ(aside.size(), 1u);
            const auto moved = aside[0];
            EXPECT_TRUE(ReadBytes(moved) == originalBytes) << "moved copy differs from the broken file";
            EXPECT_NE(errors[0].message.find(moved.string()), std::string::npos) << errors[0].message;
            if (hadLog)
            {
                EXPECT_TRUE(ReadBytes(moved.string() + "-wal") == originalLog) << "moved -wal differs";
            }

            EXPECT_FALSE(store.HasKey("bad"));
            store.SetInt("fresh", 1);
            ASSERT_TRUE(store.Save());
        }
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
    PreferenceStore(StoreFile()).SetInt("x", 1);
    std::filesystem::remove(StoreFile());
    WriteBytes(StoreFile(), "second broken file, long enough to be looked at as a database header....");
    PreferenceStore store(StoreFile());
    EXPECT_TRUE(store.RecoveredFromCorruption());
    EXPECT_EQ(FilesStartingWith("prefs.db.corrupt-").size(), 2u);
}

TEST_F(PreferenceStoreRecoveryTest, FileHeldByAnotherProcessIsLeftAlone)
{
    {
        PreferenceStore store(StoreFile());
        store.SetInt("precious", 1);
    }
    {
        RawConnection holder(StoreFile());
        holder.Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
        ScopedLogCapture capture;
        PreferenceStore store(StoreFile());
        EXPECT_FALSE(store.RecoveredFromCorruption());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(Errors(capture).size(), 1u);
        EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
        // The session goes on in memory.
        store.SetInt("session", 2);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.GetInt("session"), 2);
    }
    PreferenceStore reopened(StoreFile());
    EXPECT_EQ(reopened.GetInt("precious"), 1);
    EXPECT_FALSE(reopened.HasKey("session"));
}

TEST_F(PreferenceStoreRecoveryTest, UncreatableFolderKeepsValuesInMemory)
{
    WriteBytes(m_folder / "not-a-folder", "x");
    ScopedLogCapture capture;
    PreferenceStore store(m_folder / "not-a-folder" / "prefs.db");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_FALSE(store.RecoveredFromCorruption());
    ASSERT_EQ(Errors(capture).size(), 1u);
    EXPECT_NE(Errors(capture)[0].message.find("not-a-folder"), std::string::npos);
    store.SetString("k", "v");
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_EQ(store.GetString("k"), "v");
}

} // namespace
} // namespace engine
