#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallScript.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/level/LevelMatchSetup.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace level_test
{

/// The real "Level" scene in an application in test mode, opened as the game opens it: the menu
/// first (which writes a fresh profile's first-launch values), then the level for the match asked
/// for. Frames are 1/120 s, as in a headless run.
class LevelScene : public ::testing::Test
{
protected:
    static constexpr double k_frame = 1.0 / 120.0;
    static constexpr engine::PointerId k_finger = 1;

    LevelScene() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        scenes::RegisterGameScenes(m_app.app());
    }

    /// The menu, then the level for `start` (none: as the menu left the match set-up).
    void Open(std::optional<game::MatchStart> start = game::MatchStart{})
    {
        OpenScene(scenes::k_menuName);
        if (onMenu)
        {
            onMenu();
        }
        if (start)
        {
            game::RequestMatchStart(world(), *start);
        }
        OpenLevel();
    }
    /// The level alone, as it is opened again after a match; the start panel's play button is
    /// pressed at once unless `waitForPlay` is set.
    void OpenLevel()
    {
        OpenScene(scenes::k_levelName);
        hub = world().FindObjectOfType<game::Scripts>(true);
        ASSERT_NE(hub, nullptr);
        pm = hub->pMov;
        tm = hub->tM;
        ASSERT_NE(pm, nullptr);
        ASSERT_NE(tm, nullptr);
        ASSERT_NE(hub->ballScr, nullptr);
        ASSERT_NE(hub->scoreScr, nullptr);
        if (!waitForPlay)
        {
            PressPlay();
        }
    }
    /// Clicks the start panel's play button as a finger would.
    void PressPlay()
    {
        engine::GameObject* play = FindAny("PlayButton");
        ASSERT_NE(play, nullptr);
        auto* button = play->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        button->Press(k_finger);
        button->Release(k_finger, true);
    }
    void OpenScene(const char* name)
    {
        world().scenes().LoadScene(name);
        world().ApplyPendingLoad();
    }
    /// The menu, then a scene that only runs the level's builder, and what the builder made.
    game::LevelObjects OpenBuiltLevel()
    {
        game::LevelObjects built;
        constexpr int k_probeIndex = 9;
        world().scenes().Register(k_probeIndex, "LevelProbe",
                                  [&built](engine::Scene& scene) { built = game::BuildLevel(scene); });
        OpenScene(scenes::k_menuName);
        OpenScene("LevelProbe");
        return built;
    }
    /// Opens, presses play, and plays the opening freeze.
    void OpenAndKickOff(std::optional<game::MatchStart> start = game::MatchStart{})
    {
        Open(start);
        ASSERT_TRUE(RunUntil([this] { return pm->startGame && !pm->freezeOnStart; }, 3.0));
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
    engine::Application& app() { return m_app.app(); }
    engine::PreferenceStore& store() { return m_app.app().prefs(); }
    engine::Input& input() { return m_app.app().input(); }
    const game::MatchTuning& tuning() const { return m_content.match; }
    const game::ContentDatabase& content() const { return m_content; }
    game::AllPrefsScript& prefs() { return *hub->alPrScr; }
    game::Buffer& setup() { return *hub->buf; }
    game::Score& score() { return *hub->scoreScr; }

    engine::Rigidbody2D& ball() { return *hub->ballScr->_rb; }
    engine::Rigidbody2D& head() { return *pm->_rb; }
    engine::Rigidbody2D& enemy() { return *pm->enHead->AttachedRigidbody(); }
    engine::GameObject& Object(const std::string& name)
    {
        engine::GameObject* object = world().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    /// An object of the open level by name, active or not.
    engine::GameObject* FindAny(const std::string& name)
    {
        for (const auto& object : world().scenes().ActiveScene()->Objects())
        {
            if (object->Name() == name)
            {
                return object.get();
            }
        }
        return nullptr;
    }

    float GroundTop() const { return tuning().pitch.groundTopY; }
    float HeadRadius() const { return tuning().bodies.headRadius; }
    float BallRadius() const { return tuning().bodies.ballRadius; }
    float StandingY() const { return GroundTop() + HeadRadius(); }

    void Press(engine::Key key) { input().InjectKey(key, true); }
    void Release(engine::Key key) { input().InjectKey(key, false); }
    /// Press in one frame, release in the next.
    void Tap(engine::Key key)
    {
        Press(key);
        Frames(1);
        Release(key);
        Frames(1);
    }

    /// Puts the ball at `position` with `velocity`, not turning.
    void PlaceBall(engine::Vec2 position, engine::Vec2 velocity = {})
    {
        ball().SetPosition(position);
        ball().SetVelocity(velocity);
        ball().SetAngularVelocity(0.0f);
    }
    /// Drops the ball just inside the goal of the side that concedes (`human` scores: the left goal).
    void PutBallInGoal(bool human)
    {
        const game::PitchTuning& p = tuning().pitch;
        const float x = human ? p.leftGoalLineX - 3.0f : p.rightGoalLineX + 3.0f;
        PlaceBall({x, GroundTop() + BallRadius() + 0.5f});
    }
    /// The opponents off the pitch's play, out of the way of the ball and the human.
    void BenchOpponents()
    {
        for (const char* name : {"Enemy", "Enemy1"})
        {
            if (engine::GameObject* opponent = world().Find(name))
            {
                opponent->SetActive(false);
            }
        }
    }

    /// Runs once the menu is open, before the level: stored settings the menu would have written.
    std::function<void()> onMenu;
    /// Leaves the start panel up when the level opens.
    bool waitForPlay = false;

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    game::Scripts* hub = nullptr;
    game::PlayerMovement* pm = nullptr;
    game::TimeManager* tm = nullptr;
};

} // namespace level_test
