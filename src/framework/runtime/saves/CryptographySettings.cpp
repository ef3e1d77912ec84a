/*
 * Overrides the default passphrase and salt with environment values. Variable() returns an empty
 * view for an unset variable, so unset and empty are treated alike and keep the present setting. A
 * salt text goes through ParseSalt(), which builds bytes from digit pairs using HexValue() and
 * throws on malformed text before either member is assigned.
 */
#include "framework/runtime/saves/CryptographySettings.h"

#include <cstdlib>
#include <stdexcept>

namespace framework
{
namespace
{

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; 'c' gives 12.
int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
    {
        return digit - '0';
    }
    if (digit >= 'a' && digit <= 'f')
    {
        return digit - 'a' + 10;
    }
    if (digit >= 'A' && digit <= 'F')
    {
        return digit - 'A' + 10;
    }
    return -1;
}

/// The variable's value, or empty when it is unset.
std::string_view Variable(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    // The view points into the environment's own storage, so it must be used or copied before the
    // environment is changed.
    return value != nullptr ? std::string_view(value) : std::string_view();
}

} // namespace

CryptographySettings CryptographySettings::FromEnvironment()
{
    CryptographySettings settings;
    settings.ApplyEnvironment();
    return settings;
}

void CryptographySettings::ApplyEnvironment()
{
    // Parse before assigning so that a bad salt leaves both settings as they were.
    const std::string_view saltText = Variable(k_saltVariable);
    std::vector<std::uint8_t> newSalt = saltText.empty() ? salt : ParseSalt(saltText, k_saltVariable);
    const std::string_view passphraseText = Variable(k_passphraseVariable);
    if (!passphraseText.empty())
    {
        passphrase = std::string(passphraseText);
    }
    salt = std::move(newSalt);
}

std::vector<std::uint8_t> CryptographySettings::ParseSalt(std::string_view hex, std::string_view what)
{
    std::vector<std::uint8_t> bytes;
    // Holds the first digit of an unfinished byte; -1 means that the next digit starts a new one.
    int high = -1;
    for (const char digit : hex)
    {
        // Spaces may stand only between whole bytes: "5A 17" passes, "5 A17" throws.
        if (digit == ' ')
        {
            if (high >= 0)
            {
                throw std::invalid_argument(std::string(what) +
                                            ": a space splits a byte; write two hexadecimal digits per byte");
            }
            continue;
        }
        const int value = HexValue(digit);
        if (value < 0)
        {
            throw std::invalid_argument(std::string(what) +
                                        ": the salt must be hexadecimal digits (0-9, A-F), two per byte");
        }
        if (high < 0)
        {
            high = value;
        }
        else
        {
            // "5A" arrives as high 5 and value 10, giving 5 * 16 + 10 = 90 (0x5A).
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + value));
            high = -1;
        }
    }
    if (high >= 0)
    {
        throw std::invalid_argument(std::string(what) +
                                    ": the salt has an odd number of hexadecimal digits; write two per byte");
    }
    // Counts bytes, not characters, so a text of spaces alone fails here with zero bytes.
    if (bytes.size() < k_minimumSaltBytes)
    {
        throw std::invalid_argument(std::string(what) + ": the salt must be at least " +
                                    std::to_string(k_minimumSaltBytes) + " bytes (" +
                                    std::to_string(k_minimumSaltBytes * 2) + " hexadecimal digits)");
    }
    return bytes;
}

} // namespace framework
