/*
 * Turns raw answer text into one printable log line, cutting it to the limit first and then
 * escaping byte by byte.
 */
#include "framework/network/NetworkUtils.h"

#include <cstdio>

namespace framework
{

std::string NetworkUtils::LogExcerpt(std::string_view text, std::size_t limit)
{
    std::string excerpt;
    const std::string_view shown = text.substr(0, limit);
    excerpt.reserve(shown.size());
    for (const char c : shown)
    {
        // As a signed char, a byte such as 0xe9 would be negative and print with extra f digits.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
        {
            excerpt += "\\\\";
        }
        else if (c == '\n')
        {
            excerpt += "\\n";
        }
        else if (c == '\r')
        {
            excerpt += "\\r";
        }
        else if (c == '\t')
        {
            excerpt += "\\t";
        }
        else if (byte < 0x20 || byte >= 0x7f)
        {
            // Backslash, x, two hex digits and the terminator fill it exactly: byte 0x1b gives
            // \x1b.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            excerpt += escaped;
        }
        else
        {
            excerpt += c;
        }
    }
    if (shown.size() < text.size())
    {
        excerpt += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return excerpt;
}

} // namespace framework
