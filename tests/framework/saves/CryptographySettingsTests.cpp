/*
 * Checks how CryptographySettings takes its passphrase and salt from environment variables: a
 * value given there replaces the default or configured one, and a malformed salt is refused as a
 * whole. Scoped variables set up the environment for each case, and the resulting fields are
 * compared.
 */
#include "framework/runtime/saves/CryptographySettings.h"
#include "framework/saves/SavesFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework::testing
{
namespace
{

// Repeats the built-in default salt, so changing the default means changing this copy too.
const std::vector<std::uint8_t> k_defaultSalt = {0x5A, 0x17, 0xC3, 0x08, 0x9E, 0x44, 0xB1,
                                                 0x2D, 0x70, 0xE6, 0x0F, 0x93, 0x6B};

struct EnvironmentCase
{
    const char* name;
    std::optional<std::string> passphrase;
    std::optional<std::string> salt;
    std::string expectedPassphrase;
    std::vector<std::uint8_t> expectedSalt;
};

// The two variables act independently: setting one leaves the other field at its default. Salt
// digits may be in either case, with or without spaces between bytes, so both spellings below give
// the same nine bytes.
TEST(CryptographySettings, EnvironmentOverridesTheDefaults)
{
    const std::vector<std::uint8_t> otherSalt = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0xAB};
    const EnvironmentCase cases[] = {
        {"nothing set", std::nullopt, std::nullopt, "*+*", k_defaultSalt},
        {"both empty", "", "", "*+*", k_defaultSalt},
        {"passphrase only", "correct horse", std::nullopt, "correct horse", k_defaultSalt},
        {"salt only, spaced", std::nullopt, "00 11 22 33 44 55 66 77 ab", "*+*", otherSalt},
        {"both", "p\xC3\xA4ss", "0011223344556677AB", "p\xC3\xA4ss", otherSalt},
    };
    for (const EnvironmentCase& test : cases)
    {
        ScopedEnvironmentVariable passphrase(std::string(CryptographySettings::k_passphraseVariable),
                                             test.passphrase);
        ScopedEnvironmentVariable salt(std::string(CryptographySettings::k_saltVariable), test.salt);
        const CryptographySettings settings = CryptographySettings::FromEnvironment();
        EXPECT_EQ(settings.passphrase, test.expectedPassphrase) << test.name;
        EXPECT_EQ(settings.salt, test.expectedSalt) << test.name;
    }
}

TEST(CryptographySettings, EnvironmentWinsOverConfiguredValues)
{
    ScopedEnvironmentVariable passphrase(std::string(CryptographySettings::k_passphraseVariable), "from env");
    // No value means the variable is unset while the test runs, whatever the surrounding
    // environment holds, so the configured salt must stay.
    ScopedEnvironmentVariable salt(std::string(CryptographySettings::k_saltVariable), std::nullopt);
    CryptographySettings settings;
    settings.passphrase = "from config";
    settings.salt = {1, 2, 3, 4, 5, 6, 7, 8};
    settings.ApplyEnvironment();
    EXPECT_EQ(settings.passphrase, "from env");
    EXPECT_EQ(settings.salt, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(CryptographySettings, BadSaltStopsWithoutQuotingItAndChangesNothing)
{
    const char* badSalts[] = {
        "5A17C3089E44B12D70E60F936G",  // not hexadecimal
        "5A17C3089E44B12D70E60F936",   // odd number of digits
        "5A17C3089E44B1",              // 7 bytes: too short
        "5 A17C3089E44B12D70E60F936B", // a space inside a byte
    };
    for (const char* badSalt : badSalts)
    {
        // A valid passphrase accompanies the bad salt on purpose: it must not be applied either,
        // so the salt has to be checked before any field is written.
        ScopedEnvironmentVariable passphrase(std::string(CryptographySettings::k_passphraseVariable),
                                             "from env");
        ScopedEnvironmentVariable salt(std::string(CryptographySettings::k_saltVariable), badSalt);
        CryptographySettings settings;
        try
        {
            settings.ApplyEnvironment();
            ADD_FAILURE() << "accepted " << badSalt;
        }
        catch (const std::invalid_argument& error)
        {
            const std::string message = error.what();
            // The error names the variable, so that the user can find it, but leaves out its
            // value, which would otherwise end up in logs.
            EXPECT_NE(message.find(CryptographySettings::k_saltVariable), std::string::npos) << message;
            EXPECT_EQ(message.find(badSalt), std::string::npos) << "the message quotes the salt: " << message;
        }
        // Both fields still hold their defaults after the exception, not a mix of old and new.
        EXPECT_EQ(settings.passphrase, "*+*") << badSalt;
        EXPECT_EQ(settings.salt, k_defaultSalt) << badSalt;
    }
}

} // namespace
} // namespace framework::testing
