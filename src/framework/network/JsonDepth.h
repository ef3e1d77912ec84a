#pragma once

#include <cstddef>
#include <string_view>

namespace framework
{

/// True when no array or object in the JSON text `text` lies more than `limit` levels deep
/// (`[]` is one level). Strings, with their escapes, are skipped; nothing else is checked, so a
/// parser still judges the text. One pass without recursion: run it before any parser or copy
/// that recurses per level, so that hostile nesting is refused without exhausting the stack.
inline bool JsonDepthWithin(std::string_view text, std::size_t limit)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > limit)
            {
                return false;
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
    }
    return true;
}

} // namespace framework
