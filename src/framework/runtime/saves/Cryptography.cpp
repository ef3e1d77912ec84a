/*
 * Turns text into Base64 cipher text and back, with OpenSSL doing the cipher and the key
 * derivation. Encrypt goes from UTF-8 to UTF-16LE, through the cipher, to Base64; Decrypt checks
 * and reverses each stage. Both get the key, vector and cipher context from Ready(), which derives
 * them when they are absent and keeps them until Dispose(). Run reports a rejected input as false,
 * and its callers turn that into a CryptographyError with a fitting message.
 */
#include "framework/runtime/saves/Cryptography.h"

#include "framework/runtime/saves/TextEncoding.h"

#include <algorithm>
#include <array>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <utility>
#include <vector>

namespace framework
{
namespace
{

/// Overwrites a buffer that held key material or a decrypted value before it is released.
void Wipe(std::string& bytes)
{
    if (!bytes.empty())
    {
        // Unlike a plain memset just before release, this call is not dropped by the optimiser.
        OPENSSL_cleanse(bytes.data(), bytes.size());
    }
}

std::string Base64Encode(const std::string& bytes)
{
    // Four characters per started group of three bytes, plus one for the terminating null that
    // EVP_EncodeBlock writes. For 16 bytes that is 4 * 6 + 1 = 25, cut to 24 below.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(written));
    return out;
}

bool IsBase64Digit(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

/// Strict standard Base64 with padding; OpenSSL's block decoder alone would accept stray padding
/// and count the padding as data bytes.
std::string Base64Decode(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text)
    {
        if (c == ' ')
        {
            clean.push_back('+');
        }
        else if (c != '\r' && c != '\n' && c != '\t')
        {
            clean.push_back(c);
        }
    }
    if (clean.size() % 4 != 0)
    {
        throw CryptographyError("Decrypt: the text is not Base64 (its length is not a multiple of 4)");
    }
    std::size_t padding = 0;
    for (std::size_t i = 0; i < clean.size(); ++i)
    {
        const char c = clean[i];
        if (c == '=')
        {
            // Padding may fill only the last two places, with nothing but padding after it: "ab=="
            // passes, while "ab=c" fails the second test and "a===" the first.
            const bool lastTwo = i + 2 >= clean.size();
            const bool restIsPadding = i + 1 == clean.size() || clean[i + 1] == '=';
            if (!lastTwo || !restIsPadding)
            {
                throw CryptographyError("Decrypt: the text is not Base64 (padding before its end)");
            }
            ++padding;
        }
        else if (!IsBase64Digit(c))
        {
            throw CryptographyError("Decrypt: the text is not Base64 (a character outside its alphabet)");
        }
    }
    std::string out(clean.size() / 4 * 3, '\0');
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
    if (written < 0)
    {
        throw CryptographyError("Decrypt: the text is not Base64");
    }
    // The decoder counts padding as zero bytes: 24 characters ending in "==" report 18 bytes, of
    // which 16 are data.
    out.resize(static_cast<std::size_t>(written) - padding);
    return out;
}

struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

} // namespace

// Holds everything Dispose() has to drop. It is defined here so that the header needs no OpenSSL
// types, and its destructor wipes the key and vector.
struct Cryptography::Encryptor
{
    std::array<unsigned char, k_keyBytes> key{};
    std::array<unsigned char, k_ivBytes> iv{};
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context;

    ~Encryptor()
    {
        OPENSSL_cleanse(key.data(), key.size());
        OPENSSL_cleanse(iv.data(), iv.size());
    }

