#pragma once

#include "framework/runtime/saves/SaveUtils.h"
#include "support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace framework::testing
{

/// Runs `body` in a forked child process that ends with _exit(0), or _exit(1) when `body` throws,
/// so that nothing of the child's memory reaches the parent. Returns the child's exit code.
inline int RunInChildProcess(const std::function<void()>& body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        try
        {
            body();
        }
        catch (...)
        {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline std::string ReadFileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileText(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

/// Sets (or, with no value, unsets) an environment variable for the scope and restores it after.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable(std::string name, const std::optional<std::string>& value)
        : m_name(std::move(name))
    {
        if (const char* old = std::getenv(m_name.c_str()))
        {
            m_old = old;
        }
        Set(value);
    }
    ~ScopedEnvironmentVariable() { Set(m_old); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
        {
            ::setenv(m_name.c_str(), value->c_str(), 1);
        }
        else
        {
            ::unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

/// A persistent data folder of its own (not yet created, so that opening must create it).
class SavesTest : public ::testing::Test
{
protected:
    std::filesystem::path Folder() const { return m_temp.path() / "persistent"; }
    std::filesystem::path SavesFile() const { return Folder() / SaveUtils::k_fileName; }

    SaveUtilsSettings Settings(bool inEditor = false) const
    {
        SaveUtilsSettings settings;
        settings.folder = Folder();
        settings.inEditor = inEditor;
        return settings;
    }

    /// A new store, opened as at start-up.
    std::unique_ptr<SaveUtils> Open(SaveUtilsSettings settings)
    {
        auto saves = std::make_unique<SaveUtils>(std::move(settings));
        saves->ResetState();
        return saves;
    }
    std::unique_ptr<SaveUtils> Open() { return Open(Settings()); }

    /// The names of the root's children in file order; fails the test when the file does not parse.
    std::vector<std::string> StoredKeys() const
    {
        pugi::xml_document document;
        const pugi::xml_parse_result result = document.load_file(SavesFile().c_str());
        EXPECT_TRUE(result) << result.description();
        std::vector<std::string> names;
        for (const pugi::xml_node child : document.document_element().children())
        {
            if (child.type() == pugi::node_element)
            {
                names.emplace_back(child.name());
            }
        }
        return names;
    }

private:
    testing_support::TempDir m_temp;
};

} // namespace framework::testing
