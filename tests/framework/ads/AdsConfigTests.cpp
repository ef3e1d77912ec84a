/*
 * Checks the two configuration readers, the XML list of ad identifiers and the JSON game settings,
 * against the shipped files and against deliberately bad text. The bad inputs are tables of cases:
 * each is parsed, the exception message is caught, and fragments of it are compared, so the
 * wording of the errors is part of what is tested. Parsing from a string takes a file name as
 * well, which is used only to label the messages.
 */
#include "framework/ads/AdsData.h"
#include "framework/settings/GlobalGameSettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace framework::testing
{
namespace
{

// The shipped files are read from the assets folder itself, so a bad edit to either one fails
// these tests.
std::filesystem::path ShippedConfig(const char* name)
{
    return std::filesystem::path(NOGGIN_ASSETS_DIR) / "configs" / name;
}

/// The message of the AdsDataError that parsing `xml` throws; empty when none is thrown.
std::string ParseError(const std::string& xml)
{
    // Only AdsDataError is turned into text. Another exception type leaves this function and fails
    // the test, so a parser that throws the wrong type is noticed.
    try
    {
        AdsData::Parse(xml, "configs/ads.xml");
    }
    catch (const AdsDataError& error)
    {
        return error.what();
    }
    return {};
}

TEST(AdsDataTest, ShippedConfigurationHasEveryIdForAndroidAndThisPlatform)
{
    const AdsData data = AdsData::LoadFile(ShippedConfig("ads.xml"));
    for (const char* os : {"android", "linux"})
    {
        for (std::string_view type :
             {AdsData::k_typeAppId, AdsData::k_typeReward, AdsData::k_typeInterstitial})
        {
            const AdEntry* entry = data.Find("admob", os, type);
            // Fatal, because the next line dereferences the entry.
            ASSERT_NE(entry, nullptr) << os << " " << type;
            EXPECT_FALSE(entry->id.empty());
        }
    }
}

// Each case lists fragments that must all occur in one message, which leaves the rest of the
// wording free to change.
TEST(AdsDataTest, BadConfigurationsNameTheFileLineAndProblem)
{
    struct Case
    {
        const char* name;
        std::string xml;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"cut short",
         "<data>\n<ad source=\"admob\" os=\"linux\" type=\"reward\">r</ad>\n<ad source=",
         {"configs/ads.xml", "not well-formed XML at line 3"}},
        {"empty", "", {"configs/ads.xml", "not well-formed XML"}},
        {"wrong root",
         "<ads><ad source=\"admob\" os=\"linux\" type=\"reward\">r</ad></ads>",
         {"root element must be <data>, found <ads>"}},
        {"unknown element",
         "<data>\n  <unit source=\"admob\"/>\n</data>",
         {"line 2", "unexpected element <unit>"}},
        {"missing source",
         "<data><ad os=\"linux\" type=\"reward\">r</ad></data>",
         {"line 1", "\"source\" attribute"}},
        {"blank os",
         "<data><ad source=\"admob\" os=\"  \" type=\"reward\">r</ad></data>",
         {"\"os\" attribute"}},
        {"unknown type",
         "<data><ad source=\"admob\" os=\"linux\" type=\"rewarded\">r</ad></data>",
         {"unknown type \"rewarded\""}},
        {"no identifier",
         "<data>\n\n<ad source=\"admob\" os=\"linux\" type=\"reward\">  </ad></data>",
         {"line 3", "has no identifier text"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string message = ParseError(c.xml);
        // An empty message means that the text was parsed without an error. This ends the test, so
        // later cases do not run.
        ASSERT_FALSE(message.empty()) << "accepted";
        for (const std::string& fragment : c.fragments)
        {
            EXPECT_NE(message.find(fragment), std::string::npos) << message;
        }
    }
}

TEST(AdsDataTest, MissingEntryIsNamedWhenItsIdIsRequired)
{
    // Both entries match once case is ignored, so the result shows which one wins. The spaces
    // around r-1 test the trimming.
    const AdsData data = AdsData::Parse("<data><ad source=\"AdMob\" os=\"Linux\" type=\"reward\"> r-1 </ad>"
                                        "<ad source=\"admob\" os=\"linux\" type=\"reward\">r-2</ad></data>",
                                        "configs/ads.xml");
    EXPECT_EQ(data.RequireId("admob", "linux", "reward"), "r-1") << "first match, case ignored, text trimmed";
    EXPECT_EQ(data.Find("admob", "linux", "Reward"), nullptr) << "the type is compared exactly";
    try
    {
        data.RequireId("admob", "linux", "interstitial");
        // Reached only when RequireId returns instead of throwing.
        ADD_FAILURE() << "no error";
    }
    catch (const AdsDataError& error)
    {
        EXPECT_STREQ(error.what(),
                     "configs/ads.xml: no <ad> entry with source \"admob\", os \"linux\" and type "
                     "\"interstitial\"; add one");
    }
}

TEST(GlobalGameSettingsTest, ShippedFileLoads)
{
    const GlobalGameSettings settings = GlobalGameSettings::Load(ShippedConfig("global_game_settings.json"));
    EXPECT_GT(settings.adsLoadDelay, 0.0f);
    EXPECT_EQ(settings.logLevel, ELogLevel::Info);
}

TEST(GlobalGameSettingsTest, BadFilesNameTheFieldAndProblem)
{
    // The braces are left out so that a case can append another field to a complete set.
    const std::string valid =
        R"("adsLoadDelay": 2.5, "debugAnyway": true, "logLevel": "Warning", "showOnlyRewardedAds": false)";
    // The extra key starts with an underscore and is accepted as a note, whereas the unknown key
    // "adsLoadDelays" in the cases below is refused.
    const GlobalGameSettings read =
        GlobalGameSettings::Parse("{" + valid + R"(, "_note": 1})", "settings.json");
    EXPECT_EQ(read.adsLoadDelay, 2.5f);
    EXPECT_TRUE(read.debugAnyway);
    EXPECT_EQ(read.logLevel, ELogLevel::Warning);

    struct Case
    {
        const char* name;
        std::string json;
        const char* fragment;
    };
    // Apart from the first two, each case changes one thing in an otherwise complete object, so
    // only the problem named by its fragment can be the cause.
    const Case cases[] = {
        {"not JSON", "{\"adsLoadDelay\": ", "not valid JSON"},
        {"not an object", "[1, 2]", "top level must be an object"},
        {"missing field", R"({"adsLoadDelay": 1, "debugAnyway": true, "logLevel": "Info"})",
         "field \"showOnlyRewardedAds\" is missing"},
        {"misspelt field", "{" + valid + R"(, "adsLoadDelays": 1})", "unknown field \"adsLoadDelays\""},
        {"wrong type",
         R"({"adsLoadDelay": "5", "debugAnyway": true, "logLevel": "Info", "showOnlyRewardedAds": false})",
         "field \"adsLoadDelay\" must be a number of seconds, found string"},
        {"negative delay",
         R"({"adsLoadDelay": -1, "debugAnyway": true, "logLevel": "Info", "showOnlyRewardedAds": false})",
         "\"adsLoadDelay\" must be 0 or more"},
        {"unknown level",
         R"({"adsLoadDelay": 1, "debugAnyway": true, "logLevel": "Verbose", "showOnlyRewardedAds": false})",
         "unknown level \"Verbose\"; use one of Nothing, Exception, Error, Assert, Warning, Info"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            GlobalGameSettings::Parse(c.json, "settings.json");
            ADD_FAILURE() << "accepted";
        }
        catch (const GlobalGameSettingsError& error)
        {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so this checks that
            // the message begins with the file name.
            EXPECT_EQ(message.rfind("settings.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace framework::testing
