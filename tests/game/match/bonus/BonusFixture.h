/*
 * Builds a small scene in which the real bonus manager, pickups, pulses, shields and lightning
 * bolt run against a fake level. Calls the bonuses make end in plain fields of the links, which
 * tests read back; tests steer the bonuses by setting such fields themselves. Open must run before
 * anything else touches the scene, because Build fills the raw pointers that the helpers use. The
 * tuning is the shipped one, so tests can take expected values from the same data the manager is
 * given.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TexturedLineRenderer.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/bonus/BonusLinks.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/bonus/BonusObject.h"
#include "game/match/timefreeze/Anim_Shield.h"
#include "game/match/timefreeze/LighteningScript.h"
#include "support/TestApp.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace bonus_test
{

// The content is loaded on the first call only; later calls return the same object, which lives to
// the end of the program, so the fixture can keep a reference to it.
inline const game::MatchTuning& ShippedTuning()
{
    static const game::MatchTuning tuning =
        game::ContentDatabase::Load(content_test::ShippedContentFolder()).match;
    return tuning;
}

/// The level's side of the bonuses as plain values: heads and ball are bare objects, and every call
/// the bonuses make is recorded.
class FakeBonusLinks final : public game::BonusLinks
{
public:
    // Null until BonusFixture::Build points them at scene objects; Head, Ball and the scale
    // setters dereference them unchecked.
    engine::Transform* player = nullptr;
    engine::Transform* enemy = nullptr;
    engine::Transform* ball = nullptr;
    bool headFree = true;
    bool ballFree = true;
    float playerSpeed = 14.0f;
    std::array<float, 2> enemySpeed{12.0f, 11.0f};
    float playerTorque = 0.0f;
    float enemyTorque = 0.0f;
    float enemyReach = 0.0f;
    bool enemyStruck = false;
    int ballKind = 0;
    float trailWidth = 0.0f;
    // Asked for again when a kind is drawn: with 1 the video bonus is left out, with 2 it can come
    // up.
    int periods = 2;
    float clock = 60.0f;
    // These three decide the shields' block thresholds as the pickups are built, so tests set them
    // before Open. Level 0 gives the human's shield a threshold of 0, game 10 gives the opponents'
    // shield 1, and a random game gives both 0.5.
    bool randomGame = false;
    int shieldLevel = 0;
    int game = 0;
    int taken = 0;
    int blocked = 0;
    int lightning = 0;

    engine::Transform& Head(bool isPlayer) override { return isPlayer ? *player : *enemy; }
    void SetHeadScale(bool isPlayer, engine::Vec2 scale) override { Head(isPlayer).SetLocalScale(scale); }
    bool HeadFreeAt(bool, engine::Vec2) const override { return headFree; }
    float MaxSpeed(bool isPlayer) const override { return isPlayer ? playerSpeed : enemySpeed[0]; }
    void SetPlayerMaxSpeed(float speed) override { playerSpeed = speed; }
    void SetEnemyMaxSpeed(int num, float speed) override
    {
        enemySpeed[static_cast<std::size_t>(num)] = speed;
    }
    void SetOverHeadTorque(bool isPlayer, float torque) override
    {
        (isPlayer ? playerTorque : enemyTorque) = torque;
    }
    void SetEnemyKickReach(float reach) override { enemyReach = reach; }
    void SetEnemyStruck(bool struck) override { enemyStruck = struck; }
    engine::Transform& Ball() override { return *ball; }
    void SetBallScale(engine::Vec2 scale) override { ball->SetLocalScale(scale); }
    void SetBallKind(int kind) override { ballKind = kind; }
    void SetTrailStartWidth(float width) override { trailWidth = width; }
    bool BallFreeAt(engine::Vec2) const override { return ballFree; }
    int MatchPeriods() const override { return periods; }
    float ClockTime() const override { return clock; }
    bool RandomGame() const override { return randomGame; }
    int ShieldLevel() const override { return shieldLevel; }
    int GameIndex() const override { return game; }
    void PlayBonusTaken() override { ++taken; }
    void PlayBonusBlocked() override { ++blocked; }
    void PlayLightning() override { ++lightning; }
};

/// A scene with the bonus manager, its 16 pickups, the shields and the bolt over fake links.
class BonusFixture : public ::testing::Test
{
protected:
    static constexpr int k_level = 2;

    /// Builds the scene; `prepare` may set the links' progress values before the pickups wake.
    void Open()
    {
        world().scenes().Register(k_level, "Level", [this](engine::Scene& scene) { Build(scene); });
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
    }

    // The order matters: the manager's setup needs the pickups' objects and pulses, while the
    // pickups need the manager, the ball circle and both shields. So the objects come first, then
    // the manager, and the BonusObject components last.
    void Build(engine::Scene& scene)
    {
        links->player = &scene.CreateGameObject("Player").transform();
        links->enemy = &scene.CreateGameObject("Enemy").transform();
        links->ball = &scene.CreateGameObject("Ball").transform();
        game::BonusObjManager::Setup setup;
        setup.tuning = tuning.bonusObjManager;
        setup.leftDown = tuning.markers.leftDownBonusTr;
        setup.rightUp = tuning.markers.rightUpBonusTr;
        setup.links = links;
        probe = &scene.CreateGameObject("Probe").transform();
        setup.searchForPosTr = probe;
        setup.plGatTr = &scene.CreateGameObject("RightGoal").transform();
        setup.enGatTr = &scene.CreateGameObject("LeftGoal").transform();
        setup.spr_PlayerMolnia =
            &scene.CreateGameObject("PlayerMolnia").AddComponent<engine::SpriteRenderer>();
        setup.spr_EnemyMolnia = &scene.CreateGameObject("EnemyMolnia").AddComponent<engine::SpriteRenderer>();
        engine::GameObject& boltObject = scene.CreateGameObject("Lightning");
        boltObject.transform().SetPosition({0.0f, 40.0f});
        bolt = &boltObject.AddComponent<game::LighteningScript>(
            &boltObject.AddComponent<engine::TexturedLineRenderer>());
        setup.molnia = bolt;
        for (int k = 0; k < game::k_bonusKindCount; ++k)
        {
            engine::GameObject& object = scene.CreateGameObject("Bonus" + std::to_string(k));
            // Each kind has its own parking place in a row at y 80: kind 0 at x -100, kind 15 at x
            // -40.
            object.transform().SetPosition({-100.0f + 4.0f * static_cast<float>(k), 80.0f});
            engine::GameObject& picture = scene.CreateGameObject("Picture");
            picture.transform().SetParent(&object.transform(), false);
            setup.bonusTrs[static_cast<std::size_t>(k)] = &object.transform();
            setup.anim_Bonuses[static_cast<std::size_t>(k)] =
                &object.AddComponent<game::BonusPulse>(&picture.transform());
            objects[static_cast<std::size_t>(k)] = &object;
        }
        auto& playerBubble = scene.CreateGameObject("PlayerShield").AddComponent<engine::SpriteRenderer>();
        playerShield = &playerBubble.gameObject().AddComponent<game::Anim_Shield>(&playerBubble);
        auto& enemyBubble = scene.CreateGameObject("EnemyShield").AddComponent<engine::SpriteRenderer>();
        enemyShield = &enemyBubble.gameObject().AddComponent<game::Anim_Shield>(&enemyBubble);
        // The setup is moved from and must not be used below; `links` stays usable because the
        // setup received a copy of the shared pointer.
        manager = &scene.CreateGameObject("Manager").AddComponent<game::BonusObjManager>(std::move(setup));
        ballCircle = &scene.CreateGameObject("BallCircle").AddComponent<engine::CircleCollider2D>(1.3f);
        for (int k = 0; k < game::k_bonusKindCount; ++k)
        {
            game::BonusObject::Setup pickup;
            pickup.kind = k;
            pickup.manager = manager;
            pickup.ballCircle = ballCircle;
            pickup.playerShield = playerShield;
            pickup.enemyShield = enemyShield;
            pickups[static_cast<std::size_t>(k)] =
                &objects[static_cast<std::size_t>(k)]->AddComponent<game::BonusObject>(pickup);
        }
    }

    engine::World& world() { return app.world(); }
    void Frames(int count) { app.Frames(count); }
    // Counts 120 frames to the second and rounds to the nearest, so 1.5 s is 180 frames and 0.1 s
    // is 12.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 120.0f + 0.5f)); }
    game::BonusObject& Pickup(int kind) { return *pickups[static_cast<std::size_t>(kind)]; }
    /// Puts pickup `kind` on the pitch as the spawn does.
    void Spawn(int kind)
    {
        // bonStat 0 means on the pitch, 1 means parked and free to be drawn. Writing it here goes
        // round the timer and the draw, so a test gets exactly the kind it wants.
        manager->bonStat[static_cast<std::size_t>(kind)] = 0;
        manager->anim_Bonuses[static_cast<std::size_t>(kind)]->SetEnabled(true);
        manager->SetBonusPosition(kind);
    }
    bool OnPitch(int kind) const { return manager->bonStat[static_cast<std::size_t>(kind)] == 0; }

    const game::MatchTuning& tuning = ShippedTuning();
    testing_support::TestApp app;
    // Shared with the manager, so a field changed here is what the bonuses read next. A test that
    // replaces the object must do so before Open, which hands it over.
    std::shared_ptr<FakeBonusLinks> links = std::make_shared<FakeBonusLinks>();
    // Raw pointers into the scene, null at first and filled by each Open; after app.Restart() they
    // must not be used until Open has run again.
    game::BonusObjManager* manager = nullptr;
    engine::Transform* probe = nullptr;
    game::LighteningScript* bolt = nullptr;
    game::Anim_Shield* playerShield = nullptr;
    game::Anim_Shield* enemyShield = nullptr;
    engine::CircleCollider2D* ballCircle = nullptr;
    std::array<engine::GameObject*, game::k_bonusKindCount> objects{};
    std::array<game::BonusObject*, game::k_bonusKindCount> pickups{};
};

} // namespace bonus_test
