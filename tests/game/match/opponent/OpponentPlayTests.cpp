#include "OpponentLevel.h"

#include <iostream>
#include <string>

// Measured play on the real pitch: an opponent left alone scores, and the goalkeeper keeps out
// shots that score without it. Game time, not wall time.
namespace
{

using opponent_test::OpponentLevel;

/// One match against a human who stands still in front of his goal: the goals of each side.
struct IdleHumanMatch
{
    int opponentGoals = 0;
    int ownGoals = 0;
    float firstGoal = -1.0f; ///< s of game time, -1 without one
};

class AgainstIdleHuman : public OpponentLevel
{
public:
    AgainstIdleHuman(std::uint32_t seed, game::EOpponentType type) : OpponentLevel(seed)
    {
        setup = opponent_test::OpponentSetup{};
        setup->oppType = type;
        // The opponent's own play at full strength, whatever the career's tuning makes of it.
        for (game::League& league : m_content.career.leagues)
        {
            league.opponentStrength.assign(league.opponentStrength.size(), 100.0f);
        }
    }
    void TestBody() override {}
    float DefenceWindow() const { return shipped().enemy.firstPeriodWindow; }

    IdleHumanMatch Play(double seconds)
    {
        IdleHumanMatch match;
        OpenAndKickOff();
        for (double t = 0.0; t < seconds; t += k_frame)
        {
            Steps(1);
            if (match.firstGoal < 0.0f && hub->scoreScr->score1 > 0)
            {
                match.firstGoal = world().time().TimeSinceLevelLoad();
            }
        }
        match.opponentGoals = hub->scoreScr->score1;
        match.ownGoals = hub->scoreScr->score;
        return match;
    }
};

TEST(OpponentPlay, ScoresAgainstAnIdleHumanAfterItsDefenceWindow)
{
    // Two-minute matches of both attacking types on four seeds. The opponent defends its first
    // 35 s, so no goal of its own comes before; afterwards it must score in most matches and more
    // often than it turns the ball into its own goal.
    int opponentGoals = 0;
    int ownGoals = 0;
    int matchesScored = 0;
    int matches = 0;
    for (const game::EOpponentType type : {game::EOpponentType::Classic, game::EOpponentType::Bicycle})
    {
        for (std::uint32_t seed = 1; seed <= 4; ++seed)
        {
            AgainstIdleHuman level(seed, type);
            const IdleHumanMatch m = level.Play(120.0);
            ++matches;
            opponentGoals += m.opponentGoals;
            ownGoals += m.ownGoals;
            matchesScored += m.opponentGoals > 0 ? 1 : 0;
            if (m.firstGoal >= 0.0f)
            {
                EXPECT_GT(m.firstGoal, level.DefenceWindow())
                    << "seed " << seed << ": scored while defending";
            }
        }
    }
    std::cout << "[ measured ] against an idle human: " << opponentGoals << " goals and " << ownGoals
              << " own goals in " << matches << " two-minute matches, " << matchesScored << " with a goal\n";
    EXPECT_GE(matchesScored * 4, matches * 3);
    EXPECT_GT(opponentGoals, ownGoals);
}

class KeeperStopsShots : public OpponentLevel
{
protected:
    void SetUp() override
    {
        withSecond = true;
        OpenAndWaitForSensor();
    }

    /// Shoots the ball from `from` at `velocity` towards the opponents' goal with the keeper in
    /// play or held far away; whether it went in within 3 s. The first opponent and the human stay
    /// out of the way; before the shot the keeper stands in front of its goal for a second, then
    /// has a second of its own.
    bool Scores(engine::Vec2 from, engine::Vec2 velocity, bool keeperInPlay)
    {
        const engine::Vec2 goal = tuned.markers.enGatesTrigg;
        auto aside = [this, keeperInPlay]
        {
            PlaceEnemy(first, {40.0f, StandingY()});
            PlaceHuman(45.0f);
            if (!keeperInPlay)
            {
                PlaceEnemy(second, {30.0f, StandingY()});
            }
        };
        early->onStep = [&]
        {
            aside();
            if (keeperInPlay)
            {
                PlaceEnemy(second, {tuned.markers.gkStateTr.x + 8.0f, StandingY()});
            }
            Place(ballBody(), BallOnGround(MidX() + 25.0f));
        };
        Seconds(1.0);
        early->onStep = [&]
        {
            aside();
            Place(ballBody(), BallOnGround(MidX() + 25.0f));
        };
        Seconds(1.0);
        Place(ballBody(), from, velocity);
        early->onStep = aside;
        bool in = false;
        for (int i = 0; i < 300 && !in; ++i)
        {
            Steps(1);
            const engine::Vec2 b = ballBody().Position();
            in = b.x <= goal.x && b.y <= goal.y;
        }
        // No restart sequence after a goal: the next shot is set up by hand.
        pm->restart = false;
        pm->restartTimer = 0.0f;
        pm->goalCheck1 = 0;
        return in;
    }
};

TEST_F(KeeperStopsShots, ManyShotsThatWouldScoreWithoutIt)
{
    // Shots from three distances at three heights and four speeds; those that go in with the goal
    // empty are the shots on target. A shot can pass under the keeper, as it jumps for any ball
    // within 10 m however low; about half are kept out.
    int onTarget = 0;
    int stopped = 0;
    for (const float fromX : {-45.0f, -55.0f, -65.0f})
    {
        for (const float rise : {0.0f, 8.0f, 15.0f})
        {
            for (const float speed : {18.0f, 24.0f, 30.0f, 36.0f})
            {
                const engine::Vec2 from{fromX, -8.0f};
                const engine::Vec2 velocity{-speed, rise};
                if (!Scores(from, velocity, false))
                {
                    continue;
                }
                ++onTarget;
                stopped += Scores(from, velocity, true) ? 0 : 1;
            }
        }
    }
    std::cout << "[ measured ] the goalkeeper kept out " << stopped << " of " << onTarget
              << " shots on target\n";
    ASSERT_GE(onTarget, 12) << "too few shots on target to judge the keeper";
    EXPECT_GE(stopped * 5, onTarget * 2) << "the keeper should keep out at least two in five";
}

} // namespace