    /// Runs one whole encryption or decryption; false when the cipher rejects the input.
    bool Run(bool encrypt, const std::string& input, std::string& output)
    {
        EVP_CIPHER_CTX* ctx = context.get();
        // Set up afresh for each run, because CBC chaining changes the context's state; every text
        // must start again from the same vector.
        if (EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        {
            throw CryptographyError("Cryptography: the cipher cannot be set up (OpenSSL failure)");
        }
        // Padding adds 1 to 16 bytes, so one extra block is always enough. Encrypting 20 bytes
        // gives 16 from the update and 16 from the final call, 32 in all, within the 36 reserved.
        output.assign(input.size() + k_ivBytes, '\0');
        int updated = 0;
        int finished = 0;
        auto* out = reinterpret_cast<unsigned char*>(output.data());
        if (EVP_CipherUpdate(ctx, out, &updated, reinterpret_cast<const unsigned char*>(input.data()),
                             static_cast<int>(input.size())) != 1 ||
            EVP_CipherFinal_ex(ctx, out + updated, &finished) != 1)
        {
            // A decryption that fails in the final call may already have written plain text here.
            Wipe(output);
            output.clear();
            return false;
        }
        output.resize(static_cast<std::size_t>(updated + finished));
        return true;
    }
};

Cryptography::Cryptography(CryptographySettings settings) : m_settings(std::move(settings))
{
    // Derives at once, so that a cipher library failure shows at construction and not at the first
    // save.
    Ready();
}

// Defined here because unique_ptr needs the complete Encryptor type to destroy it.
Cryptography::~Cryptography() = default;

Cryptography::Encryptor& Cryptography::Ready()
{
    if (m_encryptor)
    {
        return *m_encryptor;
    }
    // Built in a local and stored only when complete: if a step throws, the object stays disposed
    // and the next call tries again.
    auto encryptor = std::make_unique<Encryptor>();
    std::array<unsigned char, k_keyBytes + k_ivBytes> derived{};
    const int ok =
        PKCS5_PBKDF2_HMAC(m_settings.passphrase.data(), static_cast<int>(m_settings.passphrase.size()),
                          m_settings.salt.data(), static_cast<int>(m_settings.salt.size()), k_iterations,
                          EVP_sha1(), static_cast<int>(derived.size()), derived.data());
    if (ok != 1)
    {
        OPENSSL_cleanse(derived.data(), derived.size());
        throw CryptographyError("Cryptography: the key cannot be derived (OpenSSL failure)");
    }
    // One derived run of 48 bytes is split by position: 0 to 31 are the key, 32 to 47 the vector.
    // Changing the order or the sizes would make existing cipher texts unreadable.
    std::copy(derived.begin(), derived.begin() + k_keyBytes, encryptor->key.begin());
    std::copy(derived.begin() + k_keyBytes, derived.end(), encryptor->iv.begin());
    OPENSSL_cleanse(derived.data(), derived.size());
    encryptor->context.reset(EVP_CIPHER_CTX_new());
    if (!encryptor->context)
    {
        throw CryptographyError("Cryptography: no cipher object (OpenSSL out of memory)");
    }
    m_encryptor = std::move(encryptor);
    return *m_encryptor;
}

std::string Cryptography::Encrypt(std::string_view plainText)
{
    if (plainText.empty())
    {
        return {};
    }
    std::string utf16 = TextEncoding::Utf8ToUtf16Le(plainText);
    std::string cipher;
    const bool ok = Ready().Run(true, utf16, cipher);
    // Wiped before the result is checked, so the plain text is also cleared when the throw below
    // is taken.
    Wipe(utf16);
    if (!ok)
    {
        throw CryptographyError("Encrypt: the cipher failed (OpenSSL failure)");
    }
    // Ten ASCII characters make 20 bytes of UTF-16, 32 of cipher and 44 of Base64.
    return Base64Encode(cipher);
}

std::string Cryptography::Decrypt(std::string_view cipherText)
{
    if (cipherText.empty())
    {
        return {};
    }
    const std::string cipher = Base64Decode(cipherText);
    // The vector is as long as an AES block, so its size serves as the block size. Empty is
    // refused too, for instance after a text of line breaks only, since padding makes even the
    // shortest cipher text one block.
    if (cipher.empty() || cipher.size() % k_ivBytes != 0)
    {
        throw CryptographyError("Decrypt: the text is not whole AES blocks (damaged or not a cipher text)");
    }
    std::string utf16;
    if (!Ready().Run(false, cipher, utf16))
    {
        throw CryptographyError("Decrypt: the text does not decrypt with this passphrase and salt "
                                "(written with another pair, or damaged)");
    }
    std::string text = TextEncoding::Utf16LeToUtf8(utf16);
    Wipe(utf16);
    return text;
}

void Cryptography::Dispose()
{
    // The settings are kept, which is what lets Ready() derive the same key again. A second call
    // does nothing.
    m_encryptor.reset();
}

} // namespace framework
