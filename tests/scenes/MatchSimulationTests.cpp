#include "LevelScene.h"
#include "scenes/MatchSimulation.h"

#include <sstream>
#include <stdexcept>
#include <string>

// The simulator's report: a match that cannot end is given up as unfinished, and the report's
// per-match line carries the still ball, the golden goal, the highest head and the own goals.
namespace
{

using level_test::LevelScene;

class Simulation : public LevelScene
{
protected:
    scenes::SimulationReport Run(const std::function<void(engine::Application&)>& onLevelOpened, double limit)
    {
        OpenScene(scenes::k_menuName);
        scenes::SimulationOptions options;
        options.matches = 1;
        options.seed = 3;
        options.matchLimitSeconds = limit;
        options.setUpMatch = [](engine::Application& a, int)
        {
            game::RequestMatchStart(a.world(), game::MatchStart{});
        };
        options.onLevelOpened = onLevelOpened;
        return scenes::RunSimulation(app(), options, out);
    }
    std::ostringstream out;
};

TEST_F(Simulation, AMatchHeldAtTimeScaleZeroIsReportedUnfinishedAtTheLimit)
{
    const scenes::SimulationReport report = Run(
        [](engine::Application& a)
        {
            auto* hub = a.world().FindObjectOfType<game::Scripts>(true);
            hub->pMov->startGame = true; // the start button is never pressed again
            a.world().time().SetTimeScale(0.0f);
        },
        5.0);
    ASSERT_EQ(report.matches.size(), 1u);
    EXPECT_EQ(report.matches[0].result, 0);
    EXPECT_NE(out.str().find("unfinished"), std::string::npos) << out.str();
}

TEST_F(Simulation, PerMatchLineReportsStillBallGoldenGoalHighestHeadAndOwnGoals)
{
    const scenes::SimulationReport report = Run({}, 60.0);
    ASSERT_EQ(report.matches.size(), 1u);
    const scenes::SimulatedMatch& m = report.matches[0];
    EXPECT_GT(m.highestHead, 0.0) << "the heads jump";
    // The limit is twice a head's jump: at base skills about 7.3 m, so 14.7 m.
    EXPECT_GT(m.highestHeadLimit, 4.0);
    EXPECT_LE(m.highestHead, m.highestHeadLimit);
    EXPECT_FALSE(m.headAboveLimit);
    EXPECT_NE(out.str().find(" m (limit "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("  longest still "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" own goals"), std::string::npos) << out.str();
}

// A worker's matches cross a process boundary as records: read back, they must give the same report
// to the last digit, since totals round what the per-match lines already rounded.
TEST(SimulationRecords, ReadBackTheyWriteTheSameReport)
{
    scenes::SimulationReport report;
    scenes::SimulatedMatch won;
    won.humanGoals = 2;
    won.opponentGoals = 1;
    won.result = game::TimeManager::k_resultVictory;
    won.longestStill = 8.0 - 1e-12; // just below the stuck limit
    won.gameSeconds = 181.0 / 3.0;
    won.goldenGoalSeconds = 0.1 + 0.2;
    won.highestHead = 2.345;
    won.highestHeadLimit = 14.75;
    won.headAboveLimit = true;
    won.pickupsTaken = 4;
    won.pickupsBlocked = 1;
    won.slowMotionUses = 2;
    won.refereeDrops = 3;
    won.goals = {{true, "0:05", 1, false}, {false, "1:59", 2, true}, {true, "0:00", 3, false}};
    scenes::SimulatedMatch unfinished; // no goals at all
    unfinished.highestHead = 2.355;
    report.matches = {won, unfinished};

    std::ostringstream records;
    for (const scenes::SimulatedMatch& m : report.matches)
    {
        scenes::WriteRecord(records, m);
    }
    std::istringstream in(records.str());
    scenes::SimulationReport back;
    back.matches = scenes::ReadRecords(in);

    std::ostringstream expected, got;
    scenes::WriteReport(expected, report);
    scenes::WriteReport(got, back);
    EXPECT_EQ(got.str(), expected.str());
    ASSERT_EQ(back.matches.size(), 2u);
    EXPECT_EQ(back.matches[0].longestStill, won.longestStill);
    EXPECT_EQ(back.matches[0].gameSeconds, won.gameSeconds);
    EXPECT_EQ(back.matches[1].highestHead, unfinished.highestHead);
    EXPECT_EQ(back.matches[0].highestHeadLimit, won.highestHeadLimit);
    EXPECT_TRUE(back.matches[0].headAboveLimit);
    EXPECT_FALSE(back.matches[1].headAboveLimit);
    EXPECT_EQ(back.matches[0].goals[1].clock, "1:59");
    EXPECT_TRUE(back.matches[0].goals[1].own);
    EXPECT_EQ(back.matches[0].pickupsBlocked, 1);
    EXPECT_EQ(back.matches[0].refereeDrops, 3);
    EXPECT_EQ(back.StuckMatches(), 0);
}

TEST(SimulationRecords, AMalformedRecordIsRefused)
{
    const char* cases[] = {
        "match 1 0 1 0x0p+0 0x1p+5 0x0p+0 0x1p+0 0x1p+3 0 0 0 0 0 2\ngoal 1 1 0 0:05\n", // a goal short
        "goal 1 1 0 0:05\n",                                                  // a goal before any match
        "match 1 0 1 0x0p+0 0x1p+5 zero 0x1p+0 0x1p+3 0 0 0 0 0 0\n",         // not a number
        "match 1 0 1 0x0p+0 0x1p+5 0x0p+0 0x1p+0 0x1p+3 0 0 0 0\n",           // a field short
        "match 1 0 1 0x0p+0 0x1p+5 0x0p+0 0x1p+0 0x1p+3 0 0 0 0 0 0 extra\n", // a field too many
        "scene loaded\n",                                                     // not a record
    };
    for (const char* text : cases)
    {
        std::istringstream in(text);
        EXPECT_THROW(scenes::ReadRecords(in), std::runtime_error) << text;
    }
}

} // namespace
