#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace framework
{

/// The passphrase and salt from which the framework's saved values are encrypted. Values are
/// readable only with the pair that wrote them: an installation must keep the pair that wrote its
/// Saves.xml (a changed pair makes every stored value unreadable, and reading one then fails; there
/// is no migration).
///
/// The composition root starts from the defaults, fills them from its configuration, then calls
/// ApplyEnvironment(), so that these environment variables win:
/// - NOGGIN_SAVES_PASSPHRASE: the passphrase, taken as its UTF-8 bytes.
/// - NOGGIN_SAVES_SALT: the salt as hexadecimal digits (spaces allowed between them), at least
///   8 bytes, e.g. "5A17C3089E44B12D70E60F936B".
/// A variable that is unset or empty leaves the setting as it was. Neither value is ever logged.
struct CryptographySettings
{
    static constexpr std::string_view k_passphraseVariable = "NOGGIN_SAVES_PASSPHRASE";
    static constexpr std::string_view k_saltVariable = "NOGGIN_SAVES_SALT";
    /// PBKDF2 needs a salt of at least this many bytes to be worth its name.
    static constexpr std::size_t k_minimumSaltBytes = 8;

    static constexpr std::array<std::uint8_t, 13> k_defaultSalt = {0x5A, 0x17, 0xC3, 0x08, 0x9E, 0x44, 0xB1,
                                                                   0x2D, 0x70, 0xE6, 0x0F, 0x93, 0x6B};

    std::string passphrase = "*+*";
    std::vector<std::uint8_t> salt{k_defaultSalt.begin(), k_defaultSalt.end()};

    /// The defaults with the environment's overrides applied.
    static CryptographySettings FromEnvironment();
    /// Replaces the passphrase and the salt by the environment variables above where they are set.
    /// Throws std::invalid_argument naming the variable (not its value) when the salt is not
    /// hexadecimal or shorter than k_minimumSaltBytes.
    void ApplyEnvironment();
    /// Hexadecimal digits, optionally separated by spaces, to bytes; throws std::invalid_argument
    /// (naming `what`, never quoting the text) on anything else or when fewer than
    /// k_minimumSaltBytes bytes result.
    static std::vector<std::uint8_t> ParseSalt(std::string_view hex, std::string_view what);
};

} // namespace framework
