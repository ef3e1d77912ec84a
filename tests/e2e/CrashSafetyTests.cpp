// The real executable killed with SIGKILL at random moments of a run that writes progress: the
// preference store must stay intact and the progress in it must never go backwards.

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#ifndef NOGGIN_GAME_PATH
#error "NOGGIN_GAME_PATH names the game executable"
#endif

namespace
{

/// What the store holds after a run.
struct Progress
{
    // True when the integrity check answered "ok", or when there was no store to check.
    bool intact = false;
    // First row of the integrity check, kept for failure messages; empty when the check gave no
    // row.
    std::string integrity;
    long long playedGames = 0;
    long long money = 0;
};

// Reads one number from the prefs table. A missing key or a failed query gives 0, so it counts as
// no progress.
long long IntValue(sqlite3* db, const char* key)
{
    sqlite3_stmt* statement = nullptr;
    long long value = 0;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &statement, nullptr) ==
        SQLITE_OK)
    {
        sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW)
        {
            value = sqlite3_column_int64(statement, 0);
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no branch of its own.
    sqlite3_finalize(statement);
    return value;
}

// Checks the store and reads both counters. It is called after a kill, and also while the game is
// still running, as the condition that ends the first run.
Progress Read(const std::filesystem::path& file)
{
    Progress progress;
    if (!std::filesystem::exists(file))
    {
        progress.intact = true; // killed before the store was made
        return progress;
    }
    sqlite3* db = nullptr;
    // Without the create flag a missing file is not made, and write access lets SQLite roll back
    // what a killed process left half done.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
        {
            // The text belongs to the statement, so it is copied before the statement is
            // finalized.
            progress.integrity = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            progress.intact = progress.integrity == "ok";
        }
        sqlite3_finalize(check);
        progress.playedGames = IntValue(db, "PlayedGames");
        progress.money = IntValue(db, "MoneyCount");
    }
    sqlite3_close(db);
    return progress;
}

/// Starts the game on `dataDir`, playing matches headless, and kills it after `delay`, or once
/// `killNow` holds when given (checked every 50 ms, for at most `delay`).
void RunAndKill(const std::filesystem::path& dataDir, unsigned seed, std::chrono::milliseconds delay,
                const std::function<bool()>& killNow = {})
{
    // The child becomes the game through execl, while the parent keeps the process id for the
    // kill.
    const pid_t child = ::fork();
    if (child == 0)
    {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        // execl returns only on failure. The child then leaves through _exit, which skips the exit
        // handlers and stream buffers inherited from the test process.
        const std::string seedText = std::to_string(seed);
        ::execl(NOGGIN_GAME_PATH, NOGGIN_GAME_PATH, "--simulate", "100", "--seed", seedText.c_str(),
                "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (killNow)
    {
        // With a condition given, the delay is a time limit and no longer the moment of the kill.
        const auto giveUp = std::chrono::steady_clock::now() + delay;
        while (!killNow() && std::chrono::steady_clock::now() < giveUp)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    else
    {
        std::this_thread::sleep_for(delay);
    }
    ::kill(child, SIGKILL);
    // Waiting reaps the child and makes sure that it has stopped before the caller opens the
    // store.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A run that ended earlier was not interrupted and would prove nothing. A failed execl also
    // lands here, as an ordinary exit with code 127.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the run ended by itself before the kill (status " << status << ")";
}

TEST(CrashSafetyTest, KilledRunsNeverDamageTheStoreNorLoseCommittedProgress)
{
    // The process id keeps parallel test runs apart, and leftovers under the same name are cleared
    // first.
    const std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("noggin-crash-safety-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
    const std::filesystem::path store = dataDir / "prefs.sqlite";

    // The fixed seed repeats the same delays, though where in the game's work a kill lands still
    // varies.
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int> delayMs(300, 3000);
    // The first run is killed once it has stored some progress, however slow the build is.
    RunAndKill(dataDir, 100, std::chrono::seconds(120), [&] { return Read(store).playedGames > 0; });
    Progress last = Read(store);
    ASSERT_TRUE(last.intact) << "integrity check: " << last.integrity;
    ASSERT_GT(last.playedGames, 0) << "the run wrote no progress, so the kills would test nothing";
    constexpr int k_kills = 20;
    for (int run = 0; run < k_kills; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        // Each run continues in the same directory with its own seed, 1 to 20, so progress builds
        // up across the kills.
        RunAndKill(dataDir, static_cast<unsigned>(run + 1), std::chrono::milliseconds(delayMs(random)));
        const Progress now = Read(store);
        ASSERT_TRUE(now.intact) << "integrity check: " << now.integrity;
        EXPECT_GE(now.playedGames, last.playedGames) << "played games went backwards";
        EXPECT_GE(now.money, last.money) << "money went backwards";
        // Each run is measured against the one before it, so a loss shows even if the total stays
        // above the first baseline.
        last = now;
    }
    EXPECT_TRUE(std::filesystem::exists(dataDir / "Saves.xml"));
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    {
        // A damaged store that was renamed and replaced by a fresh one would pass the integrity
        // check, so the file names are searched as well.
        EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
            << "a store was moved aside: " << entry.path().filename();
    }
    std::filesystem::remove_all(dataDir);
}

} // namespace
