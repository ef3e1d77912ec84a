/*
 * Supplies the preference tests with a private folder per test, byte-level file access and a
 * direct SQLite connection. A fixture deletes and recreates its folder before the test body and
 * removes it afterwards, so the helpers work on files that no other test shares. Problems in the
 * connection are reported as test failures and do not throw.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine::test
{

/// Gives each test an empty folder of its own, removed afterwards.
class PrefsFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
        {
            // Parameterized tests have slashes in their names, which would be read as subfolders.
            // "Rows/PreferenceStoreBadRowTest" becomes "Rows_PreferenceStoreBadRowTest".
            if (c == '/')
            {
                c = '_';
            }
        }
        // The process id keeps test programs running at the same time out of each other's folders.
        m_folder = std::filesystem::temp_directory_path() /
                   ("noggin-prefs-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }

    void TearDown() override
    {
        // With an error code remove_all does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    std::filesystem::path StoreFile() const { return m_folder / "prefs.db"; }

    /// Files of the folder whose names start with `prefix`.
    std::vector<std::filesystem::path> FilesStartingWith(const std::string& prefix) const
    {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        {
            // Searching backwards from position 0 can match only at the start of the name.
            if (entry.path().filename().string().rfind(prefix, 0) == 0)
            {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    std::filesystem::path m_folder;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

/// A second, raw connection to a store file, to look at or hold the file behind the store's back.
class RawConnection
{
public:
    explicit RawConnection(const std::filesystem::path& file)
    {
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
        {
            // SQLite normally hands out a handle even when opening fails, so the message can be
            // read here and the destructor still closes it.
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(m_db);
        }
    }
    ~RawConnection() { sqlite3_close(m_db); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    void Execute(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        // Freeing null does nothing, so the successful case needs no check.
        sqlite3_free(message);
    }

    /// The first column of the first row of `sql`, as an integer.
    long long QueryInt(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        // Stays -1 when the query fails or returns no row; the reported failure tells this apart
        // from a real -1.
        long long result = -1;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
        {
            result = sqlite3_column_int64(statement, 0);
        }
        else
        {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
        }
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* m_db = nullptr;
};

} // namespace engine::test
