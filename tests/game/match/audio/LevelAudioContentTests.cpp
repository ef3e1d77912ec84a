// The level audio's levels in the match content: shipped values and broken ones.

#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using Json = nlohmann::json;

// Pins the shipped numbers that the touch window and crowd tables also expect, so a change to the
// content shows up here by name. The start volume of 0.05 lies under both ceilings, 0.25 and 0.1,
// as loading demands.
TEST(LevelAudioContent, ShippedLevelsLetTheCrowdSwellUnderTheStands)
{
    const game::LevelAudioTuning t =
        game::ContentDatabase::Load(content_test::ShippedContentFolder()).match.levelAudio;

    EXPECT_FLOAT_EQ(t.maxTribVolume, 0.25f);
    EXPECT_FLOAT_EQ(t.maxTribVolumeNoStands, 0.1f);
    EXPECT_FLOAT_EQ(t.crowdStartVolume, 0.05f);
    EXPECT_EQ(t.touchWindowBelowBar, 10);
    EXPECT_EQ(t.touchWindowAboveBar, 5);
    // The crowd never masks the whistles.
    EXPECT_GT(t.refereeWhistleSource, t.maxTribVolume);
    EXPECT_GT(t.longWhistle, t.maxTribVolume);
}

// Keeps each edit of the document next to the exact message it must cause.
struct Fault
{
    std::string name;
    /// Breaks the document and returns the expected message after "<file>: ".
    std::function<std::string(Json&)> breakIt;
};

class BrokenLevelAudio : public ::testing::TestWithParam<Fault>
{
};

TEST_P(BrokenLevelAudio, StopsWithOneMessageNamingTheEntry)
{
    testing_support::TempDir dir;
    // Works on a copy, so the shipped content is never edited. Without the recursive option this
    // takes the files directly in the folder, not those in its subfolders.
    std::filesystem::copy(content_test::ShippedContentFolder(), dir.path());
    const std::filesystem::path file = dir.path() / "match.json";
    Json document;
    {
        // The inner block closes the file before it is opened again for writing.
        std::ifstream in(file);
        document = Json::parse(in);
    }
    // Building the message also damages the document, so this has to come before the dump below.
    const std::string expected = file.string() + ": " + GetParam().breakIt(document);
    {
        // The stream's end of scope flushes the file; Load would otherwise read it half written.
        std::ofstream out(file, std::ios::trunc);
        out << document.dump(2);
    }

    // Stays empty when Load accepts the content, and then differs from the expected text, so a
    // fault that passes unnoticed fails the test.
    std::string message;
    try
    {
        game::ContentDatabase::Load(dir.path());
    }
    catch (const game::ContentError& error)
    {
        message = error.what();
    }
    // Compares the whole text, so a second message or a different path to the entry fails too.
    EXPECT_EQ(message, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevelAudio,
    ::testing::Values(Fault{"CrowdStartsAboveItsCeiling",
                            [](Json& d)
                            {
                                // Above both ceilings, 0.25 and 0.1, yet within 0 to 1, so it is
                                // the relation between the entries that is refused.
                                d["LevelAudio"]["crowdStartVolume"] = 0.3;
                                return "LevelAudio.crowdStartVolume: must not exceed maxTribVolume or "
                                       "maxTribVolumeNoStands, or the "
                                       "crowd cannot swell";
                            }},
                      Fault{"NoTouchWindow",
                            [](Json& d)
                            {
                                // The first value below the allowed range.
                                d["LevelAudio"]["touchWindowAboveBar"] = 0;
                                return "LevelAudio.touchWindowAboveBar: 0 is out of range 1 to 1000";
                            }},
                      Fault{"LouderThanFull",
                            [](Json& d)
                            {
                                d["LevelAudio"]["volumes"]["kickSource"] = 1.5;
                                return "LevelAudio.volumes.kickSource: 1.5 is out of range 0 to 1";
                            }},
                      Fault{"MissingSourceVolume",
                            [](Json& d)
                            {
                                // Removes the key itself, so absence must be reported and not
                                // replaced by a default.
                                d["LevelAudio"]["volumes"].erase("molniya");
                                return "LevelAudio.volumes.molniya: missing field";
                            }}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

} // namespace
