#include "LevelScene.h"
#include "scenes/MatchSimulation.h"

#include <sstream>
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
    EXPECT_LT(m.highestHead, 30.0);
    EXPECT_NE(out.str().find("  longest still "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(" own goals"), std::string::npos) << out.str();
}

} // namespace
