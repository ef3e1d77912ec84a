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

/// The level's audio with what it listens to: the progress store (with the stored stands), the hub,
/// the clock and the human's controller on an inactive object (their flags are the test's to set),
/// the ball as the game builds it with its touch detection switched off (the test raises touches),
/// a silent source on an inactive object (as the weather's), and the sound button on a canvas.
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

private:
    void Build(engine::Scene& scene, bool realTouches)
    {
        game::AllPrefsScript::Setup prefsSetup;
        prefsSetup.defaults = game::ProgressDefaults::FromContent(m_content);
        prefsSetup.version = k_version;
        auto& prefs =
            scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(prefsSetup));
        hub = &scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();

        engine::GameObject& holder = scene.CreateGameObject("MatchFlags");
        holder.SetActive(false);
        clock = &holder.AddComponent<game::TimeManager>();
        clock->matchPeriods = 2;
        flags = &holder.AddComponent<game::PlayerMovement>();
        flags->startGame = realTouches;

        ball = game::BuildBall(scene, tuning(), {tuning().pitch.centreX, -10.0f});
        if (realTouches)
        {
            engine::GameObject& ground = scene.CreateGameObject("Ground");
            ground.SetLayer(tuning().pitch.groundLayer);
            ground.transform().SetPosition({tuning().pitch.centreX, tuning().pitch.groundTopY - 1.0f});
            ground.AddComponent<engine::BoxCollider2D>(engine::Vec2{40.0f, 2.0f});
        }
        else
        {
            ball.ballScript->_rb->SetIsKinematic(true);
            ball.touch->SetEnabled(false);
        }

        audio = game::BuildLevelAudio(scene, tuning()).script;

        engine::GameObject& rain = scene.CreateGameObject("RainSound");
        rain.SetActive(false);
        weather = &rain.AddComponent<engine::AudioSource>(std::string("crowd_1"));

        engine::GameObject& canvas = scene.CreateGameObject("PauseCanvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::RectTransform>().Stretch();
        menu = &scene.CreateGameObject("PauseMenu");
        menu->transform().SetParent(&canvas.transform(), false);
        menu->AddComponent<engine::ui::RectTransform>().Stretch();
        soundButton = &game::BuildSoundButton(scene, *menu, *audio);

        game::LevelObjects level;
        level.hub = hub;
        level.prefs = &prefs;
        level.hud.clock = clock;
        level.player.movement = flags;
        level.ball = ball;
        level.audio.script = audio;
        game::WireLevel(level);
    }
};

} // namespace audio_test
