#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/ball/BallBuilder.h"
#include "game/match/ball/BallScript.h"
#include "game/match/camera/CameraBuilder.h"
#include "game/match/camera/CameraLinks.h"
#include "game/match/camera/CameraSize.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace camera_test
{

/// The real links, with the level controller's tilt option (when set) under the test's control, and
/// counting the rain re-applications.
class TestLinks : public game::CameraLinks
{
public:
    bool TiltOn() const override { return tilt ? *tilt : CameraLinks::TiltOn(); }
    void ReapplyRain() override
    {
        ++rainCalls;
        CameraLinks::ReapplyRain();
    }

    std::optional<bool> tilt;
    int rainCalls = 0;
};

/// The real level (BuildLevel) on a screen of the test's aspect, its match-setup carrier as the
/// menu leaves it and time running; the human's controller off (its flags are the test's to set)
/// with its head and the ball held kinematic, so that the test places them. The camera reads the
/// level through TestLinks. A part a test replaces while the level is built is linked again with
/// WireLevel.
class CameraFixture : public ::testing::Test
{
protected:
    static constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
    static constexpr double k_frame = 1.0 / 60.0;
    static constexpr const char* k_version = "1.0";

    CameraFixture() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        m_app.app().prefs().SetString(game::PrefKeys::k_version, k_version);
    }

    /// Opens the level with the stored zoom and graphics settings on a screen of `aspect`; `extra`
    /// runs last while the scene is built.
    void Open(int storedZoom = 1, float aspect = 2.0f, int storedGraphics = 1,
              std::function<void(engine::Scene&, game::LevelObjects&)> extra = {})
    {
        m_app.app().prefs().SetInt(game::PrefKeys::k_camera, storedZoom);
        m_app.app().prefs().SetInt(game::PrefKeys::k_graph, storedGraphics);
        world().scenes().Register(
            k_level, "Level", [this, aspect, extra](engine::Scene& scene) { Build(scene, aspect, extra); });
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        // Time runs as after the start panel's play button.
        world().time().SetTimeScale(1.0f);
    }

    void Frames(int count) { m_app.Frames(count, k_frame); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / k_frame + 0.5)); }

    /// Head and ball where the test wants them, at rest unless `playerVelocity` is given.
    void Place(engine::Vec2 playerAt, engine::Vec2 ballAt, engine::Vec2 playerVelocity = {})
    {
        player->SetPosition(playerAt);
        player->SetVelocity(playerVelocity);
        ballBody->SetPosition(ballAt);
        ballBody->SetVelocity({});
    }

    /// Past the camera's first seconds after the level opened, so that it follows.
    void PastOpening() { Seconds(tuning().playerMovement.restartDelay1 + 0.1); }

    engine::Vec2 CameraPosition() const { return camera->transform().LocalPosition(); }

    engine::World& world() { return m_app.world(); }
    engine::PreferenceStore& prefs() { return m_app.app().prefs(); }
    const game::MatchTuning& tuning() const { return m_content.match; }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    TestLinks links;
    game::Scripts* hub = nullptr;
    game::AllPrefsScript* progress = nullptr;
    game::PlayerMovement* flags = nullptr;
    engine::Rigidbody2D* player = nullptr;
    engine::Rigidbody2D* ballBody = nullptr;
    game::BallObjects ball;
    game::CameraSize* camera = nullptr;
    engine::Camera* view = nullptr;
    game::CameraButtons buttons;

private:
    void Build(engine::Scene& scene, float aspect,
               const std::function<void(engine::Scene&, game::LevelObjects&)>& extra)
    {
        // The carrier as the menu leaves it, so the level takes it as it is.
        scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
        game::LevelBuildOptions options;
        options.aspect = aspect;
        game::LevelObjects level = game::BuildLevel(scene, options);
        hub = level.hub;
        progress = level.prefs;
        links.SetHub(hub);

        // The human's controller off (its flags are the test's to set), its head held kinematic
        // so that the test places it; the ball too.
        flags = level.player.movement;
        flags->SetEnabled(false);
        player = level.player.body;
        player->SetIsKinematic(true);
        ball = level.ball;
        ballBody = ball.ballScript->_rb;
        ballBody->SetIsKinematic(true);
        // The opposite of what the graphics set-up leaves, so that its work shows.
        ball.trail->SetEnabled(true);
        ball.fireTrail->SetActive(false);

        camera = level.camera.cameraSize;
        view = level.camera.camera;
        camera->links = &links;
        buttons = level.cameraButtons;
        if (extra)
        {
            // A part the test replaces: linked again as the builder links it.
            extra(scene, level);
            game::WireLevel(level);
        }
    }
};

} // namespace camera_test
