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

/// The level with what the human's controller works with, from the shipped content: the ground on
/// its layer, the ball, the human's head with leg and boot, the first opponent's head (a plain
/// body), the ground detector, the ceiling zone, the on-screen controls, the score, the progress
/// store and the hub; a match set-up when `skills` is given. The match is started as the start
/// button does it.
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
    /// The money pop-up's animator: "idle", and "pop" on the human's goal trigger "0".
    static std::shared_ptr<const engine::AnimatorController> MoneyController()
    {
        auto c = std::make_shared<engine::AnimatorController>("plus_money");
        c->AddTrigger("0");
        c->AddState("idle");
        c->AddState("pop");
        c->AddAnyStateTransition("pop").conditions.push_back({"0"});
        c->Validate();
        return c;
    }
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

private:
    void Build(engine::Scene& scene)
    {
        const game::MatchTuning& t = tuning();
        game::AllPrefsScript::Setup prefs;
        prefs.defaults = game::ProgressDefaults::FromContent(m_content);
        prefs.version = k_version;
        game::LevelObjects level;
        level.prefs =
            &scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(prefs));
        auto& scripts = scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();
        level.hub = &scripts;
        level.hud.score = &scene.CreateGameObject("Score").AddComponent<game::Score>();
        if (skills)
        {
            auto& setup = scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
            level.buffer = &setup;
            setup.plSkillSpeed = skills->speed;
            setup.plSkillKick = skills->kick;
            setup.plSkillJump = skills->jump;
        }

        // The ground: a box whose top is the pitch's ground top, wide enough for the whole pitch.
        engine::GameObject& floor = scene.CreateGameObject("Ground");
        floor.SetLayer(t.pitch.groundLayer);
        const float width = t.pitch.rightEdgeX - t.pitch.leftEdgeX + 40.0f;
        floor.transform().SetPosition(
            {0.5f * (t.pitch.leftEdgeX + t.pitch.rightEdgeX), t.pitch.groundTopY - 1.0f});
        groundBox = &floor.AddComponent<engine::BoxCollider2D>(engine::Vec2{width, 2.0f});

        ball = game::BuildBall(scene, t, {t.pitch.centreX, game::PlayerMovement::k_kickOffBallY});
        // The level's set-up value from the carrier and the store, as the real level works it out.
        level.matchSetup = &scene.CreateGameObject("LevelMatchSetup")
                                .AddComponent<game::LevelMatchSetup>(std::nullopt, false);
        const game::LevelMatchSetup& matchSetup = *level.matchSetup;
        player = game::BuildPlayer(scene, t);
        player.movement->matchSetup = &matchSetup.Value();
        game::ConnectGoalEvent(*player.movement, &scripts);

        engine::GameObject& enemy = scene.CreateGameObject("Enemy");
        enemy.transform().SetPosition(t.markers.enStartTr);
        enemyBody = &enemy.AddComponent<engine::Rigidbody2D>();
        enemyBody->SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
        enemyBody->SetGravityScale(t.bodies.headGravityScale);
        enemyCircle = &enemy.AddComponent<engine::CircleCollider2D>(t.bodies.headRadius);
        enemyBody->SetMass(t.bodies.headMass);
        player.movement->enHead = enemyCircle;

        game::GroundTrigger1& detector = game::BuildGroundTrigger(scene, t, *player.headCircle, *groundBox);
        detector.enemyColl = enemyCircle;
        ceiling = &game::BuildMaxHeight(scene, t, *player.headCircle);
        ceiling->enemyColl = enemyCircle;

        engine::GameObject& canvas = scene.CreateGameObject("ControlsCanvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::RectTransform>().Stretch();
        buttons = &game::BuildPlayerButtons(scene, canvas);

        // The goal banner, the money pop-up and the bank text the human's controller shows.
        bannerAnim = &scene.CreateGameObject("GoalBanner").AddComponent<engine::Animator>();
        moneyAnim = &scene.CreateGameObject("PlusMoney").AddComponent<engine::Animator>(MoneyController());
        engine::GameObject& bankObject = scene.CreateGameObject("Bank");
        bankObject.transform().SetParent(&canvas.transform(), false);
        bankObject.AddComponent<engine::ui::RectTransform>();
        bank = &bankObject.AddComponent<engine::ui::Text>();
        player.movement->goalImAnim = bannerAnim;
        player.movement->anim_PlusMoney = moneyAnim;
        player.movement->text_Bank = bank;

        level.ball = ball;
        level.player = player;
        level.ground = &detector;
        level.ceiling = ceiling;
        level.controls.buttons = buttons;
        game::WireLevel(level);
    }
};

} // namespace player_test
