#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/audio/LevelAudioBuilder.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/ball/BallScript.h"
#include "game/match/ball/BallTouchScript.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace audio_test
{

/// The real level (BuildLevel) with its match-setup carrier as the menu leaves it, so that it keeps
/// the stored stands, and time running. The human's controller is switched off (its flags, and the
/// clock's, are the test's to set); the ball's touch detection is off too unless the ball is to find
/// its touches itself (the test raises them). An extra silent source on an inactive object stands
/// for a sound the level has switched off.
class AudioFixture : public ::testing::Test
{
protected:
    static constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
    static constexpr double k_frame = 1.0 / 60.0;
    static constexpr const char* k_version = "1.0";

    AudioFixture() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        m_app.app().prefs().SetString(game::PrefKeys::k_version, k_version);
    }

    /// Opens the level under stands `stands`. With `realTouches` the ball finds its touches itself (the
    /// match started, a ground to bounce on).
    void Open(int stands = 1, bool realTouches = false)
    {
        m_app.app().prefs().SetInt(game::PrefKeys::k_tribunes, stands);
        world().scenes().Register(k_level, "Level",
                                  [this, realTouches](engine::Scene& scene) { Build(scene, realTouches); });
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        // Time runs as after the start panel's play button.
        world().time().SetTimeScale(1.0f);
        system().ClearHistory();
    }

    void Frames(int count) { m_app.Frames(count, k_frame); }

    /// One frame with the ball's touch flag raised (`touch`) or not.
    void Frame(bool touch, float velMagnitude = 10.0f)
    {
        ball.touch->isCollision = touch;
        ball.touch->velMagnitude = velMagnitude;
        Frames(1);
    }

    /// Starts of `clip` since the level opened.
    int Plays(const std::string& clip)
    {
        const auto& history = world().Service<engine::AudioSystem>()->History();
        return static_cast<int>(std::count_if(history.begin(), history.end(),
                                              [&](const engine::AudioPlayRecord& r)
                                              { return r.clip == clip; }));
    }
    /// The last start of `clip`; null when it never started.
    const engine::AudioPlayRecord* LastPlay(const std::string& clip)
    {
        const auto& history = world().Service<engine::AudioSystem>()->History();
        for (auto it = history.rbegin(); it != history.rend(); ++it)
        {
            if (it->clip == clip)
            {
                return &*it;
            }
        }
        return nullptr;
    }

    engine::World& world() { return m_app.world(); }
    engine::AudioSystem& system() { return *world().Service<engine::AudioSystem>(); }
    engine::PreferenceStore& prefs() { return m_app.app().prefs(); }
    const game::MatchTuning& tuning() const { return m_content.match; }
    engine::AudioSource& crowd(int index) { return *audio->_tribunes[static_cast<std::size_t>(index)]; }
    void PutBallAt(engine::Vec2 at) { ball.ballScript->_rb->SetPosition(at); }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    game::Scripts* hub = nullptr;
    game::TimeManager* clock = nullptr;
    game::PlayerMovement* flags = nullptr;
    game::BallObjects ball;
    game::LevelAudioScript* audio = nullptr;
    engine::AudioSource* weather = nullptr;
    engine::GameObject* menu = nullptr;
    engine::ui::Button* soundButton = nullptr;
    game::LevelObjects level;

private:
    void Build(engine::Scene& scene, bool realTouches)
    {
        // The carrier as the menu leaves it, so the level keeps the stored stands instead of
        // setting up the stored career game with its own.
        scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
        level = game::BuildLevel(scene);
        hub = level.hub;
        clock = level.hud.clock;
        flags = level.player.movement;
        ball = level.ball;
        audio = level.audio.script;
        soundButton = level.soundButton;
        menu = level.levelInterface.pauseMenu;
        // A sound on an inactive object, which the sound switch must silence as well.
        engine::GameObject& rain = scene.CreateGameObject("RainSound");
        rain.SetActive(false);
        weather = &rain.AddComponent<engine::AudioSource>(std::string("crowd_1"));
        // The human's controller stands still (it would hold the ball at the kick-off spot); its
        // flags are the test's to set.
        flags->SetEnabled(false);
        flags->startGame = realTouches;
        if (!realTouches)
        {
            ball.ballScript->_rb->SetIsKinematic(true);
            ball.touch->SetEnabled(false);
        }
    }
};

} // namespace audio_test
