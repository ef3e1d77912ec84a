/*
 * Writes a match set-up and the stored game, league and random flag, opens a level and compares
 * the created opponent with values computed from the shipped tuning. The inputs must be in place
 * before the level opens, because the opponent takes them at its creation. A career game's scaling
 * comes from the authored career data; a random game's is recovered from the opponent itself and
 * checked against its bounds. A separate test watches the kicking leg's joint from the first
 * physics step until after kick-off.
 */
#include "OpponentLevel.h"

#include <optional>
#include <string>

// What an opponent takes from the match set-up and the progress store at its creation: its type,
// its skills and the league scaling of its speed, jump and kick.
namespace
{

using game::EOpponentType;
using opponent_test::OpponentLevel;

// A case describes one opponent: num 0 is the first, num 1 the second. An empty setup stands for a
// level opened without one, where the type is Classic and the skills are 100.
struct CreationCase
{
    const char* name;
    std::optional<opponent_test::OpponentSetup> setup;
    int num;
    int game, league, randomGame;
    EOpponentType type;
    /// Percent skills the head should play with.
    float speed, kick, jump;
    /// The largest possible league scaling of a random game (a career game takes its league's
    /// authored opponent strength for the game).
    float scale;
};

class Creation : public OpponentLevel, public ::testing::WithParamInterface<CreationCase>
{
};

// The values ending in _1 belong to the second opponent and default to 100 percent, so cases about
// the first one can leave them out.
opponent_test::OpponentSetup Setup(EOpponentType type, float speed, float kick, float jump,
                                   float speed_1 = 100.0f, float kick_1 = 100.0f, float jump_1 = 100.0f)
{
    return {type, speed, kick, jump, speed_1, kick_1, jump_1};
}

TEST_P(Creation, TakesTypeSkillsAndLeagueScaling)
{
    const CreationCase& c = GetParam();
    setup = c.setup;
    // The second opponent is present just for the cases that look at it.
    withSecond = c.num == 1;
    m_app.app().prefs().SetInt(game::PrefKeys::k_game, c.game);
    m_app.app().prefs().SetInt(game::PrefKeys::k_league, c.league);
    m_app.app().prefs().SetInt(game::PrefKeys::k_isRandGame, c.randomGame);
    Open();
    const game::Enemy& e = c.num == 0 ? enemy() : keeper();
    const game::PlayerMovementTuning& base = shipped().playerMovement;
    EXPECT_EQ(e._enType, c.type);
    // A random factor cannot be known beforehand. It is worked out from the kick speed, which no
    // skill changes, and the speed, jump and torque are then checked against that same factor. In
    // the random case it must lie between 1 and 1.001 * 1.001 = 1.002001.
    const float f = c.randomGame ? e.kickSpeed / (base.kickSpeed0 * e.Tuning().powerScale)
                                 : m_content.career.OpponentFactor(c.league, c.game);
    if (c.randomGame)
    {
        EXPECT_GE(f, 1.0f - 1e-6f);
        EXPECT_LE(f, c.scale + 1e-6f);
    }
    // The tolerance is relative, because the checked quantities may differ widely in size.
    auto close = [](float expected)
    {
        return 1e-5f * expected;
    };
    // Each value is base times skill times a fixed scale times the factor. With speed 120 that is
    // 1.2 * 1.015 = 1.218 times the base, with kick 80 it is 0.8 * 1.02 = 0.816, each still
    // multiplied by f.
    const float maxSpeed = base.maxSpeed0 * c.speed / 100.0f * 1.015f * f;
    const float jumpForce = base.jumpForce0 * c.jump / 100.0f * 1.02f * f;
    const float kickTorque = base.kickTorque0 * c.kick / 100.0f * 1.02f * f;
    const float kickSpeed = base.kickSpeed0 * 1.02f * f;
    EXPECT_NEAR(e.maxSpeed, maxSpeed, close(maxSpeed));
    EXPECT_NEAR(e.jumpForce, jumpForce, close(jumpForce));
    EXPECT_NEAR(e.kickTorque, kickTorque, close(kickTorque));
    EXPECT_NEAR(e.kickSpeed, kickSpeed, close(kickSpeed)) << "the kick skill scales the torque only";
    EXPECT_FLOAT_EQ(e.jumpForceDef, e.jumpForce);
    EXPECT_FLOAT_EQ(e.whenKick_State_1, shipped().bonusObjManager.whenKick_State_1_Norm);
}

// The second opponent's case names Bicycle as the type and 120 for the first one's skills, but
// expects Goalkeeper with 90, 100 and 130, so a mix-up of the two would show in type and skills.
INSTANTIATE_TEST_SUITE_P(
    Setups, Creation,
    ::testing::Values(
        CreationCase{"withoutSetup", std::nullopt, 0, 0, 0, 0, EOpponentType::Classic, 100, 100, 100, 0.0f},
        CreationCase{"careerSkillsLateGameAndLeague", Setup(EOpponentType::Classic, 120, 80, 110), 0, 9, 5, 0,
                     EOpponentType::Classic, 120, 80, 110, 0.0f},
        CreationCase{"typeFromTheSetup", Setup(EOpponentType::Bicycle, 95, 105, 90), 0, 2, 1, 0,
                     EOpponentType::Bicycle, 95, 105, 90, 0.0f},
        CreationCase{"firstNamedGoalkeeper", Setup(EOpponentType::Goalkeeper, 110, 100, 100), 0, 0, 0, 0,
                     EOpponentType::Goalkeeper, 110, 100, 100, 0.0f},
        CreationCase{"secondKeepsGoalkeeperWithItsOwnSkills",
                     Setup(EOpponentType::Bicycle, 120, 120, 120, 90, 100, 130), 1, 0, 0, 0,
                     EOpponentType::Goalkeeper, 90, 100, 130, 0.0f},
        CreationCase{"randomGame", Setup(EOpponentType::Classic, 100, 100, 100), 0, 7, 4, 1,
                     EOpponentType::Classic, 100, 100, 100, 1.001f * 1.001f}),
    [](const ::testing::TestParamInfo<CreationCase>& info) { return std::string(info.param.name); });

class CreationStart : public OpponentLevel
{
};

// The leg must have no motor torque before the first step. After kick-off the motor gets the full
// kick torque and brings the leg back from its turned start.
TEST_F(CreationStart, LegHangsFreeAndStartsTurnedUntilTheFirstStepDrivesIt)
{
    float startRotation = 0.0f;
    float startTorque = -1.0f;
    bool seen = false;
    Open();
    EXPECT_TRUE(enemy().isTimDef);
    EXPECT_EQ(enemy().boredMove, enemy().Tuning().boredPeriodAtStart);
    // Just before the opponents' first physics step, after their first-frame call.
    early->onStep = [&]
    {
        // Keeps the values of the first step alone. The torque variable starts at -1, so the
        // expected 0 must really have been read from the joint.
        if (!seen)
        {
            seen = true;
            startRotation = first.legJoint->transform().LocalRotation();
            startTorque = first.legJoint->Motor().maxMotorTorque;
        }
    };
    Steps(1);
    ASSERT_TRUE(seen);
    EXPECT_FLOAT_EQ(startRotation, game::Enemy::k_legStartRotation);
    EXPECT_EQ(startTorque, 0.0f);
    StartMatch();
    Steps(30);
    EXPECT_EQ(first.legJoint->Motor().maxMotorTorque, enemy().kickTorque);
    EXPECT_GE(first.legJoint->JointAngle(), game::Enemy::k_legAtRest)
        << "the motor brings the leg back to rest";
}

} // namespace
