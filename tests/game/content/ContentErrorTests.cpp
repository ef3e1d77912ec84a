// Broken content: each fixture is the shipped content with one fault, and loading it must stop
// with the one message that names the file, the entry and the problem.

#include "ContentFolder.h"
#include "game/content/ContentDatabase.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using game::ContentDatabase;
using game::ContentError;
using Json = nlohmann::json;

// A copy of the shipped content in a temporary folder, to break one file of.
class ContentCopy
{
public:
    // Without the recursive option, copy takes only the files directly inside the folder. Every
    // ContentCopy has its own folder, so a test can break files without touching the shipped
    // content or another test.
    ContentCopy() { std::filesystem::copy(content_test::ShippedContentFolder(), m_dir.path()); }

    std::filesystem::path File(const std::string& name) const { return m_dir.path() / name; }

    // Throws when the file is absent or not JSON, so a mistyped fixture file name ends the test
    // here and is not taken for a loading error.
    Json Read(const std::string& name) const
    {
        std::ifstream in(File(name));
        return Json::parse(in);
    }

    // nlohmann::json sorts object keys, so the rewritten file can differ from the shipped one in
    // key order and layout as well as in the fault.
    void Write(const std::string& name, const Json& document) const { WriteText(name, document.dump(2)); }

    // Replaces the whole file. The stream is closed when the function returns, so the text is on
    // disk before LoadError reads it.
    void WriteText(const std::string& name, const std::string& text) const
    {
        std::ofstream out(File(name), std::ios::trunc);
        out << text;
    }

    /// The message of the ContentError that loading throws, or "" when it loads.
    std::string LoadError() const
    {
        // Only ContentError is turned into text. Any other exception passes through and fails the
        // test, so a loader that stops in the wrong way cannot look like a match.
        try
        {
            ContentDatabase::Load(m_dir.path());
        }
        catch (const ContentError& error)
        {
            return error.what();
        }
        return "";
    }

private:
    testing_support::TempDir m_dir;
};

// One fault and its message. The edit and the message come from the same function because several
// messages quote names found in the document, which keeps the fixtures free of copied head names.
struct BrokenFile
{
    // Also used as the test name suffix, so it must be unique and use only letters, digits and
    // underscores.
    std::string name; ///< names the fault
    std::string file;
    /// Breaks the document and returns the expected message after "<file>: ".
    std::function<std::string(Json&)> breakIt;
};

// Uses at, which throws when the entry has no player, so a changed layout shows up at once.
std::string PlayerOf(const Json& entry)
{
    return entry.at("player").get<std::string>();
}

// Reads the untouched original, for a fixture that breaks one file but needs a name from another.
Json ShippedJson(const std::string& name)
{
    std::ifstream in(content_test::ShippedContentFolder() / name);
    return Json::parse(in);
}

