#include "framework/runtime/saves/Cryptography.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace framework::testing
{
namespace
{

struct KnownAnswer
{
    const char* plainText;
    const char* cipherText;
};

// Produced once with the openssl command line tool from the default passphrase "*+*" and salt:
//   openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt 'pass:*+*'
//       -kdfopt hexsalt:5A17C3089E44B12D70E60F936B -kdfopt iter:1000 PBKDF2   (one line)
// gives key 7B11D2E7741EDFDD3A2F303E55B014A6F78B95AFBB93DF4E262BDBDC82DAC28E (first 32 bytes) and
// IV 94CEC68E122210DBA010372015E2B21D (next 16); then for each text:
//   printf '%s' TEXT | iconv -f UTF-8 -t UTF-16LE | openssl enc -aes-256-cbc -K KEY -iv IV | base64 -w0
constexpr KnownAnswer k_knownAnswers[] = {
    {"5", "hTrnSZI9/pG0TxuhjFJdBw=="},
    // The two with "+" also cover a Base64 text whose plus signs became spaces.
    {"true", "vGT7Lpp0AcDwFHwClzJpAA=="},
    {"[\"a\",\"b\"]", "QaJGv2Q1cIYLqrYHppjVm7SVS9uTPKd+EcLeuJS6gdg="},
    {"\xC3\x9Cn\xC3\xAF\xF0\x9F\x98\x80", "jDmyZPG6332YPi79NZiBaw=="}, // "Ünï😀": a surrogate pair
    {"12345678", "L2TGyhx6AXrlVTXW6+2tkye3TPFjahw55XSuIfCkKnA="},      // 16 bytes: a whole padding block
};

void PrintTo(const KnownAnswer& answer, std::ostream* out)
{
    *out << '"' << answer.plainText << "\" -> " << answer.cipherText;
}

class CryptographyKnownAnswers : public ::testing::TestWithParam<KnownAnswer>
{
protected:
    Cryptography m_cryptography;
};

TEST_P(CryptographyKnownAnswers, EncryptsToTheVectorAndDecryptsBack)
{
    EXPECT_EQ(m_cryptography.Encrypt(GetParam().plainText), GetParam().cipherText);
    EXPECT_EQ(m_cryptography.Decrypt(GetParam().cipherText), GetParam().plainText);
}

TEST_P(CryptographyKnownAnswers, DecryptsWhenPlusSignsBecameSpacesOrLinesWereBroken)
{
    std::string spaced = GetParam().cipherText;
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    EXPECT_EQ(m_cryptography.Decrypt(spaced), GetParam().plainText);

    std::string broken = GetParam().cipherText;
    broken.insert(8, "\r\n");
    EXPECT_EQ(m_cryptography.Decrypt(broken), GetParam().plainText);
}

INSTANTIATE_TEST_SUITE_P(DefaultPair, CryptographyKnownAnswers, ::testing::ValuesIn(k_knownAnswers));

TEST(Cryptography, EmptyTextPassesThroughBothWays)
{
    Cryptography cryptography;
    EXPECT_EQ(cryptography.Encrypt(""), "");
    EXPECT_EQ(cryptography.Decrypt(""), "");
}

TEST(Cryptography, AnotherPassphraseOrSaltCannotDecrypt)
{
    CryptographySettings otherPassphrase;
    otherPassphrase.passphrase = "not the pair";
    CryptographySettings otherSalt;
    otherSalt.salt.back() ^= 0x01;
    for (const CryptographySettings& settings : {otherPassphrase, otherSalt})
    {
        Cryptography cryptography(settings);
        try
        {
            cryptography.Decrypt(k_knownAnswers[0].cipherText);
            ADD_FAILURE() << "decrypted with the wrong pair";
        }
        catch (const CryptographyError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("passphrase and salt"), std::string::npos) << message;
            EXPECT_EQ(message.find(settings.passphrase), std::string::npos)
                << "the message shows the passphrase";
        }
    }
}

TEST(Cryptography, TextThatIsNotACipherTextThrows)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"length not a multiple of 4", "hTrnSZI9/pG0TxuhjFJdBw="},
        {"character outside the alphabet", "hTrnSZI9/pG0TxuhjFJd$w=="},
        {"padding inside", "hTrn=ZI9/pG0TxuhjFJdBw=="},
        {"three padding characters", "hTrnSZI9/pG0TxuhjFJdB==="},
        {"not whole blocks", "QUJD"},
        {"a truncated cipher text", "hTrnSZI9/pG0Txuh"},
    };
    Cryptography cryptography;
    for (const Case& test : cases)
    {
        EXPECT_THROW(cryptography.Decrypt(test.text), CryptographyError) << test.name;
    }
}

TEST(Cryptography, WorksAgainAfterDispose)
{
    Cryptography cryptography;
    cryptography.Dispose();
    EXPECT_TRUE(cryptography.Disposed());
    EXPECT_EQ(cryptography.Encrypt(k_knownAnswers[0].plainText), k_knownAnswers[0].cipherText);
    EXPECT_FALSE(cryptography.Disposed());
}

} // namespace
} // namespace framework::testing
