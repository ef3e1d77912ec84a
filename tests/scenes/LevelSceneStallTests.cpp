#include "LevelScene.h"
#include "game/match/level/Markers.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/referee/StallReferee.h"

#include <string>

// Play that stalls (a ball held in one place, heads wedged together) is restarted by the
// referee's drop ball at the centre once the stall lasts its time, and not before.
namespace
{

using level_test::LevelScene;

enum class Stall
{
    BallOnCrossbar,
    BallBetweenHeads,
    HeadsWedged,
    HeadsWedgedWithTheKeeper,
};

struct StallCase
{
    const char* name;
    Stall stall;
};

class StallDrop : public LevelScene, public ::testing::WithParamInterface<StallCase>
{
protected:
    /// One frame of the stall: what it holds is put back where it is held.
    void Hold(Stall stall, int frame)
    {
        const float centre = tuning().pitch.centreX;
        const float ground = tuning().pitch.groundTopY;
        const float r = tuning().bodies.headRadius;
        const float ballR = tuning().bodies.ballRadius;
        switch (stall)
        {
        case Stall::BallOnCrossbar:
            // On the left crossbar, a little out of the push zone's reach so nothing moves it.
            Pin(ball(),
                {tuning().pitch.leftGoalLineX - 2.0f, ground + tuning().pitch.crossbarHeight + ballR});
            break;
        case Stall::BallBetweenHeads:
            Pin(head(), {centre + 10.0f + r + ballR, ground + r});
            Pin(enemy(), {centre + 10.0f - r - ballR, ground + r});
            Pin(ball(), {centre + 10.0f, ground + ballR});
            break;
        case Stall::HeadsWedged:
        case Stall::HeadsWedgedWithTheKeeper:
            Pin(head(), {centre - 30.0f + r, ground + r});
            Pin(stall == Stall::HeadsWedged ? enemy() : Keeper(), {centre - 30.0f - r, ground + r});
            // The ball keeps moving: only the heads stall.
            Pin(ball(), {centre + (frame % 2 == 0 ? 8.0f : -8.0f), ground + 10.0f});
            break;
        }
    }
    static void Pin(engine::Rigidbody2D& body, engine::Vec2 at)
    {
        body.SetPosition(at);
        body.SetVelocity({});
        body.SetAngularVelocity(0.0f);
    }
    engine::Rigidbody2D& Keeper()
    {
        EXPECT_NE(hub->enAlg_1, nullptr);
        return *hub->enAlg_1->_rb;
    }
    game::StallReferee& Referee()
    {
        auto* referee = world().FindObjectOfType<game::StallReferee>(true);
        EXPECT_NE(referee, nullptr);
        return *referee;
    }
};

TEST_P(StallDrop, DropsTheBallAtTheCentreAfterTheStallTimeAndNotBefore)
{
    const Stall stall = GetParam().stall;
    // League 1's game 3 has a goalkeeper as the second opponent.
    OpenAndKickOff(stall == Stall::HeadsWedgedWithTheKeeper
                       ? game::MatchStart{game::MatchStart::Kind::Career, 1, 3}
                       : game::MatchStart{});
    if (stall == Stall::HeadsWedgedWithTheKeeper)
    {
        ASSERT_TRUE(hub->enAlg_1->gameObject().ActiveInHierarchy()) << "a match with a keeper";
        // The first opponent far from the human, so only the keeper is wedged.
        enemy().SetPosition({tuning().pitch.centreX + 20.0f, StandingY()});
    }
    const double limit = tuning().referee.stallSeconds;
    game::StallReferee& referee = Referee();
    engine::GameObject* text = FindAny("DropBallText");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->ActiveInHierarchy());

    int frame = 0;
    double held = 0.0;
    while (!pm->restart && held < limit + 1.0)
    {
        Hold(stall, frame++);
        Frames(1);
        held += k_frame;
        if (held < limit - 0.1)
        {
            ASSERT_EQ(referee.Drops(), 0) << "dropped after " << held << " s";
            ASSERT_FALSE(pm->restart) << "restart after " << held << " s";
        }
    }
    ASSERT_TRUE(pm->restart) << "no drop after " << held << " s";
    EXPECT_NEAR(held, limit, 0.1);
    EXPECT_EQ(referee.Drops(), 1);
    EXPECT_TRUE(text->ActiveInHierarchy());
    EXPECT_EQ(score().score + score().score1, 0) << "a drop is no goal";

    // The ball is dropped straight down at the centre, the heads from their kick-off places.
    ASSERT_TRUE(RunUntil([this] { return !pm->restart; }, 2.0));
    const engine::Vec2 mid = hub->marks->midTr->Position();
    EXPECT_NEAR(ball().Position().x, mid.x, 0.01f);
    EXPECT_NEAR(ball().Position().y, game::PlayerMovement::k_kickOffBallY, 0.1f);
    EXPECT_EQ(ball().Velocity().x, 0.0f);
    EXPECT_NEAR(head().Position().x, hub->marks->plStartTr->Position().x, 0.01f);
    EXPECT_TRUE(RunUntil([text] { return !text->ActiveInHierarchy(); }, tuning().referee.dropTextSeconds));
    EXPECT_EQ(referee.Drops(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stalls, StallDrop,
                         ::testing::Values(StallCase{"BallOnCrossbar", Stall::BallOnCrossbar},
                                           StallCase{"BallBetweenHeads", Stall::BallBetweenHeads},
                                           StallCase{"HeadsWedged", Stall::HeadsWedged},
                                           StallCase{"HeadsWedgedWithTheKeeper",
                                                     Stall::HeadsWedgedWithTheKeeper}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