// The list is built on the first call and then shared. Indexes in the messages count from 0, and
// the edits rely on the shipped files having those entries.
const std::vector<BrokenFile>& BrokenFiles()
{
    static const std::vector<BrokenFile> cases{
        {"HeadWithoutKickSkill", "heads.json",
         [](Json& d)
         {
             d["main"][3].erase("skill_Kick");
             return "main[3].skill_Kick: missing field";
         }},
        {"SkillWrittenAsText", "heads.json",
         [](Json& d)
         {
             d["main"][0]["skill_Speed"] = "fast";
             return "main[0].skill_Speed: expected a number, found \"fast\"";
         }},
        {"SkinToneBeyondThePalette", "heads.json",
         [](Json& d)
         {
             // The first value past the upper end, as the palette runs from 0 to 7.
             d["legend"][5]["look"]["skinTone"] = 8;
             return "legend[5].look.skinTone: 8 is out of range 0 to 7";
         }},
        {"UnknownHairStyle", "heads.json",
         [](Json& d)
         {
             d["main"][1]["look"]["hair"] = "afro";
             return "main[1].look.hair: unknown value \"afro\" (expected one of short, spiky, curly, long, "
                    "bald, "
                    "mohawk, bun, cap)";
         }},
        {"SameHeadTwice", "heads.json",
         [](Json& d)
         {
             // The later entry is reported and the earlier one named as the holder; main[3] is not
             // changed, so its name can still be read for the message.
             d["main"][7]["player"] = d["main"][3]["player"];
             return "main[7].player: \"" + PlayerOf(d["main"][3]) + "\" is already carried by main[3]";
         }},
        {"HeadNameNotInTheEnumeration", "heads.json",
         [](Json& d)
         {
             // Legend heads are checked against an enumeration of their own, Names::PlayerName_2,
             // not the one used for main heads.
             d["legend"][2]["player"] = "nobody_at_all";
             return "legend[2].player: unknown legend head name \"nobody_at_all\" (the names are those of "
                    "Names::PlayerName_2)";
         }},
        {"HeadMissingFromTheList", "heads.json",
         [](Json& d)
         {
             // The name is copied first, because the entry is gone after the erase and the message
             // has to quote it.
             const std::string removed = PlayerOf(d["main"][10]);
             d["main"].erase(10);
             return "main: \"" + removed +
                    "\" is carried by no head; every name of Names::PlayerName needs one";
         }},
        {"MisspeltFieldNextToTheRealOne", "countries.json",
         [](Json& d)
         {
             // The correct stCol stays in place, so the complaint is about an unknown field and
             // not about a missing one.
             d["Countries"][2]["stCool"] = "#ffffff";
             return "Countries[2].stCool: unknown field (expected country, name, stCol, endCol, stadCol; "
                    "notes go "
                    "in fields starting with \"_\")";
         }},
        {"ColourWithoutHash", "countries.json",
         [](Json& d)
         {
             d["Countries"][0]["stCol"] = "green";
             return "Countries[0].stCol: expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"green\"";
         }},
        {"CountryListedTwice", "countries.json",
         [](Json& d)
         {
             // Relies on Algeria being the first country of the shipped list, as the message
             // points to Countries[0].
             d["Countries"][4]["country"] = "Algeria";
             return "Countries[4].country: \"Algeria\" is already listed at Countries[0]";
         }},
        {"FirstLaunchHeadAtALockedPosition", "roster.json",
         [](Json& d)
         {
             // The first-launch head may stand at position 0 or 1, so both are swapped with 5 and
             // 6. Swapping keeps the roster complete and free of repeats, which leaves the
             // position as the only fault.
             std::swap(d["Players"][0], d["Players"][5]);
             std::swap(d["Players"][1], d["Players"][6]);
             const Json heads = ShippedJson("heads.json");
             // The head's name is looked up in heads.json. If it now stands at 5 it came from
             // position 0, otherwise it came from 1 and stands at 6.
             return "Players: main item 35 (\"" + PlayerOf(heads["main"][35]) +
                    "\"), the first-launch head, stands at position " +
                    (PlayerOf(heads["main"][35]) == PlayerOf(d["Players"][5]) ? "5" : "6") +
                    "; it must stand at position 0 or 1, open at the first launch";
         }},
        {"RosterFrameColourMissing", "roster.json",
         [](Json& d)
         {
             d.erase("col_Orange");
             return "col_Orange: missing field";
         }},
        {"RosterPositionMissing", "roster.json",
         [](Json& d)
         {
             // Removes the last of the 50 entries.
             d["Players_2"].erase(49);
             return "Players_2: holds 49 entries, expected 50";
         }},
        {"OpponentNoHeadCarries", "career.json",
         [](Json& d)
         {
             d["leagues"][0]["games"][3]["oppsMain"][0]["oppName"] = "ghost_player";
             return "leagues[0].games[3].oppsMain[0].oppName: \"ghost_player\" is carried by no main head";
         }},
        {"MainHeadNamedAsLegendOpponent", "career.json",
         [](Json& d)
         {
             // Turns a game against a main head into a legend game with one opponent. The kind,
             // the legend list and the emptied main list agree with each other, so the loader gets
             // as far as the name, which belongs to a main head.
             Json& game = d["leagues"][1]["games"][0];
             // Copied as a string, since oppsMain is emptied before the message is built.
             const std::string mainHead = game["oppsMain"][0]["oppName"].get<std::string>();
             game["oppsNumAndAge"] = "Legend";
             // The nested braces make an array with one object in it; the inner pairs are that
             // object's fields.
             game["oppsLegend"] = Json::array({{{"oppType", "Classic"}, {"oppName_2", mainHead}}});
             game["oppsMain"] = Json::array();
             return "leagues[1].games[0].oppsLegend[0].oppName_2: \"" + mainHead +
                    "\" is carried by no legend head";
         }},
        {"MisspeltOpponentKind", "career.json",
         [](Json& d)
         {
             d["leagues"][1]["games"][0]["oppsNumAndAge"] = "Mian";
             return "leagues[1].games[0].oppsNumAndAge: unknown value \"Mian\" (expected one of Main, "
                    "Legend, "
                    "Main_Main, Main_Legend, Legend_Main, Legend_Legend)";
         }},
        {"TwoOpponentGameNamingOne", "career.json",
         [](Json& d)
         {
             // The game still lists one main opponent, while a Main_Main game needs 2.
             d["leagues"][0]["games"][0]["oppsNumAndAge"] = "Main_Main";
             return "leagues[0].games[0].oppsMain: holds 1 entry; a Main_Main game names 2 Main opponents";
         }},
        {"OpponentStrengthOutOfRange", "career.json",
         [](Json& d)
         {
             d["leagues"][2]["opponentStrength"][1] = 500;
             return "leagues[2].opponentStrength[1]: 500 is out of range 10 to 400";
         }},
        {"OpponentStrengthOneNumber", "career.json",
         [](Json& d)
         {
             // The value 90 lies within the allowed 10 to 400, so only the length of the list can
             // be at fault.
             d["leagues"][2]["opponentStrength"] = Json::array({90});
             return "leagues[2].opponentStrength: holds 1 entry, expected 10";
         }},
        {"LeagueOneGameShort", "career.json",
         [](Json& d)
         {
             // Index 9 is the last of the ten games, so the others keep their places.
             d["leagues"][5]["games"].erase(9);
             return "leagues[5].games: holds 9 entries, expected 10";
         }},
        {"PriceWithCents", "upgrades.json",
         [](Json& d)
         {
             d["bkPrice"] = 2.5;
             return "bkPrice: expected a whole number, found 2.5";
         }},
        {"ThreePeriods", "match.json",
         [](Json& d)
         {
             d["TimeManager"]["matchPeriods"] = 3;
             return "TimeManager.matchPeriods: 3 is out of range 1 to 2";
         }},
        {"EveryPickupAtOnceLeavesOnlyTheVideoBonus", "match.json",
         [](Json& d)
         {
             // One above the highest allowed count of 15. With 16 pickups out, the video bonus
             // could be the only one left to draw.
             d["BonusObjManager"]["maxBonSameTime"] = 16;
             return "BonusObjManager.maxBonSameTime: 16 can leave only the video bonus to draw, and the draw "
                    "would never end; at most 15";
         }},
        {"OpponentTorqueWithThePlayersSign", "match.json",
         [](Json& d)
         {
             // This rule spans two sections: the opponent's torque is compared with the player's,
             // so changing the shipped sign in PlayerMovement affects this fixture too.
             d["Enemy"]["kickOvHTorq_0"] = 700.0;
             return "Enemy.kickOvHTorq_0: must have the opposite sign of PlayerMovement.kickOvHTorq_0";
         }},
        {"OpponentKickBandMissing", "match.json",
         [](Json& d)
         {
             d["Enemy"].erase("kickBand_m");
             return "Enemy.kickBand_m: missing field";
         }},
        {"OpponentDrawsIdlePeriodsEveryZeroSteps", "match.json",
         [](Json& d)
         {
             d["Enemy"]["boredDrawEvery_steps"] = 0;
             return "Enemy.boredDrawEvery_steps: 0 is out of range 1 to 1000000";
         }},
        {"OpponentSpeedCapAboveItsSpeed", "match.json",
         [](Json& d)
         {
             d["Enemy"]["speedCap_share"] = 1.5;
             return "Enemy.speedCap_share: 1.5 is out of range 0 to 1";
         }},
        {"OpponentBacksOffForwards", "match.json",
         [](Json& d)
         {
             // Zero is the boundary itself and is refused, as the share must be strictly negative.
             d["Enemy"]["backOffDrive_share"] = 0.0;
             return "Enemy.backOffDrive_share: must be below 0 (the head backs off)";
         }},
        {"BicycleReachUpsideDown", "match.json",
         [](Json& d)
         {
             // Only the lower bound is raised; the fault depends on the shipped bicycleHigh_m not
             // being above 20.
             d["Enemy"]["bicycleLow_m"] = 20.0;
             return "Enemy.bicycleLow_m: must be below bicycleHigh_m";
         }},
        {"HumanKickThroughInNoSteps", "match.json",
         [](Json& d)
         {
             d["PlayerMovement"]["kickThroughSteps"] = 0;
             return "PlayerMovement.kickThroughSteps: 0 is out of range 1 to 10000";
         }},
        {"HumanThrowVariationFlipsTheThrow", "match.json",
         [](Json& d)
         {
             // The value 1.0 appears in the message as 1, without a decimal part, and so does the
             // 0 of the stall time.
             d["PlayerMovement"]["throwVariation_share"] = 1.0;
             return "PlayerMovement.throwVariation_share: 1 is out of range 0 to 0.5";
         }},
        {"HumanOverHeadJumpOfNothing", "match.json",
         [](Json& d)
         {
             d["PlayerMovement"]["overHeadJump_share"] = 0.0;
             return "PlayerMovement.overHeadJump_share: must be above 0";
         }},
        {"HumanRunTiltAsText", "match.json",
         [](Json& d)
         {
             d["PlayerMovement"]["runTilt_deg"] = "nine";
             return "PlayerMovement.runTilt_deg: expected a number, found \"nine\"";
         }},
        {"BaseGravityOutsideTheCurvesRange", "match.json",
         [](Json& d)
         {
             // The limits for this value live in another section, BallScript, so moving them can
             // make 4.0 valid and this fixture pointless.
             d["Bodies"]["ballGravityScale"] = 4.0;
             return "Bodies.ballGravityScale: must lie within BallScript.gravityScaleMin and gravityScaleMax";
         }},
        {"CurveGravityRangeUpsideDown", "match.json",
         [](Json& d)
         {
             // The upper limit is compared with two lower ones, the ordinary minimum and the clown
             // ball's.
             d["BallScript"]["gravityScaleMax"] = -5.0;
             return "BallScript.gravityScaleMax: must not be below gravityScaleMin nor gravityScaleMinClown";
         }},
        {"CrowdThatNeverSwells", "match.json",
         [](Json& d)
         {
             // A factor of exactly 1 would leave the volume as it is, so the limit itself is
             // refused.
             d["LevelAudio"]["crowdSwell_per_frame"] = 1.0;
             return "LevelAudio.crowdSwell_per_frame: must be above 1 (the crowd swells)";
         }},
        {"ClockWarningMissing", "match.json",
         [](Json& d)
         {
             d["TimeManager"].erase("warning_s");
             return "TimeManager.warning_s: missing field";
         }},
        {"RestartBrakesLongerThanTheRestart", "match.json",
         [](Json& d)
         {
             // The fault depends on the shipped restartDelay1_s being no greater than 2.0.
             d["PlayerMovement"]["restartDelay2_s"] = 2.0;
             return "PlayerMovement.restartDelay2_s: must be below restartDelay1_s (the restart's first part)";
         }},
        {"BallKindsOutOfOrder", "match.json",
         [](Json& d)
         {
             // Both kinds are still present after the swap, so only their order is wrong. The
             // first slot is reported because checking it finds a kind other than SimpleBall.
             std::swap(d["BallScript"]["bonusBalls"][0], d["BallScript"]["bonusBalls"][1]);
             return "BallScript.bonusBalls[0].bonusBall: expected \"SimpleBall\": the list is in kind order "
                    "(SimpleBall, ClownBall, BeachBall, RugbyBall)";
         }},
        {"StallWithoutTime", "match.json",
         [](Json& d)
         {
             d["Referee"]["stallSeconds"] = 0.0;
             return "Referee.stallSeconds: must be above 0, found 0";
         }},
        {"RefereeWithoutRadius", "match.json",
         [](Json& d)
         {
             d["Referee"].erase("stillRadius");
             return "Referee.stillRadius: missing field";
         }},
        {"MarkerWithOneCoordinate", "match.json",
         [](Json& d)
         {
             // A list of the wrong length is reported by its type, hence "found array" although an
             // array was expected.
             d["Markers"]["midTr"] = Json::array({-20.0});
             return "Markers.midTr: expected [x, y], found array";
         }},
        {"UnknownWeather", "stadiums.json",
         [](Json& d)
         {
             d["tribunes"][4]["weather"] = "fog";
             return "tribunes[4].weather: unknown value \"fog\" (expected one of clear, rain, snow, sun, "
                    "rain_and_snow)";
         }},
        {"RewardMissing", "rewards.json",
         [](Json& d)
         {
             d.erase("reward");
             return "reward: missing field";
         }},
        {"LanguageCodeOutsideTheTable", "menu.json",
         [](Json& d)
         {
             // The accepted codes have a gap between 3 and 11, so a plain range check would let 4
             // through.
             d["languages"][1]["code"] = 4;
             return "languages[1].code: a language code is 0, 1, 2, 3 or 11";
         }},
        {"LanguageListedTwice", "menu.json",
         [](Json& d)
         {
             // Relies on another entry of the shipped list already using code 0.
             d["languages"][2]["code"] = 0;
             return "languages[2].code: language 0 is listed twice";
         }},
        {"StorePageNotSecure", "menu.json",
         [](Json& d)
         {
             d["storePage"] = "http://noggin-league.example.org/";
             return "storePage: the store page must be an https:// address";
         }},
        {"CaptionWithoutItsRussianField", "menu.json",
         [](Json& d)
         {
             // "main.career" is a single key containing a dot, not two levels, although the path
             // in the message reads like nesting.
             d["captions"]["main.career"].erase("russian");
             return "captions.main.career.russian: missing field";
         }},
    };
    return cases;
}

