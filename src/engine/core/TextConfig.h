#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A person-editable settings file: one "name = value" per line, '#' starts a comment line, blank
/// lines are skipped, spaces around names and values are trimmed. Names are case-sensitive; a
/// later line with the same name wins.
struct TextConfig
{
    struct Entry
    {
        std::string name;
        std::string value;
        int line = 0; ///< 1-based, 0 for entries set in code
    };
    std::vector<Entry> entries;
    /// Lines that are not "name = value", as "line N: <why>"; the rest of the file still counts.
    std::vector<std::string> problems;

    /// Parses `text`.
    static TextConfig Parse(std::string_view text);
    /// Reads and parses `file`; nullopt when it does not exist or cannot be read.
    static std::optional<TextConfig> Read(const std::filesystem::path& file);

    /// The last value given for `name`.
    const Entry* Find(std::string_view name) const;
    /// Replaces the value of `name` or appends it.
    void Set(std::string_view name, std::string value);

    /// The text with `header` as comment lines on top (each line prefixed "# ").
    std::string Format(std::string_view header) const;
    /// Writes Format(header) to a temporary file beside `file` and renames it into place, so a
    /// crash cannot leave half a file; the folder is created. False (and `error` set) on failure.
    bool Write(const std::filesystem::path& file, std::string_view header,
               std::string* error = nullptr) const;

    /// The whole of `file`; nullopt when it does not exist or cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    /// Writes `text` to a temporary file beside `file` and renames it into place (see Write).
    static bool WriteText(const std::filesystem::path& file, std::string_view text,
                          std::string* error = nullptr);
};

} // namespace engine
