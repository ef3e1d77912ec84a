#pragma once

#include <string>
#include <string_view>

namespace framework
{

/// Conversions between the UTF-8 text the code holds and the UTF-16 little-endian bytes that the
/// stored values are encrypted from. Malformed input never throws: each bad sequence (a stray
/// UTF-8 byte, a lone surrogate, an odd last byte) becomes U+FFFD, as the platform decoders do.
class TextEncoding
{
public:
    TextEncoding() = delete;

    /// UTF-8 text to UTF-16LE bytes (two or four bytes per code point).
    static std::string Utf8ToUtf16Le(std::string_view utf8);
    /// UTF-16LE bytes to UTF-8 text.
    static std::string Utf16LeToUtf8(std::string_view utf16le);
};

} // namespace framework
