#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/ball/BallScript.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/PlayerMovement.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace ball_test
{

inline const game::MatchTuning& ShippedTuning()
{
    static const game::MatchTuning tuning =
        game::ContentDatabase::Load(content_test::ShippedContentFolder()).match;
    return tuning;
}

/// A level scene with the hub and the ball as the game builds it, plus what a test adds.
class BallFixture : public ::testing::Test
{
protected:
    static constexpr int k_level = 2;
    using Extra = std::function<void(engine::Scene&)>;

    /// Loads the scene: the hub, the human's controller and the ground detector (inactive: their
    /// flags are the test's to set), `beforeBall`, the ball at `ballAt`, then `afterBall`. The hub
    /// and what `afterBall` puts in `m_level` are wired as the level's builder wires them.
    void Open(engine::Vec2 ballAt, Extra afterBall = {}, Extra beforeBall = {})
    {
        world().scenes().Register(k_level, "Level",
                                  [this, ballAt, afterBall, beforeBall](engine::Scene& scene)
                                  {
                                      m_hub =
                                          &scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();
                                      engine::GameObject& holder = scene.CreateGameObject("MatchFlags");
                                      holder.SetActive(false);
                                      m_player = &holder.AddComponent<game::PlayerMovement>();
                                      m_ground = &holder.AddComponent<game::GroundTrigger1>();
                                      if (beforeBall)
                                      {
                                          beforeBall(scene);
                                      }
                                      m_ball = game::BuildBall(scene, tuning, ballAt);
                                      if (afterBall)
                                      {
                                          afterBall(scene);
                                      }
                                      m_level.hub = m_hub;
                                      m_level.player.movement = m_player;
                                      m_level.ground = m_ground;
                                      m_level.ball = m_ball;
                                      game::WireLevel(m_level);
                                  });
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
    }

    /// A static box (a post, a crossbar, a wall) centred at `centre`, `size` m.
    static engine::GameObject& StaticBox(engine::Scene& scene, std::string name, engine::Vec2 centre,
                                         engine::Vec2 size)
    {
        engine::GameObject& box = scene.CreateGameObject(std::move(name));
        box.transform().SetPosition(centre);
        box.AddComponent<engine::BoxCollider2D>(size);
        return box;
    }

    engine::World& world() { return test.world(); }
    game::BallScript& ball() { return *m_ball.ballScript; }
    engine::Rigidbody2D& body() { return *m_ball.ballScript->_rb; }
    engine::Vec2 BallPosition() { return m_ball.ball->transform().Position(); }
    void Frames(int count) { test.Frames(count); }

    const game::MatchTuning& tuning = ShippedTuning();
    testing_support::TestApp test;
    game::Scripts* m_hub = nullptr;
    game::PlayerMovement* m_player = nullptr;
    game::GroundTrigger1* m_ground = nullptr;
    game::BallObjects m_ball;
    /// The parts made, as the level's builder lists them.
    game::LevelObjects m_level;
};

} // namespace ball_test
