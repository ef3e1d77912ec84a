#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/ball/BallScript.h"
#include "game/match/clock/Score.h"
#include "game/match/level/GoalEvent.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/MaxHeight.h"
#include "game/match/player/PlayerBuilder.h"
#include "game/match/player/PlayerButtons.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace player_test
{

/// The human's skills in percent, as the match set-up carries them.
struct Skills
{
    float speed = 100.0f;
    float kick = 100.0f;
    float jump = 100.0f;
};

/// The real level (BuildLevel) from the shipped content, with the match-setup carrier as the menu
/// leaves it (the human's skills from `skills`, full without it) and the opponents' controllers
/// switched off, so their heads stand as plain bodies. The match is started as the start button
/// does it.
class PlayerLevel : public ::testing::Test
{
protected:
    static constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
    static constexpr double k_frame = 1.0 / 120.0;
    static constexpr const char* k_version = "1.0";

    PlayerLevel() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        // As the menu leaves the store after a first launch: this version, control layout 1.
        m_app.app().prefs().SetString(game::PrefKeys::k_version, k_version);
        m_app.app().prefs().SetInt(game::PrefKeys::k_controls, 1);
        // The over-head kick bought, so that its button is there.
        m_app.app().prefs().SetInt(game::PrefKeys::k_bicycleKick, 1);
        world().scenes().Register(k_level, "Level", [this](engine::Scene& scene) { Build(scene); });
    }

    /// Opens the level.
    void Open()
    {
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        hub = world().FindObjectOfType<game::Scripts>(true);
        pm = hub->pMov;
        ground = hub->grTr;
    }

    /// What the start button does: the time runs and the match is on.
    void StartMatch()
    {
        world().time().SetTimeScale(1.0f);
        pm->startGame = true;
    }

    /// Opens, starts and plays through the opening freeze up to the kick-off throw.
    void OpenAndKickOff()
    {
        Open();
        StartMatch();
        RunUntil([this] { return !pm->freezeOnStart; }, 3.0);
    }

    /// The first opponent standing in the right goal, out of the human's way (the pitch's walls
    /// keep it on the pitch).
    void BenchOpponent()
    {
        enemyBody->SetPosition(
            {tuning().pitch.rightGoalLineX + 6.0f, GroundTop() + tuning().bodies.headRadius});
        enemyBody->SetVelocity({});
    }

    void Frames(int count) { m_app.Frames(count, k_frame); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / k_frame + 0.5)); }
    /// Frames until `done` holds or `limit` seconds passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, double limit)
    {
        for (double t = 0.0; t < limit; t += k_frame)
        {
            if (done())
            {
                return true;
            }
            Frames(1);
        }
        return done();
    }

    engine::World& world() { return m_app.world(); }
    engine::Scene& scene() { return *world().scenes().ActiveScene(); }
    engine::Input& input() { return m_app.app().input(); }
    const game::MatchTuning& tuning() const { return m_content.match; }
    engine::Rigidbody2D& ballBody() { return *ball.ballScript->_rb; }
    engine::Rigidbody2D& playerBody() { return *player.body; }
    float GroundTop() const { return tuning().pitch.groundTopY; }
    /// The head's lowest point and the ball's highest, m.
    float HeadBottom() { return playerBody().Position().y - tuning().bodies.headRadius; }
    float BallTop() { return ballBody().Position().y + tuning().bodies.ballRadius; }

    /// Puts the ball at `position` at rest.
    void PlaceBall(engine::Vec2 position, engine::Vec2 velocity = {})
    {
        ballBody().SetPosition(position);
        ballBody().SetVelocity(velocity);
        ballBody().SetAngularVelocity(0.0f);
    }

    /// A tap of a virtual button (press in one frame, release in the next).
    void Press(engine::Key key) { input().InjectKey(key, true); }
    void Release(engine::Key key) { input().InjectKey(key, false); }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    game::Scripts* hub = nullptr;
    game::PlayerMovement* pm = nullptr;
    game::GroundTrigger1* ground = nullptr;
    game::PlayerObjects player;
    game::BallObjects ball;
    engine::Rigidbody2D* enemyBody = nullptr;
    engine::CircleCollider2D* enemyCircle = nullptr;
    game::PlayerButtons* buttons = nullptr;
    game::MaxHeight* ceiling = nullptr;
    engine::BoxCollider2D* groundBox = nullptr;
    engine::Animator* bannerAnim = nullptr;
    engine::Animator* moneyAnim = nullptr;
    engine::ui::Text* bank = nullptr;
    std::optional<Skills> skills;
    game::LevelObjects level;

private:
    void Build(engine::Scene& scene)
    {
        // The carrier as the menu leaves it, so the level takes it as it is (full skills unless
        // `skills` says otherwise) instead of setting up the stored career game.
        auto& setup = scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
        const Skills wanted = skills.value_or(Skills{});
        setup.plSkillSpeed = wanted.speed;
        setup.plSkillKick = wanted.kick;
        setup.plSkillJump = wanted.jump;

        level = game::BuildLevel(scene);
        // The human's controller is under test: the opponents stand as plain heads, the second
        // off the pitch as in a match with one opponent.
        for (game::EnemyObjects& opponent : level.opponents)
        {
            opponent.enemy->SetEnabled(false);
        }
        level.opponents[1].head->SetActive(false);

        player = level.player;
        ball = level.ball;
        enemyBody = level.opponents[0].body;
        enemyCircle = level.opponents[0].headCircle;
        buttons = level.controls.buttons;
        ceiling = level.ceiling;
        groundBox = level.pitch.ground;
        bannerAnim = level.hud.goalBanner;
        moneyAnim = level.hud.moneyPopup;
        bank = level.hud.bankText;
    }
};

} // namespace player_test
