/*
 * Checks that AtomicFile::Write either replaces a file as a whole or leaves the old one, by
 * writing a temporary file and renaming it over the target. The tests break off the write at each
 * stage: between the two steps, at the temporary file and at the rename.
 */
#include "framework/runtime/saves/AtomicFile.h"
#include "framework/saves/SavesFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace framework::testing
{
namespace
{

class AtomicFileTest : public ::testing::Test
{
protected:
    // Declared before m_file, whose initialiser reads its path.
    testing_support::TempDir m_temp;
    std::filesystem::path m_file = m_temp.path() / "Saves.xml";
};

TEST_F(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    WriteFileText(m_file, "old contents, longer than the new");
    AtomicFile::Write(m_file, "new");
    EXPECT_EQ(ReadFileText(m_file), "new");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(m_file)));
}

TEST_F(AtomicFileTest, CrashBeforeTheRenameLeavesTheOldFileWhole)
{
    WriteFileText(m_file, "old");
    // A child process does the dying, and _exit skips destructors, so the shared folder stays for
    // the checks. Exit code 0 proves that the hook ran; 2 would mean that Write returned.
    const int exitCode = RunInChildProcess(
        [&]
        {
            // The process dies once the new contents are on disk under the temporary name.
            AtomicFile::Write(m_file, "new", [] { ::_exit(0); });
            ::_exit(2);
        });
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(ReadFileText(m_file), "old");
    EXPECT_EQ(ReadFileText(AtomicFile::TempPath(m_file)), "new");
}

TEST_F(AtomicFileTest, FailedTemporaryWriteThrowsAndLeavesTheOldFile)
{
    WriteFileText(m_file, "old");
    // A folder under the temporary name keeps the file from being opened there.
    std::filesystem::create_directory(AtomicFile::TempPath(m_file));
    EXPECT_THROW(AtomicFile::Write(m_file, "new"), std::filesystem::filesystem_error);
    EXPECT_EQ(ReadFileText(m_file), "old");
}

TEST_F(AtomicFileTest, FailedRenameThrowsRemovesTheTemporaryFileAndLeavesTheOldFile)
{
    // A non-empty folder in the target's place cannot be replaced by a file.
    const std::filesystem::path folder = m_temp.path() / "occupied";
    std::filesystem::create_directories(folder / "inside");
    EXPECT_THROW(AtomicFile::Write(folder, "new"), std::filesystem::filesystem_error);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(folder)));
}

} // namespace
} // namespace framework::testing
