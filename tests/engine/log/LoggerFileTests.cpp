/*
 * Checks what the Logger leaves on disk: how an earlier run's file is kept, and when written lines
 * become readable. Both tests work in a temporary directory and read the file back through a
 * separate stream, so they see what another process would see and not the logger's own buffer.
 */
#include "engine/log/Logger.h"
#include "support/TempDir.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

using namespace engine;

namespace
{
// A file that cannot be opened yields an empty string, so callers may poll before the file exists.
std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Waits (up to `limit`) until `file` holds `text`; the flush comes from another thread.
bool EventuallyContains(const std::filesystem::path& file, const std::string& text,
                        std::chrono::milliseconds limit)
{
    // The steady clock is used because a change of the system time cannot stretch or cut the wait.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
    {
        if (ReadAll(file).find(text) != std::string::npos)
        {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look, in case the text arrived during the final sleep.
    return ReadAll(file).find(text) != std::string::npos;
}
} // namespace

TEST(LoggerFile, ThePreviousRunsLogIsKeptAsDotOneAndTheOneBeforeGoes)
{
    testing_support::TempDir dir;
    const auto file = dir.path() / "logs" / "noggin-league.log";
    for (const char* run : {"first run", "second run", "third run"})
    {
        // Made anew in each pass, so its destructor ends one run before the next one opens the
        // same path.
        Logger logger;
        logger.SetConsoleOutput(false);
        ASSERT_TRUE(logger.OpenFile(file));
        logger.Write(LogSeverity::Log, run);
    }
    EXPECT_NE(ReadAll(file).find("third run"), std::string::npos);
    // With three runs, the current file holds the third, the .1 file the second, and the first is
    // gone.
    EXPECT_EQ(ReadAll(file).find("second run"), std::string::npos);
    const auto previous = dir.path() / "logs" / "noggin-league.log.1";
    EXPECT_NE(ReadAll(previous).find("second run"), std::string::npos);
    EXPECT_EQ(ReadAll(previous).find("first run"), std::string::npos);
}

TEST(LoggerFile, AWarningReachesTheFileAtOnceAndOrdinaryLinesWithinTheInterval)
{
    testing_support::TempDir dir;
    const auto file = dir.path() / "game.log";
    Logger logger;
    logger.SetConsoleOutput(false);
    ASSERT_TRUE(logger.OpenFile(file));

    // An ordinary line may wait in the buffer, but not past the flush interval.
    logger.Write(LogSeverity::Log, "ordinary line");
    EXPECT_TRUE(EventuallyContains(file, "ordinary line", std::chrono::seconds(5)));

    // A warning is on disk when Write returns; a long interval shows the timer did not do it.
    logger.SetFlushInterval(std::chrono::hours(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    logger.Write(LogSeverity::Log, "line before the warning");
    logger.Write(LogSeverity::Warning, "the warning");
    const std::string text = ReadAll(file);
    // The ordinary line was written just before the warning, so finding it shows that the warning
    // flushes what was already buffered and not just itself.
    EXPECT_NE(text.find("line before the warning"), std::string::npos);
    EXPECT_NE(text.find("the warning"), std::string::npos);
}
