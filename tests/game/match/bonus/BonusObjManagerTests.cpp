/*
 * Checks what each bonus does when taken or blocked, how long it lasts, how kinds are drawn and
 * how pickups appear, using the real manager on the fixture's fake level. The usual path is to set
 * progress values, Open, Spawn a kind, Take it with a chosen draw, let time pass, and then read
 * the manager's group state and the fields the links recorded. A group state of 0 means no effect
 * is running. Waits are set relative to the tuning's bonExistTime, to land just before or after an
 * effect's end.
 */
#include "BonusFixture.h"
#include "game/match/bonus/BonusType.h"

#include <cmath>
#include <map>

namespace
{

using bonus_test::BonusFixture;
using game::BonusObjManager;
using game::BonusType;

enum class Guard
{
    None,
    Player, ///< the human's shield may block it
    Enemy,  ///< the opponents' shield may block it
};

struct KindCase
{
    int kind;
    // The shield belongs to the side the pickup would harm: PlayerSmall and EnemyBig are the
    // human's to block, PlayerBig and EnemySmall the opponents'.
    Guard guard;
    // Null for WatchVideo, which has no group state here and is checked through
    // isWatchVideoInPause instead.
    int BonusObjManager::*flag; ///< the group's state
    // The head and goal groups use 1 for big and 2 for small, and a speed loss leaves 2. The five
    // ball kinds share isBallBig and leave 1, BallSmall included.
    int onSuccess;              ///< the state a taken pickup leaves
};

// Each kind: who may block it, and what taking it does to its group's state.
const KindCase k_kinds[] = {
    {BonusType::BallBig, Guard::None, &BonusObjManager::isBallBig, 1},
    {BonusType::BallSmall, Guard::None, &BonusObjManager::isBallBig, 1},
    {BonusType::PlayerBig, Guard::Enemy, &BonusObjManager::isPlayerBig, 1},
    {BonusType::PlayerSmall, Guard::Player, &BonusObjManager::isPlayerBig, 2},
    {BonusType::EnemyBig, Guard::Player, &BonusObjManager::isEnemyBig, 1},
    {BonusType::EnemySmall, Guard::Enemy, &BonusObjManager::isEnemyBig, 2},
    {BonusType::PlayerGatesBig, Guard::Player, &BonusObjManager::isPlayerGatesBig, 1},
    {BonusType::PlayerGatesSmall, Guard::Enemy, &BonusObjManager::isPlayerGatesBig, 2},
    {BonusType::EnemyGatesBig, Guard::Enemy, &BonusObjManager::isEnemyGatesBig, 1},
    {BonusType::EnemyGatesSmall, Guard::Player, &BonusObjManager::isEnemyGatesBig, 2},
    {BonusType::PlayerSpeedDown, Guard::Player, &BonusObjManager::isPlayerFast, 2},
    {BonusType::EnemySpeedDown, Guard::Enemy, &BonusObjManager::isEnemyFast, 2},
    {BonusType::WatchVideo, Guard::None, nullptr, 0},
    {BonusType::BallClown, Guard::None, &BonusObjManager::isBallBig, 1},
    {BonusType::BallBeach, Guard::None, &BonusObjManager::isBallBig, 1},
    {BonusType::BallRugby, Guard::None, &BonusObjManager::isBallBig, 1},
};

class Kinds : public BonusFixture
{
};

// Runs the 16 kinds once as taken, and the 10 that have a guard once more as blocked, which makes
// 26 scenes.
TEST_F(Kinds, EveryKindTakesEffectOrIsBlockedByTheRightShield)
{
    Open();
    for (const KindCase& c : k_kinds)
    {
        for (const bool blockedRun : {false, true})
        {
            if (blockedRun && c.guard == Guard::None)
            {
                continue;
            }
            SCOPED_TRACE("kind " + std::to_string(c.kind) + (blockedRun ? " blocked" : " taken"));
            // A fresh application and fresh links for each run start the counters and group states
            // from zero, so the checks below can expect exact counts.
            app.Restart();
            links = std::make_shared<bonus_test::FakeBonusLinks>();
            // A shield level of 20 and a game index of 10 both block every draw.
            links->shieldLevel = blockedRun && c.guard == Guard::Player ? 20 : 0;
            links->game = blockedRun && c.guard == Guard::Enemy ? 10 : 0;
            Open();
            Spawn(c.kind);
            const int takenBefore = links->taken;
            // The guarding shield either lets every draw through or blocks every draw, so the
            // middle value 0.5 serves both runs.
            Pickup(c.kind).Take(0.5f);
            const bool video = c.kind == BonusType::WatchVideo;
            EXPECT_EQ(OnPitch(c.kind), video) << "taken pickups go back to their parking place";
            // A blocked pickup counts as taken too, so this is 1 in both runs.
            EXPECT_EQ(manager->TakenCount(), 1);
            EXPECT_EQ(manager->BlockedCount(), blockedRun ? 1 : 0);
            if (blockedRun)
            {
                EXPECT_EQ(manager->*c.flag, 0) << "a blocked pickup changes nothing";
                EXPECT_EQ(links->blocked, 1);
                EXPECT_EQ(links->taken, takenBefore);
                EXPECT_EQ(playerShield->Showing(), c.guard == Guard::Player);
                EXPECT_EQ(enemyShield->Showing(), c.guard == Guard::Enemy);
                continue;
            }
            if (c.flag)
            {
                EXPECT_EQ(manager->*c.flag, c.onSuccess);
            }
            else
            {
                EXPECT_TRUE(manager->isWatchVideoInPause);
            }
            const bool lightning =
                c.kind == BonusType::PlayerSpeedDown || c.kind == BonusType::EnemySpeedDown;
            EXPECT_EQ(links->taken, lightning ? 0 : 1) << "the lightning kinds sound only their strike";
            EXPECT_EQ(links->lightning, lightning ? 1 : 0);
            EXPECT_EQ(links->blocked, 0);
            EXPECT_FALSE(playerShield->Showing());
            EXPECT_FALSE(enemyShield->Showing());
        }
    }
}

// The ends of the range are the hard part: r = 0 against a threshold of 0 must pass, while r = 1
// against a threshold of 1 must be blocked. A single comparison, r < threshold or r <= threshold,
// gets one of the two wrong, so a change to the block rule has to keep both ends.
TEST_F(Kinds, ShieldLevelZeroNeverBlocksAndGameTenAlwaysBlocks)
{
    links->shieldLevel = 0;
    links->game = 10;
    Open();
    const game::BonusObject& any = Pickup(BonusType::PlayerSmall);
    EXPECT_FLOAT_EQ(any.pl_Porog, 0.0f);
    EXPECT_FLOAT_EQ(any.en_Porog, 1.0f);
    for (const float r : {0.0f, 0.3f, 1.0f})
    {
        Spawn(BonusType::PlayerSmall);
        Pickup(BonusType::PlayerSmall).Take(r);
        EXPECT_EQ(manager->isPlayerBig, 2) << "the human's shield at level 0 let r = " << r << " through";
        Spawn(BonusType::EnemyGatesBig);
        Pickup(BonusType::EnemyGatesBig).Take(r);
        EXPECT_EQ(manager->isEnemyGatesBig, 0) << "game 10's shield let r = " << r << " through";
    }
}

// Level 20 alone would block every draw, so a threshold of 0.5 for the human shows that a random
// game overrides the stored progress.
TEST_F(Kinds, ARandomGameGivesBothShieldsAnEvenChance)
{
    links->randomGame = true;
    links->shieldLevel = 20;
    Open();
    EXPECT_FLOAT_EQ(Pickup(0).pl_Porog, 0.5f);
    EXPECT_FLOAT_EQ(Pickup(0).en_Porog, 0.5f);
}

TEST_F(Kinds, SizesNeverCompoundAndATakenPickupRestartsTheTime)
{
    Open();
    const engine::Vec2 saved = links->ball->LocalScale();
    Spawn(BonusType::BallSmall);
    Pickup(BonusType::BallSmall).Take(0.5f);
    Seconds(4.0f);
    Spawn(BonusType::BallBig);
    Pickup(BonusType::BallBig).Take(0.5f);
    EXPECT_FLOAT_EQ(links->ball->LocalScale().x, saved.x * 1.5f) << "big is 1.5 times the saved size";
    EXPECT_FLOAT_EQ(links->trailWidth, tuning.bonusObjManager.ballLineWidthBig);
    // This is 3 s beyond the first pickup's end (4 + bonExistTime - 1), so the state can only
    // still be 1 if the second pickup restarted the time. Another 1.5 s then passes the new end by
    // 0.5 s.
    Seconds(tuning.bonusObjManager.bonExistTime - 1.0f);
    EXPECT_EQ(manager->isBallBig, 1) << "the second pickup started the time anew";
    Seconds(1.5f);
    EXPECT_EQ(manager->isBallBig, 0);
    EXPECT_FLOAT_EQ(links->ball->LocalScale().x, saved.x);

    Spawn(BonusType::PlayerBig);
    Pickup(BonusType::PlayerBig).Take(0.5f);
    Spawn(BonusType::PlayerBig);
    Pickup(BonusType::PlayerBig).Take(0.5f);
    // Two big pickups give 1.5 and not 1.5 times 1.5 = 2.25. Small after big gives 1 / 1.3, about
    // 0.77, and not 1.5 / 1.3, because each size is worked out from the saved one.
    EXPECT_FLOAT_EQ(links->player->LocalScale().x, 1.5f);
    Spawn(BonusType::PlayerSmall);
    Pickup(BonusType::PlayerSmall).Take(0.5f);
    EXPECT_FLOAT_EQ(links->player->LocalScale().x, 1.0f / 1.3f);
    EXPECT_FLOAT_EQ(links->playerTorque, tuning.bonusObjManager.kickOverHeadTorque_Small);
}

TEST_F(Kinds, ABlockedPickupRestartsTheTimeOfItsGroup)
{
    links->shieldLevel = 20;
    Open();
    Spawn(BonusType::PlayerBig);
    Pickup(BonusType::PlayerBig).Take(0.5f);
    Seconds(tuning.bonusObjManager.bonExistTime - 1.0f);
    Spawn(BonusType::PlayerSmall);
    Pickup(BonusType::PlayerSmall).Take(0.5f); // the human's shield blocks it
    EXPECT_EQ(links->blocked, 1);
    EXPECT_EQ(manager->isPlayerBig, 1);
    // The block came 1 s before the big head's end, so 2 s later the original end is 1 s past,
    // while the restarted time is only 2 s old.
    Seconds(2.0f);
    EXPECT_EQ(manager->isPlayerBig, 1) << "the block restarted the big head's time";
    Seconds(tuning.bonusObjManager.bonExistTime);
    EXPECT_EQ(manager->isPlayerBig, 0);
}

TEST_F(Kinds, ABallKindOnABigBallGivesTheSavedSizeAndEndsAsTheNormalBall)
{
    Open();
    const engine::Vec2 saved = links->ball->LocalScale();
    Spawn(BonusType::BallBig);
    Pickup(BonusType::BallBig).Take(0.5f);
    // The beach ball belongs to the same group as the big ball, so it takes over instead of adding
    // to it: size and trail width are normal again at once, and a single end clears both.
    Spawn(BonusType::BallBeach);
    Pickup(BonusType::BallBeach).Take(0.5f);
    EXPECT_EQ(links->ballKind, 2);
    EXPECT_FLOAT_EQ(links->ball->LocalScale().x, saved.x);
    EXPECT_FLOAT_EQ(links->trailWidth, tuning.bonusObjManager.ballLineWidthNorm);
    Seconds(tuning.bonusObjManager.bonExistTime + 0.5f);
    EXPECT_EQ(links->ballKind, 0);
    EXPECT_EQ(manager->isBallBig, 0);
}

// The start speeds 12 and 11 differ so that the end shows whose speed was saved: the second
// opponent, never struck, still goes from 11 to 12.
TEST_F(Kinds, LightningOnTheFirstOpponentEndsGivingBothOpponentsItsSavedSpeed)
{
    Open();
    Spawn(BonusType::EnemySpeedDown);
    Pickup(BonusType::EnemySpeedDown).Take(0.5f);
    EXPECT_FLOAT_EQ(links->enemySpeed[0], 0.0f);
    EXPECT_FLOAT_EQ(links->enemySpeed[1], 11.0f) << "only the first opponent is struck";
    EXPECT_TRUE(links->enemyStruck);
    EXPECT_EQ(bolt->target, links->enemy);
    Frames(2);
    EXPECT_TRUE(bolt->run);
    Seconds(tuning.bonusObjManager.molnia_TimeLength + 0.1f);
    EXPECT_FALSE(bolt->run) << "the bolt shows for molnia_TimeLength";
    EXPECT_FALSE(bolt->RendererEnabled());
    Seconds(tuning.bonusObjManager.bonExistTime);
    EXPECT_EQ(manager->isEnemyFast, 0);
    EXPECT_FALSE(links->enemyStruck);
    EXPECT_FLOAT_EQ(links->enemySpeed[0], 12.0f);
    EXPECT_FLOAT_EQ(links->enemySpeed[1], 12.0f) << "both get the first opponent's saved speed";
    EXPECT_FLOAT_EQ(manager->spr_EnemyMolnia->color.a, 0.0f);
}

TEST_F(Kinds, AStruckHumanFadesBackAndRunsAgain)
{
    Open();
    Spawn(BonusType::PlayerSpeedDown);
    Pickup(BonusType::PlayerSpeedDown).Take(0.5f);
    EXPECT_FLOAT_EQ(links->playerSpeed, 0.0f);
    Frames(1);
    const float early = manager->spr_PlayerMolnia->color.a;
    // 0.6 and then 0.5 of bonExistTime make 1.1 in all, so the first check falls in the middle of
    // the fade and the second after the end.
    Seconds(tuning.bonusObjManager.bonExistTime * 0.6f);
    EXPECT_LT(manager->spr_PlayerMolnia->color.a, early) << "the struck picture fades";
    Seconds(tuning.bonusObjManager.bonExistTime * 0.5f);
    EXPECT_FLOAT_EQ(links->playerSpeed, 14.0f);
    EXPECT_FLOAT_EQ(manager->spr_PlayerMolnia->color.a, 0.0f);
}

TEST_F(Kinds, ASizeDoesNotComeBackWhileTheBodyWouldOverlap)
{
    Open();
    Spawn(BonusType::BallSmall);
    Pickup(BonusType::BallSmall).Take(0.5f);
    links->ballFree = false;
    // The effect is 1 s overdue here yet still held. The end is tried again as frames run, so one
    // frame after ballFree turns true is enough to restore the size.
    Seconds(tuning.bonusObjManager.bonExistTime + 1.0f);
    EXPECT_EQ(manager->isBallBig, 1) << "the ball would grow into another body";
    EXPECT_LT(links->ball->LocalScale().x, 1.0f);
    links->ballFree = true;
    Frames(1);
    EXPECT_EQ(manager->isBallBig, 0);
    EXPECT_FLOAT_EQ(links->ball->LocalScale().x, 1.0f);

    // Shrinking back from big never waits.
    Spawn(BonusType::PlayerBig);
    Pickup(BonusType::PlayerBig).Take(0.5f);
    links->headFree = false;
    Seconds(tuning.bonusObjManager.bonExistTime + 0.2f);
    EXPECT_EQ(manager->isPlayerBig, 0);
}

TEST_F(Kinds, TheVideoBonusIsNeverDrawnInTheLastPeriodOrWhilePending)
{
    Open();
    // Steps r from 0 to 1 by 0.001. With all 16 kinds parked, an even share is 1/16 of the range,
    // some 62 steps, so a kind that can be drawn is not missed.
    const auto drawsVideo = [this]
    {
        for (int i = 0; i <= 1000; ++i)
        {
            if (manager->DrawKind(static_cast<float>(i) / 1000.0f) == BonusType::WatchVideo)
            {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(drawsVideo());
    links->periods = 1;
    EXPECT_FALSE(drawsVideo()) << "last period";
    links->periods = 2;
    manager->isWatchVideoInPause = true;
    EXPECT_FALSE(drawsVideo()) << "one is pending";
}

TEST_F(Kinds, TheDrawPicksAmongTheAvailableKindsEvenly)
{
    Open();
    for (int k : {0, 2, 5, 12, 15})
    {
        manager->bonStat[static_cast<std::size_t>(k)] = 0;
    }
    std::map<int, int> counts;
    constexpr int k_draws = 11000;
    for (int i = 0; i < k_draws; ++i)
    {
        // The half step keeps r inside the range, away from 0 and 1. The 11000 draws over 16 - 5 =
        // 11 parked kinds give 1000 each, and the tolerance of 2 covers rounding where two shares
        // meet.
        counts[manager->DrawKind((static_cast<float>(i) + 0.5f) / k_draws)] += 1;
    }
    ASSERT_EQ(counts.size(), 11u) << "each of the 11 parked kinds, and no other";
    for (const auto& [kind, n] : counts)
    {
        EXPECT_EQ(manager->bonStat[static_cast<std::size_t>(kind)], 1) << kind;
        EXPECT_NEAR(n, k_draws / 11, 2) << kind;
    }
    // Kind 15 is on the pitch, so 14 is the highest one left; r = 1 must not run past the end of
    // the available kinds.
    EXPECT_EQ(manager->DrawKind(1.0f), 14) << "r = 1 picks the last available kind";
    manager->bonStat.fill(0);
    EXPECT_EQ(manager->DrawKind(0.5f), -1) << "nothing to draw";
}

TEST_F(Kinds, PickupsAppearOneByOneAtTheProbeAndPulse)
{
    Open();
    const auto onPitch = [this]
    {
        return std::count(manager->bonStat.begin(), manager->bonStat.end(), 0);
    };
    EXPECT_EQ(onPitch(), 0);
    Seconds(tuning.bonusObjManager.instDeltaT + 0.1f);
    ASSERT_EQ(onPitch(), 1);
    int kind = 0;
    // The assertion above guarantees exactly one entry of 0, so the walk stops inside the array.
    while (manager->bonStat[static_cast<std::size_t>(kind)] == 1)
    {
        ++kind;
    }
    const engine::Vec2 at = objects[static_cast<std::size_t>(kind)]->transform().Position();
    EXPECT_GE(at.x, tuning.markers.leftDownBonusTr.x);
    EXPECT_LE(at.x, tuning.markers.rightUpBonusTr.x);
    EXPECT_GE(at.y, tuning.markers.leftDownBonusTr.y);
    EXPECT_LE(at.y, tuning.markers.rightUpBonusTr.y);
    EXPECT_TRUE(manager->anim_Bonuses[static_cast<std::size_t>(kind)]->Enabled());
    Seconds(10.0f * tuning.bonusObjManager.instDeltaT);
    EXPECT_EQ(onPitch(), tuning.bonusObjManager.maxBonSameTime) << "no more than maxBonSameTime at once";
}

TEST_F(Kinds, OnlyTheBallsCircleTakesAPickup)
{
    Open();
    Spawn(BonusType::BallBig);
    auto& head = objects[0]->scene().CreateGameObject("Head").AddComponent<engine::CircleCollider2D>(2.6f);
    // The handler is called directly, without waiting for physics, so only the collider passed in
    // differs between the two checks.
    Pickup(BonusType::BallBig).OnTriggerEnter2D(head);
    EXPECT_TRUE(OnPitch(BonusType::BallBig)) << "a head took a pickup";
    Pickup(BonusType::BallBig).OnTriggerEnter2D(*ballCircle);
    EXPECT_FALSE(OnPitch(BonusType::BallBig));
    EXPECT_EQ(manager->isBallBig, 1);
}

TEST_F(Kinds, TheClocksVideoStepsClearThePendingMarkThenParkThePickup)
{
    Open();
    Spawn(BonusType::WatchVideo);
    Pickup(BonusType::WatchVideo).Take(0.5f);
    EXPECT_TRUE(manager->isWatchVideoInPause);
    manager->WatchVideo(1);
    EXPECT_FALSE(manager->isWatchVideoInPause);
    // Step 1 cleared the pending mark; step 2 leaves bonStat at 0, and that mark is what makes
    // DrawKind pass over the kind.
    manager->WatchVideo(2);
    EXPECT_TRUE(OnPitch(BonusType::WatchVideo)) << "the video pickup stays out of the draw";
    EXPECT_EQ(manager->DrawKind(0.0f) == BonusType::WatchVideo, false);
}

// Needs no scene, because the constructor itself must throw. The message has to name the links, so
// an invalid_argument raised for another reason does not count, and an exception of another type
// fails the test as well.
TEST(BonusObjManagerSetup, AMissingLinkFailsAtBuild)
{
    game::BonusObjManager::Setup setup;
    setup.tuning.maxBonSameTime = 3;
    try
    {
        game::BonusObjManager manager(setup);
        FAIL() << "built without links";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("links"), std::string::npos) << e.what();
    }
}

} // namespace