class BrokenContent : public ::testing::TestWithParam<BrokenFile>
{
};

// Makes one fault in a private copy and compares the full message, so an extra complaint or a
// different path fails as well.
TEST_P(BrokenContent, StopsWithOneMessageNamingFileEntryAndProblem)
{
    const BrokenFile& fault = GetParam();
    ContentCopy copy;
    Json document = copy.Read(fault.file);
    // The path is that of the temporary copy, so it is taken from there. Calling breakIt here also
    // changes the document, which is why this line must come before the Write.
    const std::string expected = copy.File(fault.file).string() + ": " + fault.breakIt(document);
    copy.Write(fault.file, document);

    EXPECT_EQ(copy.LoadError(), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenContent, ::testing::ValuesIn(BrokenFiles()),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return info.param.name; });

TEST(BrokenContentFiles, MissingFileIsNamed)
{
    ContentCopy copy;
    std::filesystem::remove(copy.File("stadiums.json"));

    EXPECT_EQ(copy.LoadError(), copy.File("stadiums.json").string() + ": cannot be read (missing file?)");
}

// The text breaks off after a comma. Only the start of the message is compared, because what
// follows comes from the JSON parser and is not fixed here.
TEST(BrokenContentFiles, MalformedJsonIsNamed)
{
    ContentCopy copy;
    copy.WriteText("upgrades.json", "{\"bkPrice\": 5,");

    EXPECT_THAT(copy.LoadError(),
                ::testing::StartsWith(copy.File("upgrades.json").string() + ": not valid JSON: "));
}

