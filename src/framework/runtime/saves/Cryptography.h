#pragma once

#include "framework/runtime/saves/CryptographySettings.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace framework
{

/// A text that cannot be Base64-decoded or decrypted, or a failure of the cipher library. The
/// message names the problem, never the text, the key or the passphrase.
class CryptographyError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Encrypts the framework's saved values: AES-256 in CBC mode with PKCS#7 padding over the text's
/// UTF-16LE bytes, as standard padded Base64. Key and initialisation vector come from PBKDF2 with
/// HMAC-SHA1 and 1000 iterations over the passphrase's UTF-8 bytes and the salt (the first 32 bytes
/// of the derived stream are the key, the next 16 the vector); both stay fixed for the object's life,
/// so equal texts give equal cipher texts. Main thread only: the cipher object is reused.
class Cryptography
{
public:
    static constexpr int k_iterations = 1000;
    static constexpr std::size_t k_keyBytes = 32;
    static constexpr std::size_t k_ivBytes = 16;

    /// Derives the key and the vector; throws CryptographyError when the cipher library fails.
    explicit Cryptography(CryptographySettings settings = {});
    ~Cryptography();
    Cryptography(const Cryptography&) = delete;
    Cryptography& operator=(const Cryptography&) = delete;

    /// UTF-8 text to Base64 cipher text; the empty text comes back unchanged.
    std::string Encrypt(std::string_view plainText);
    /// Base64 cipher text to UTF-8 text; the empty text comes back unchanged. Spaces count as "+"
    /// (a Base64 text passed through a URL or form loses its plus signs to spaces); line breaks and
    /// tabs are ignored. Throws CryptographyError when the text is not Base64, not whole cipher
    /// blocks, or does not decrypt (another passphrase or salt, or damage).
    std::string Decrypt(std::string_view cipherText);
    /// Releases the cipher object and wipes the key; a later Encrypt or Decrypt derives them again.
    void Dispose();
    bool Disposed() const { return m_encryptor == nullptr; }

private:
    struct Encryptor;
    Encryptor& Ready();

    CryptographySettings m_settings;
    std::unique_ptr<Encryptor> m_encryptor; ///< the cipher object with key and vector; null once disposed
};

} // namespace framework
