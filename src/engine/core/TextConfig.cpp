/*
 * Turns "name = value" text into a list of entries and back, and reads and writes whole files.
 * Read goes through ReadText and Parse, Write through Format and WriteText. Only entries and
 * problems are kept in memory, so writing a parsed file back drops its comments, blank lines and
 * faulty lines.
 */
#include "engine/core/TextConfig.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine
{

namespace
{
std::string_view Trim(std::string_view text)
{
    // The '\r' lets files with Windows line ends parse the same. '\n' is not needed here because
    // Parse has already split on it.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}
} // namespace

TextConfig TextConfig::Parse(std::string_view text)
{
    TextConfig config;
    int number = 0;
    std::size_t begin = 0;
    while (begin < text.size())
    {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        // Counted before any line is skipped, so the numbers match what an editor shows.
        ++number;
        const std::string_view line = Trim(text.substr(begin, end - begin));
        // For a last line without '\n', this is one past the size and ends the loop.
        begin = end + 1;
        if (line.empty() || line.front() == '#')
        {
            continue;
        }
        // Only the first '=' splits, so "a = b = c" gives the name "a" and the value "b = c". "a
        // =" is valid and gives an empty value.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos)
        {
            config.problems.push_back("line " + std::to_string(number) + ": no '=' in \"" +
                                      std::string(line) + "\" (write name = value)");
            continue;
        }
        const std::string_view name = Trim(line.substr(0, equals));
        if (name.empty())
        {
            config.problems.push_back("line " + std::to_string(number) + ": a value without a name");
            continue;
        }
        config.entries.push_back({std::string(name), std::string(Trim(line.substr(equals + 1))), number});
    }
    return config;
}

std::optional<TextConfig> TextConfig::Read(const std::filesystem::path& file)
{
    const std::optional<std::string> text = ReadText(file);
    return text ? std::optional<TextConfig>(Parse(*text)) : std::nullopt;
}

std::optional<std::string> TextConfig::ReadText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Only a read error counts as failure; an empty file yields an empty string, not nullopt.
    if (in.bad())
    {
        return std::nullopt;
    }
    return text.str();
}

const TextConfig::Entry* TextConfig::Find(std::string_view name) const
{
    // Walking backwards makes the last line with the name win.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
    {
        if (it->name == name)
        {
            return &*it;
        }
    }
    return nullptr;
}

// The first entry of the name keeps its place and line number and takes the new value; later
// duplicates go, since Find would return them instead.
void TextConfig::Set(std::string_view name, std::string value)
{
    bool found = false;
    for (auto it = entries.begin(); it != entries.end();)
    {
        if (it->name != name)
        {
            ++it;
        }
        else if (!found)
        {
            it->value = value;
            found = true;
            ++it;
        }
        else
        {
            it = entries.erase(it); // one line per name from now on
        }
    }
    if (!found)
    {
        entries.push_back({std::string(name), std::move(value), 0});
    }
}

std::string TextConfig::Format(std::string_view header) const
{
    std::string text;
    std::size_t begin = 0;
    while (begin < header.size())
    {
        std::size_t end = header.find('\n', begin);
        if (end == std::string_view::npos)
        {
            end = header.size();
        }
        text += "# ";
        text += header.substr(begin, end - begin);
        text += '\n';
        begin = end + 1;
    }
    for (const Entry& entry : entries)
    {
        text += entry.name + " = " + entry.value + "\n";
    }
    return text;
}

bool TextConfig::Write(const std::filesystem::path& file, std::string_view header, std::string* error) const
{
    return WriteText(file, Format(header), error);
}

bool TextConfig::WriteText(const std::filesystem::path& file, std::string_view text, std::string* error)
{
    std::error_code code;
    if (file.has_parent_path())
    {
        // The error code is not checked here: if the folder is missing, opening the temporary file
        // fails and is reported.
        std::filesystem::create_directories(file.parent_path(), code);
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushed before the test, so that errors in writing buffered data are noticed too.
        out.flush();
        if (!out)
        {
            if (error)
            {
                *error = "cannot write " + temporary.string();
            }
            return false;
        }
    }
    std::filesystem::rename(temporary, file, code);
    if (code)
    {
        if (error)
        {
            *error = "cannot replace " + file.string() + ": " + code.message();
        }
        // The message is already built, so `code` can be reused.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

} // namespace engine
