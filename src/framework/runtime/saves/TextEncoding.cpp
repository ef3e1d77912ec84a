/*
 * Converts text between UTF-8 and UTF-16 little-endian, with both forms held as bytes in a
 * std::string. Towards UTF-16, NextCodePoint decodes one code point at a time and moves the
 * position on, and AppendUnit writes one unit, or two for a surrogate pair. Towards UTF-8, units
 * are read in order, pairs are joined and AppendUtf8 encodes the result. Malformed input is
 * replaced rather than kept, so converting it there and back does not restore the original bytes.
 */
#include "framework/runtime/saves/TextEncoding.h"

#include <cstdint>

namespace framework
{
namespace
{

constexpr char32_t k_replacement = 0xFFFD;

bool IsContinuation(unsigned char byte)
{
    // The top two bits of a continuation byte are 10, so this accepts 0x80 to 0xBF; the low six
    // bits carry data.
    return (byte & 0xC0) == 0x80;
}

/// Decodes one code point at `pos` and advances it; a malformed sequence yields U+FFFD and skips
/// only its first byte, so that the next valid sequence is still found.
char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80)
    {
        ++pos;
        return lead;
    }
    std::size_t length = 0;
    char32_t point = 0;
    // The smallest code point that needs the chosen length. A smaller result is an overlong form:
    // C0 80 decodes to 0, below the 0x80 a two-byte sequence must reach.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        point = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        point = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        point = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        // Reached by a continuation byte with no lead before it (0x80 to 0xBF) and by 0xF8 and
        // above, which start no sequence.
        ++pos;
        return k_replacement;
    }
    // Must come before the loop, which reads up to text[pos + length - 1]. A text ending in E2 82
    // gives two replacements, one for each byte.
    if (pos + length > text.size())
    {
        ++pos;
        return k_replacement;
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte))
        {
            ++pos;
            return k_replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        point = (point << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
    {
        ++pos;
        return k_replacement;
    }
    pos += length;
    return point;
}

void AppendUnit(std::string& out, std::uint16_t unit)
{
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

// Expects a code point that is no surrogate and at most 0x10FFFF; it checks neither, so callers
// substitute lone surrogates first.
void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80)
    {
        out.push_back(static_cast<char>(point));
    }
    else if (point < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (point >> 6)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
    else if (point < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
    }
}

} // namespace

std::string TextEncoding::Utf8ToUtf16Le(std::string_view utf8)
{
    std::string out;
    // An upper bound: a step that consumes one to three bytes writes two, and one that consumes
    // four writes four.
    out.reserve(utf8.size() * 2);
    std::size_t pos = 0;
    while (pos < utf8.size())
    {
        const char32_t point = NextCodePoint(utf8, pos);
        if (point < 0x10000)
        {
            AppendUnit(out, static_cast<std::uint16_t>(point));
        }
        else
        {
            // U+1F600 leaves the offset 0xF600; its upper ten bits give 0xD83D and its lower ten
            // give 0xDE00.
            const char32_t offset = point - 0x10000;
            AppendUnit(out, static_cast<std::uint16_t>(0xD800 + (offset >> 10)));
            AppendUnit(out, static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

std::string TextEncoding::Utf16LeToUtf8(std::string_view utf16le)
{
    const auto unitAt = [&](std::size_t index)
    {
        // The casts to unsigned char keep bytes of 0x80 and above from being sign-extended into
        // the other half of the unit.
        return static_cast<std::uint16_t>(static_cast<unsigned char>(utf16le[index * 2]) |
                                          (static_cast<unsigned char>(utf16le[index * 2 + 1]) << 8));
    };
    const std::size_t units = utf16le.size() / 2;
    std::string out;
    out.reserve(utf16le.size());
    for (std::size_t i = 0; i < units; ++i)
    {
        const std::uint16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units)
        {
            const std::uint16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                // Steps over the low surrogate just used; otherwise the next round would see it as
                // a lone one and add a replacement.
                ++i;
                continue;
            }
        }
        // A high surrogate without a low one after it also lands here. Only that unit is replaced;
        // the one following is read in its own turn.
        AppendUtf8(out, (unit >= 0xD800 && unit <= 0xDFFF) ? k_replacement : unit);
    }
    if (utf16le.size() % 2 != 0)
    {
        AppendUtf8(out, k_replacement);
    }
    return out;
}

} // namespace framework
