/*
 * Checks the keys under which values are saved: which names a SaveKey accepts, which names the two
 * key tables produce, and when a table returns the same key object again. That identity matters
 * because a key object carries state, such as whether it was set.
 */
#include "framework/runtime/saves/SaveKey.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/saves/SavesFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace framework::testing
{
namespace
{

// A name starts with a letter, also one outside ASCII, or an underscore; digits, hyphens and dots
// may only follow. Colons are refused, as XML uses them for namespace prefixes.
TEST(SaveKey, AcceptsOnlyXmlElementNames)
{
    for (const char* valid :
         {"AccountId", "_x", "df_value_cache_-1_0_65535", "bundle_version_main.v2", "\xC3\x84pfel"})
    {
        EXPECT_NO_THROW(SaveKey<int>{valid}) << valid;
    }
    for (const char* invalid : {"", "1st", "-x", ".x", "a b", "a:b", "a<b", "a&b", "a/b"})
    {
        EXPECT_THROW(SaveKey<int>{invalid}, std::invalid_argument) << '"' << invalid << '"';
    }
}

class SaveKeyTablesTest : public SavesTest
{
protected:
    // Declared first because both tables are constructed from it.
    SaveUtils m_saves{Settings()};
    SaveKeysCommon m_common{m_saves};
    SaveKeysTarvel m_tarvel{m_saves};
};

TEST_F(SaveKeyTablesTest, NamedKeysUseTheFileNames)
{
    // These names identify values in existing save files, so a renamed key would no longer match
    // them.
    const std::pair<const SaveKeyBase*, const char*> keys[] = {
        {&m_common.AccountId(), "AccountId"},
        {&m_common.LastDbConnectionSuccess(), "LastDbConnectionSuccess"},
        {&m_common.DebugUtilsOn(), "DebugUtilsOn"},
        {&m_common.SettingNotificationsOn(), "SettingNotificationsOn"},
        {&m_common.SettingHapticsOn(), "SettingHapticsOn"},
        {&m_common.SettingSoundOn(), "SettingSoundOn"},
        {&m_common.SettingMusicOn(), "SettingMusicOn"},
        {&m_common.LowPerformanceDevice(), "LowPerformanceDevice"},
        {&m_common.GameWasRated(), "GameWasRated"},
        {&m_tarvel.DisableAds(), "DisableAds"},
        {&m_tarvel.NotFirstLaunch(), "NotFirstLaunch"},
        {&m_tarvel.Login(), "Login"},
        {&m_tarvel.PasswordHash(), "PasswordHash"},
        {&m_tarvel.AppVersion(), "AppVersion"},
        {&m_tarvel.DebugConsoleCommandsHistory(), "DebugConsoleCommandsHistory"},
    };
    for (const auto& [key, name] : keys)
    {
        EXPECT_EQ(key->Key(), name);
    }
    // Checked apart from the table because ServerUrl returns a temporary, whose address could not
    // be kept there.
    EXPECT_EQ(m_tarvel.ServerUrl().Key(), "ServerUrl");
}

TEST_F(SaveKeyTablesTest, ParameterisedKeysAreNamedFromTheirArgumentsAndMadeOncePerArgument)
{
    SaveKey<nlohmann::json>& field = m_common.GameDataFieldValue(-1, 0, 65535);
    EXPECT_EQ(field.Key(), "df_value_cache_-1_0_65535");
    EXPECT_EQ(&m_common.GameDataFieldValue(-1, 0, 65535), &field);
    EXPECT_NE(&m_common.GameDataFieldValue(-1, 0, 2), &field);
    // The same numbers in another order make another key.
    EXPECT_NE(&m_common.GameDataFieldValue(0, -1, 65535), &field);

    SaveKey<unsigned int>& bundle = m_common.BundleVersion("main");
    EXPECT_EQ(bundle.Key(), "bundle_version_main");
    EXPECT_EQ(&m_common.BundleVersion("main"), &bundle);
    EXPECT_NE(&m_common.BundleVersion("extra"), &bundle);
}

TEST_F(SaveKeyTablesTest, BundleNameThatMakesNoElementNameIsRefused)
{
    // The argument becomes part of the element name, so its space makes the whole key invalid.
    EXPECT_THROW(m_common.BundleVersion("two words"), std::invalid_argument);
    EXPECT_THROW(m_common.BundleVersion("a<b"), std::invalid_argument);
}

TEST_F(SaveKeyTablesTest, ServerUrlIsANewKeyOnEveryCall)
{
    m_saves.ResetState();
    // Kept in a variable because the set mark belongs to this object; the key from the next call
    // starts without it.
    SaveKey<std::optional<std::string>> first = m_tarvel.ServerUrl();
    m_saves.PutValue(first, std::optional<std::string>("https://example.invalid"), true);
    EXPECT_TRUE(first.WasSet());
    EXPECT_FALSE(m_tarvel.ServerUrl().WasSet());
}

} // namespace
} // namespace framework::testing
