#pragma once

// Checks of the command line's values: a value that fails one stops the start with the usage and
// status 2, before any window opens or any file is written.

#include "framework/network/GameClientUtils.h"

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace command_line
{

/// More frames than a day of play at 120 frames per second is a mistyped number.
inline constexpr std::uint64_t k_maxFrames = 120ull * 60 * 60 * 24;

inline const CLI::Validator
    k_notEmpty([](std::string& value)
               { return value.empty() ? std::string("the value is empty") : std::string(); },
               "", "not empty");

inline const CLI::Validator k_serverUrl([](std::string& url)
                                        { return framework::GameClientUtils::ServerApiUrlProblem(url); },
                                        "URL", "server URL");

/// A folder that is there (or can be made) and can be written.
inline const CLI::Validator k_writableFolder(
    [](std::string& value)
    {
        std::error_code error;
        const std::filesystem::path folder = value.empty() ? std::string(".") : value;
        if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        {
            return "\"" + value + "\" is not a folder";
        }
        std::filesystem::create_directories(folder, error);
        if (error || ::access(folder.c_str(), W_OK | X_OK) != 0)
        {
            return "the folder \"" + value + "\" cannot be made or written" +
                   (error ? " (" + error.message() + ")" : std::string());
        }
        return std::string();
    },
    "DIR", "writable folder");

/// A file that can be written: its folder is there (or can be made) and can be written, and it is
/// no folder itself.
inline const CLI::Validator k_writableFile(
    [](std::string& value)
    {
        std::error_code error;
        const std::filesystem::path file = value;
        const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
        if (std::filesystem::is_directory(file, error))
        {
            return "\"" + value + "\" is a folder; give a .png file";
        }
        std::filesystem::create_directories(folder, error);
        if (!std::filesystem::is_directory(folder, error) || ::access(folder.c_str(), W_OK | X_OK) != 0 ||
            (std::filesystem::exists(file, error) && ::access(file.c_str(), W_OK) != 0))
        {
            return "\"" + value + "\" cannot be written (is its folder there and writable?)";
        }
        return std::string();
    },
    "FILE", "writable file");

} // namespace command_line
