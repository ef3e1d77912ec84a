/*
 * Checks two sorts of zone that react to the ball: the braking zones in the goals and the kick
 * zones on the boots. Float switches off the ball's script and gravity, so that the ball goes only
 * where a test puts it. The zones need the finished ball, so they are built in Open's `afterBall`
 * callback and stored in `m_level` there, before the level is wired. Restart and kick flags are
 * then set by hand on the inactive controller.
 */
#include "BallFixture.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/match/ball/BallShoot.h"
#include "game/match/ball/BallSlow.h"

using ball_test::BallFixture;

namespace
{

/// The ball floating still (no gravity, no curve), so the test moves it in and out of zones.
class BallZoneTest : public BallFixture
{
protected:
    void Float()
    {
        ball().SetEnabled(false);
        body().SetGravityScale(0.0f);
        body().SetVelocity({});
    }
    void MoveBall(engine::Vec2 to)
    {
        body().SetPosition(to);
        body().SetVelocity({});
        // Two frames last longer than one fixed step, so physics has run at least once at the new
        // place; a single frame might contain no step.
        Frames(2);
    }
};

// The braking zones of the shipped content lie inside the goals.
class BallSlowTest : public BallZoneTest
{
protected:
    void OpenInGoal()
    {
        Open(InGoal(), [this](engine::Scene& scene)
             { m_level.slowZones = game::BuildBallSlowZones(scene, tuning.ballSlow, *m_ball.ballScript); });
        Float();
        m_player->startGame = true;
    }
    engine::Vec2 InGoal() const { return tuning.ballSlow.zones[0].centre; }
    engine::Vec2 OnPitch() const { return {tuning.pitch.centreX, 0.0f}; }
};

TEST_F(BallSlowTest, DuringARestartTheBallIsBrakedInsideAndFreedOnLeaving)
{
    OpenInGoal();
    m_player->restart = true;
    Frames(2);
    EXPECT_FLOAT_EQ(body().Drag(), tuning.ballSlow.drag);

    // By the formula below, 1.04^50 is about 7.1, which leaves 5 / 7.1 = 0.7 m/s against the limit
    // of 1 m/s.
    body().SetVelocity({0.0f, 5.0f});
    Frames(60);
    // v / (1 + 0.01 x 4)^50 after half a second: about a seventh left.
    EXPECT_LT(body().Velocity().Length(), 5.0f * 0.2f);

    MoveBall(OnPitch());
    EXPECT_EQ(body().Drag(), 0.0f);
}

TEST_F(BallSlowTest, OutsideRestartsTheZoneLeavesTheDragAlone)
{
    OpenInGoal();
    // Neither the zone's own drag nor the 0 given on leaving a braked zone, so either write would
    // show.
    body().SetDrag(0.25f);
    Frames(5);
    EXPECT_FLOAT_EQ(body().Drag(), 0.25f);
    MoveBall(OnPitch());
    EXPECT_FLOAT_EQ(body().Drag(), 0.25f);
}

/// A boot with both kick zones: the player's at x 0, the opponent's at x 20.
class BallShootTest : public BallZoneTest
{
protected:
    void OpenWithBoots()
    {
        Open({-10.0f, 0.0f},
             [this](engine::Scene& scene)
             {
                 player = &game::BuildBallShoot(scene, Boot(scene, "PlayerBoot", {0.0f, 0.0f}), true,
                                                {3.0f, 3.0f}, *m_ball.ballScript);
                 enemy = &game::BuildBallShoot(scene, Boot(scene, "EnemyBoot", {20.0f, 0.0f}), false,
                                               {3.0f, 3.0f}, *m_ball.ballScript);
                 m_level.playerShoot = player;
                 m_level.enemyShoot = enemy;
             });
        Float();
        m_player->startGame = true;
    }
    /// A boot without a shape of its own, so that the ball can sit anywhere in its zone.
    static engine::GameObject& Boot(engine::Scene& scene, const char* name, engine::Vec2 at)
    {
        engine::GameObject& boot = scene.CreateGameObject(name);
        boot.transform().SetPosition(at);
        return boot;
    }
    /// Frames in which the flash of `zone` started.
    int FlashesOver(game::BallShoot& zone, int frames)
    {
        int flashes = 0;
        for (int i = 0; i < frames; ++i)
        {
            // Sampled before the frame because a flash started over while still playing never
            // leaves its state; only its time drops, say from 0.1 s to 0.
            const bool wasFlashing = zone.shotAnim->IsInState("flash");
            const float timeBefore = zone.shotAnim->StateTime();
            Frames(1);
            // Entered the flash, or started it over.
            const bool started = !wasFlashing || zone.shotAnim->StateTime() < timeBefore;
            flashes += zone.shotAnim->IsInState("flash") && started ? 1 : 0;
        }
        return flashes;
    }
    game::BallShoot* player = nullptr;
    game::BallShoot* enemy = nullptr;
};

TEST_F(BallShootTest, KickWithTheBallInTheZoneFlashesOncePerEntryWhereTheBallWas)
{
    OpenWithBoots();
    const engine::Vec2 inZone{0.8f, 0.3f};
    MoveBall(inZone);
    ASSERT_TRUE(player->isBall);

    m_player->kick1 = true;
    // The flash clears `isBall`, so a held kick finds nothing more to flash until the ball enters
    // again.
    EXPECT_EQ(FlashesOver(*player, 60), 1) << "however long the kick is held";
    EXPECT_FALSE(player->isBall);
    EXPECT_NEAR(player->shotPos.x, inZone.x, 1e-4f);
    EXPECT_NEAR(player->shotPos.y, inZone.y, 1e-4f);
    EXPECT_NEAR(player->shotTr->Position().x, inZone.x, 1e-4f) << "the flash stands where the ball was";
    EXPECT_EQ(FlashesOver(*enemy, 1), 0) << "the opponent's zone did not see the ball";

    MoveBall({-10.0f, 0.0f});
    EXPECT_FALSE(player->isBall);
    // Not MoveBall: its two frames would start the flash before FlashesOver begins to count.
    body().SetPosition({-0.5f, -0.2f});
    EXPECT_EQ(FlashesOver(*player, 5), 1) << "a new entry, a new flash, with the kick still held";
    EXPECT_NEAR(player->shotPos.x, -0.5f, 1e-4f);
}

TEST_F(BallShootTest, NoKickNoFlashAndTheBallStaysNoted)
{
    OpenWithBoots();
    MoveBall({0.0f, 0.0f});
    EXPECT_EQ(FlashesOver(*player, 30), 0);
    EXPECT_TRUE(player->isBall);
    MoveBall({-10.0f, 0.0f});
    EXPECT_FALSE(player->isBall) << "leaving clears it";
}

TEST_F(BallShootTest, TheHumansKickDoesNotFlashTheOpponentsZone)
{
    OpenWithBoots();
    MoveBall({20.0f, 0.0f});
    ASSERT_TRUE(enemy->isBall);
    m_player->kick1 = true;
    EXPECT_EQ(FlashesOver(*enemy, 30), 0);
    // The ball stays noted because no flash has used it up.
    EXPECT_TRUE(enemy->isBall);
}

} // namespace
