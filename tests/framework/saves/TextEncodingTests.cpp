/*
 * Checks the conversion between UTF-8 and little-endian UTF-16 in both directions. Well-formed
 * texts run as parameterised pairs that must survive either way, while malformed input must give
 * replacement characters instead of an error. UTF-16 is written as hex digits and turned into
 * bytes by a small helper.
 */
#include "framework/runtime/saves/TextEncoding.h"

#include <gtest/gtest.h>
#include <string>

namespace framework::testing
{
namespace
{

// Reads two digits per byte, so "ac20" becomes the bytes AC 20. A single digit left at the end is
// ignored.
std::string FromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

const std::string k_replacement = "\xEF\xBF\xBD"; // U+FFFD in UTF-8

struct Pair
{
    const char* utf8;
    const char* utf16leHex;
};

class TextEncodingPairs : public ::testing::TestWithParam<Pair>
{
};

TEST_P(TextEncodingPairs, ConvertsBothWays)
{
    const Pair& pair = GetParam();
    EXPECT_EQ(TextEncoding::Utf8ToUtf16Le(pair.utf8), FromHex(pair.utf16leHex));
    EXPECT_EQ(TextEncoding::Utf16LeToUtf8(FromHex(pair.utf16leHex)), pair.utf8);
}

// The last pair matches `printf 'Ünï😀' | iconv -f UTF-8 -t UTF-16LE | xxd -p`.
INSTANTIATE_TEST_SUITE_P(Texts, TextEncodingPairs,
                         ::testing::Values(Pair{"", ""}, Pair{"A5", "41003500"}, Pair{"\xE2\x82\xAC", "ac20"},
                                           Pair{"\xF0\x9F\x98\x80", "3dd800de"},
                                           Pair{"\xC3\x9Cn\xC3\xAF\xF0\x9F\x98\x80",
                                                "dc006e00ef003dd800de"}));

struct Malformed
{
    const char* name;
    std::string input;
    std::string expected;
};

TEST(TextEncoding, MalformedUtf16BecomesReplacementCharacters)
{
    // Only the broken unit is replaced. In the third case D83D is followed by 0041, which is no
    // low surrogate, so the letter A survives.
    const Malformed cases[] = {
        {"lone high surrogate", FromHex("3dd8"), k_replacement},
        {"lone low surrogate", FromHex("00de"), k_replacement},
        {"high surrogate before a letter", FromHex("3dd84100"), k_replacement + "A"},
        {"odd last byte", FromHex("410042"), "A" + k_replacement},
    };
    for (const Malformed& test : cases)
    {
        EXPECT_EQ(TextEncoding::Utf16LeToUtf8(test.input), test.expected) << test.name;
    }
}

TEST(TextEncoding, MalformedUtf8BecomesReplacementUnits)
{
    const std::string fffd = FromHex("fdff");
    // Bytes that cannot belong to a valid sequence are replaced one by one, so the three bytes of
    // an encoded surrogate give three units. The stray continuation is split into two literals
    // because "\x80A" would be read as one longer hex escape.
    const Malformed cases[] = {
        {"cut-short sequence", "\xC3", fffd},
        {"overlong slash", "\xC0\xAF", fffd + fffd},
        {"encoded surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"stray continuation before a letter",
         "\x80"
         "A",
         fffd + FromHex("4100")},
        {"past U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
    };
    for (const Malformed& test : cases)
    {
        EXPECT_EQ(TextEncoding::Utf8ToUtf16Le(test.input), test.expected) << test.name;
    }
}

} // namespace
} // namespace framework::testing
