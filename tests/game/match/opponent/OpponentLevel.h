#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/ball/BallScript.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/GoalEvent.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/level/LevelPitch.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/opponent/OpponentBuilder.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerBuilder.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/referee/StallReferee.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace opponent_test
{

/// Runs `onStep` in every physics step before the opponents' own step (to hold ball and heads
/// where a test wants them) ...
class EarlyStep final : public engine::Behaviour
{
public:
    int ExecutionOrder() const override { return -50; }
    void FixedUpdate() override
    {
        if (onStep)
        {
            onStep();
        }
    }
    std::function<void()> onStep;
};

/// ... and after it, before the simulation step (to see what the opponents set).
class LateStep final : public engine::Behaviour
{
public:
    int ExecutionOrder() const override { return 50; }
    void FixedUpdate() override
    {
        if (onStep)
        {
            onStep();
        }
    }
    std::function<void()> onStep;
};

/// What the match set-up carries for the opponents (percent skills).
struct OpponentSetup
{
    game::EOpponentType oppType = game::EOpponentType::Classic;
    float speed = 100.0f, kick = 100.0f, jump = 100.0f;
    float speed_1 = 100.0f, kick_1 = 100.0f, jump_1 = 100.0f;
};

/// The real level (BuildLevel) from the shipped content with `tuned` for its match tuning (a test
/// may change it before Open), its match-setup carrier as the menu leaves it: a full-skill human,
/// the opponents of `setup` (full skills without it) and the second, a goalkeeper, only when
/// `withSecond`. The human's head stands idle unless a test moves it. The clock is there for its
/// periods but does not run: a test sets `matchPeriods` and `isGoldenGoal` itself. One frame is
/// one physics step.
class OpponentLevel : public ::testing::Test
{
protected:
    static constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
    static constexpr double k_frame = 0.01;
    static constexpr const char* k_version = "1.0";

    /// `seed`: the World's random generator.
    explicit OpponentLevel(std::uint32_t seed = 1)
        : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder())), m_app(seed),
          m_levelContent(m_content), tuned(m_levelContent.match)
    {
        world().SetService<game::ContentDatabase>(&m_levelContent);
        m_app.app().prefs().SetString(game::PrefKeys::k_version, k_version);
        m_app.app().prefs().SetInt(game::PrefKeys::k_controls, 1);
        world().scenes().Register(k_level, "Level", [this](engine::Scene& scene) { Build(scene); });
    }

    void Open()
    {
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        hub = world().FindObjectOfType<game::Scripts>(true);
        pm = hub->pMov;
        ground = hub->grTr;
        clock = hub->tM;
    }

    /// What the start button does.
    void StartMatch()
    {
        world().time().SetTimeScale(1.0f);
        pm->startGame = true;
    }

    /// Opens, starts and plays up to the kick-off throw, then waits out the jump sensor's start
    /// delay so that every rule of the opponents is live.
    void OpenAndKickOff()
    {
        Open();
        StartMatch();
        ASSERT_TRUE(RunUntil([this] { return !pm->freezeOnStart; }, 3.0));
    }
    void OpenAndWaitForSensor()
    {
        OpenAndKickOff();
        ASSERT_TRUE(RunUntil([this] { return world().time().TimeSinceLevelLoad() > 3.05f; }, 2.0));
    }

    void Steps(int count) { m_app.Frames(count, k_frame); }
    void Seconds(double seconds) { Steps(static_cast<int>(seconds / k_frame + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, double limit)
    {
        for (double t = 0.0; t < limit; t += k_frame)
        {
            if (done())
            {
                return true;
            }
            Steps(1);
        }
        return done();
    }

    engine::World& world() { return m_app.world(); }
    const game::MatchTuning& shipped() const { return m_content.match; }
    game::Enemy& enemy() { return *first.enemy; }
    game::Enemy& keeper() { return *second.enemy; }
    engine::Rigidbody2D& ballBody() { return *ball.ballScript->_rb; }
    float HeadRadius() const { return tuned.bodies.headRadius; }
    float BallRadius() const { return tuned.bodies.ballRadius; }
    float StandingY() const { return tuned.pitch.groundTopY + tuned.bodies.headRadius; }
    float MidX() const { return tuned.markers.midTr.x; }

    /// Puts a body at `position` moving at `velocity`, not turning.
    static void Place(engine::Rigidbody2D& body, engine::Vec2 position, engine::Vec2 velocity = {})
    {
        body.SetPosition(position);
        body.SetVelocity(velocity);
        body.SetAngularVelocity(0.0f);
    }
    /// Puts an opponent's head at `position` moving at `velocity`; its leg is carried along and
    /// keeps its own swing.
    void PlaceEnemy(const game::EnemyObjects& opponent, engine::Vec2 position, engine::Vec2 velocity = {})
    {
        const engine::Vec2 shift = position - opponent.body->Position();
        opponent.body->SetPosition(position);
        opponent.body->SetAngularVelocity(0.0f);
        opponent.legBody->SetPosition(opponent.legBody->Position() + shift);
        opponent.enemy->SetHeadVelocity(velocity);
    }
    void PlaceHuman(float x)
    {
        Place(*player.body, {x, StandingY()});
        player.legBody->SetVelocity({});
    }

    /// Holds the ball at `ballAt`, the first opponent standing at `enemyX` and the human standing at
    /// `humanX`, all at rest, at the start of every physics step, then runs `also` (if any), until
    /// `early->onStep` is replaced.
    void Hold(engine::Vec2 ballAt, float enemyX, float humanX, std::function<void()> also = {})
    {
        early->onStep = [this, ballAt, enemyX, humanX, also]
        {
            Place(ballBody(), ballAt);
            PlaceEnemy(first, {enemyX, StandingY()});
            PlaceHuman(humanX);
            if (also)
            {
                also();
            }
        };
    }
    /// The ball's centre lying on the ground at `x`.
    engine::Vec2 BallOnGround(float x) const { return {x, tuned.pitch.groundTopY + tuned.bodies.ballRadius}; }
    /// Sets the scores and tells the first opponent it has seen them, so that no goal is noticed.
    void SetScore(int human, int opponents)
    {
        hub->scoreScr->score = human;
        hub->scoreScr->score1 = opponents;
        enemy().prevScoreDiff = human - opponents;
    }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    /// The content the level is built from: the shipped one with `tuned` for its match tuning.
    game::ContentDatabase m_levelContent;
    game::MatchTuning& tuned;
    bool withSecond = false;
    std::optional<OpponentSetup> setup;

    game::Scripts* hub = nullptr;
    game::PlayerMovement* pm = nullptr;
    game::GroundTrigger1* ground = nullptr;
    game::TimeManager* clock = nullptr;
    game::PitchObjects pitch;
    game::PlayerObjects player;
    game::BallObjects ball;
    game::EnemyObjects first;
    game::EnemyObjects second;
    EarlyStep* early = nullptr;
    LateStep* late = nullptr;
    game::LevelObjects level;

private:
    void Build(engine::Scene& scene)
    {
        // The carrier as the menu leaves it, so the level takes it as it is instead of setting up
        // the stored career game: a full-skill human and the opponents of `setup`.
        auto& carrier = scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
        const OpponentSetup sides = setup.value_or(OpponentSetup{});
        carrier.plSkillSpeed = carrier.plSkillKick = carrier.plSkillJump = 100.0f;
        carrier.oppType = sides.oppType;
        carrier.enSkillSpeed = sides.speed;
        carrier.enSkillKick = sides.kick;
        carrier.enSkillJump = sides.jump;
        carrier.enSkillSpeed_1 = sides.speed_1;
        carrier.enSkillKick_1 = sides.kick_1;
        carrier.enSkillJump_1 = sides.jump_1;
        carrier.is2Enemies = withSecond;

        level = game::BuildLevel(scene);
        // The clock stands still: the tests set its periods and golden goal themselves.
        level.hud.clock->SetEnabled(false);
        // No pickups and no stall drop-ball: the opponents alone move the play (the drop-ball
        // resets an idle human's match, which the scoring tests play out).
        level.bonuses.manager->SetEnabled(false);
        level.referee->SetEnabled(false);
        pitch = level.pitch;
        ball = level.ball;
        player = level.player;
        first = level.opponents[0];
        if (withSecond)
        {
            second = level.opponents[1];
        }
        early = &scene.CreateGameObject("EarlyStep").AddComponent<EarlyStep>();
        late = &scene.CreateGameObject("LateStep").AddComponent<LateStep>();
    }
};

} // namespace opponent_test
