// Broken stadium and practice content stops the start with one message naming the file, the entry
// and the problem.

#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "support/TempDir.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

using Json = nlohmann::json;

// One way to break the content. `name` becomes part of the test's name, so it must be unique and
// made of characters that GoogleTest accepts there.
struct Fault
{
    const char* name;
    const char* file;
    /// Breaks the document and returns the expected problem, after "<file>: ".
    std::function<std::string(Json&)> breakIt;
};

// Each entry damages a single rule of otherwise valid content, so the loader has one thing to
// report and the whole message can be compared.
std::vector<Fault> Faults()
{
    return {
        {"SkyLayerEndsAboveTheLowestStands", "stadiums.json",
         [](Json& d)
         {
             // 5.0 lies above the top of the lowest stands, which the message puts at -0.32 m.
             d["scene"]["skyBottom"] = 5.0;
             return "scene.skyBottom: must lie between wallBottom and the top of the lowest stands "
                    "(-0.32 m), "
                    "which hide it";
         }},
        {"WallBelowTheGround", "stadiums.json",
         [](Json& d)
         {
             d["scene"]["wallBottom"] = -20.0;
             return "scene.wallBottom: must be above the pitch's ground top (match.json Pitch)";
         }},
        {"RainThatRises", "stadiums.json",
         [](Json& d)
         {
             d["scene"]["rain"]["velocityMax"] = Json::array({-7.0, 2.0});
             return "scene.rain.velocityMax: y must be below 0 (falling)";
         }},
        {"SnowFasterAtItsSlowest", "stadiums.json",
         [](Json& d)
         {
             // Here the minimum is changed, but the message names velocityMax, the field on which
             // the comparison is reported.
             d["scene"]["snow"]["velocityMin"] = Json::array({-1.0, -1.0});
             return "scene.snow.velocityMax: must not be below velocityMin in x or y";
         }},
        {"DropsOfNoSize", "stadiums.json",
         [](Json& d)
         {
             // The order of the two sizes is right; only the zero breaks the rule, as the smallest
             // must be above 0.
             d["scene"]["rain"]["dropSize"] = Json::array({0.0, 0.2});
             return "scene.rain.dropSize: must be [smallest, largest] with 0 < smallest <= largest";
         }},
        {"EmptyRight", "stadiums.json",
         [](Json& d)
         {
             // Equal edges leave a scene of no width, so equality is refused as well.
             d["scene"]["right"] = d["scene"]["left"];
             return "scene.right: must be greater than left";
         }},
        {"SceneMissing", "stadiums.json",
         [](Json& d)
         {
             d.erase("scene");
             return "scene: missing field";
         }},
        {"EmptyCaption", "match.json",
         [](Json& d)
         {
             d["Practice"]["str_EnemyText"] = "";
             return "Practice.str_EnemyText: must not be empty";
         }},
    };
}

class BrokenStadiumContent : public ::testing::TestWithParam<Fault>
{
};

TEST_P(BrokenStadiumContent, StopsWithOneMessageNamingFileEntryAndProblem)
{
    const Fault& fault = GetParam();
    testing_support::TempDir dir;
    // Works on a copy, so the shipped files stay untouched. Without the recursive option only
    // files directly in the folder are copied.
    std::filesystem::copy(content_test::ShippedContentFolder(), dir.path());
    const std::filesystem::path file = dir.path() / fault.file;
    Json document;
    {
        // The inner block closes the reading stream before the same file is opened for writing.
        std::ifstream in(file);
        document = Json::parse(in);
    }
    // breakIt edits the document as well as returning the problem, so it must run before the
    // document is written out.
    const std::string expected = file.string() + ": " + fault.breakIt(document);
    {
        // Leaving this block flushes and closes the file; Load could otherwise read it incomplete.
        std::ofstream out(file, std::ios::trunc);
        out << document.dump(2);
    }
    std::string message;
    try
    {
        game::ContentDatabase::Load(dir.path());
    }
    catch (const game::ContentError& error)
    {
        message = error.what();
    }
    // If Load accepts the broken content, `message` stays empty and the comparison fails.
    EXPECT_EQ(message, expected);
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenStadiumContent, ::testing::ValuesIn(Faults()),
                         [](const ::testing::TestParamInfo<Fault>& info) { return info.param.name; });

} // namespace