struct BadNumber
{
    const char* name;
    // Kept as text, since a value such as 1e400 fits no double and so could not be written through
    // a Json value.
    const char* number;   ///< as written in the file
    const char* expected; ///< the message after "upgrades.json: "
    // Puts the marker where the number is to stand; the second argument is that marker.
    std::function<void(Json&, const Json&)> place;
};

// A number too large for Json cannot be set in the document, so a marker string is placed there,
// the document is dumped and the marker is replaced in the text. For the first case "bkPrice":
// "@number@" becomes "bkPrice": 1e400.
TEST(BrokenContentFiles, NumberBeyondWhatItsFieldHoldsIsNamedWithItsEntry)
{
    const auto bkPrice = [](Json& d, const Json& marker)
    {
        d["bkPrice"] = marker;
    };
    // The largest double is about 1.8e308, so 2e308 is already beyond it. The whole numbers are
    // 2^64 - 1 and 2^32: nlohmann::json can read both, so it is the field that cannot hold them,
    // yet the message is the same.
    const BadNumber cases[] = {
        {"BeyondADouble", "1e400", "bkPrice: the number is too large", bkPrice},
        {"BelowADouble", "-1e400", "bkPrice: the number is too large", bkPrice},
        {"InAnArray", "1e999", "prices_Speed[1]: the number is too large",
         [](Json& d, const Json& marker)
         {
             d["prices_Speed"][1] = marker;
         }},
        {"InAnObjectInAnArray", "2e308", "ballUpgr[2].price: the number is too large",
         [](Json& d, const Json& marker)
         {
             d["ballUpgr"][2]["price"] = marker;
         }},
        {"WholeNumberBeyond64Bits", "18446744073709551615", "bkPrice: the number is too large", bkPrice},
        {"WholeNumberBeyond32Bits", "4294967296", "bkPrice: the number is too large", bkPrice},
    };
    for (const BadNumber& bad : cases)
    {
        SCOPED_TRACE(bad.name);
        ContentCopy copy;
        Json document = copy.Read("upgrades.json");
        const std::string marker = "@number@";
        bad.place(document, marker);
        std::string text = document.dump(2);
        // The marker is 8 characters and its quotes add 2. The quotes have to go as well, or the
        // number would be read as a string.
        text.replace(text.find("\"" + marker + "\""), marker.size() + 2, bad.number);
        copy.WriteText("upgrades.json", text);

        EXPECT_EQ(copy.LoadError(), copy.File("upgrades.json").string() + ": " + bad.expected);
    }
}

// Fields starting with an underscore are skipped at the top of an entry and inside a nested
// object, whatever the type of their value. The empty result also shows that a copy without a
// fault loads, so the errors in the other tests come from their edits.
TEST(BrokenContentFiles, NotesAnywhereAreIgnored)
{
    ContentCopy copy;
    Json heads = copy.Read("heads.json");
    heads["main"][0]["_why"] = "a note next to a head";
    heads["main"][0]["look"]["_why"] = 42;
    copy.Write("heads.json", heads);

    EXPECT_EQ(copy.LoadError(), "");
}

} // namespace
