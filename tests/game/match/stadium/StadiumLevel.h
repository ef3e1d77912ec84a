#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/level/LevelBuilder.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/setup/Buffer.h"
#include "game/match/stadium/RainManager.h"
#include "game/match/stadium/SkyScript.h"
#include "game/match/stadium/StadiumBuilder.h"
#include "game/match/stadium/StadiumChooseScript.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace stadium_test
{

/// The real level (BuildLevel), its match-setup carrier as the menu leaves it so that it keeps the
/// stored stadium, stands and graphics setting, which are written before the level opens; time runs
/// and the human's controller is off. A test that hands the stadium a dry ground of its own
/// (`beforeStadium`) gets the stadium part alone instead: its progress store, hub, a dry ground
/// box on the ground layer and the stadium at a few pixels per metre, as BuildStadium's options
/// allow and the level never does.
class StadiumLevel : public ::testing::Test
{
protected:
    static constexpr int k_level = game::AllPrefsScript::k_levelBuildIndex;
    static constexpr double k_frame = 1.0 / 60.0;
    static constexpr const char* k_version = "1.0";
    static constexpr float k_pixelsPerMetre = 2.0f;

    StadiumLevel() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        prefs().SetString(game::PrefKeys::k_version, k_version);
        world().scenes().Register(k_level, "Level", [this](engine::Scene& scene) { Build(scene); });
    }

    /// Opens the level with `stadium`, `tribunes` and, when given, the graphics setting stored.
    void Open(int stadium, int tribunes, std::optional<int> graph = 1)
    {
        prefs().SetInt(game::PrefKeys::k_stadium, stadium);
        prefs().SetInt(game::PrefKeys::k_tribunes, tribunes);
        if (graph)
        {
            prefs().SetInt(game::PrefKeys::k_graph, *graph);
        }
        else
        {
            prefs().DeleteKey(game::PrefKeys::k_graph);
        }
        world().scenes().LoadScene(k_level);
        world().ApplyPendingLoad();
        // Time runs as after the start panel's play button.
        world().time().SetTimeScale(1.0f);
        hub = world().FindObjectOfType<game::Scripts>(true);
    }

    void Frames(int count) { m_app.Frames(count, k_frame); }

    engine::World& world() { return m_app.world(); }
    engine::PreferenceStore& prefs() { return m_app.app().prefs(); }
    const game::StadiumScene& layout() const { return m_content.stadiums.scene; }
    const game::PitchTuning& pitch() const { return m_content.match.pitch; }

    /// Indices of the stadium objects that are shown.
    std::vector<int> ShownStadiums() const
    {
        std::vector<int> shown;
        for (std::size_t i = 0; i < built.stadiums.size(); ++i)
        {
            if (built.stadiums[i]->ActiveSelf())
            {
                shown.push_back(static_cast<int>(i));
            }
        }
        return shown;
    }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
    game::Scripts* hub = nullptr;
    game::StadiumObjects built;
    engine::GameObject* ground = nullptr;
    engine::BoxCollider2D* groundBox = nullptr;
    /// Called while the stadium part alone is built, after the ground and before the stadium (extra
    /// objects); unset, the real level is opened.
    std::function<void(engine::Scene&)> beforeStadium;
    /// Handed to the stadium as the dry ground instead of the box ground when set (by beforeStadium).
    engine::GameObject* otherDryGround = nullptr;

private:
    void Build(engine::Scene& scene)
    {
        if (!beforeStadium)
        {
            BuildRealLevel(scene);
            return;
        }
        game::AllPrefsScript::Setup setup;
        setup.defaults = game::ProgressDefaults::FromContent(m_content);
        setup.version = k_version;
        game::LevelObjects level;
        level.prefs =
            &scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(setup));
        level.hub = &scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();

        const game::PitchTuning& p = pitch();
        ground = &scene.CreateGameObject("Ground");
        ground->SetLayer(p.groundLayer);
        ground->transform().SetPosition({p.centreX, p.groundTopY - 1.0f});
        groundBox =
            &ground->AddComponent<engine::BoxCollider2D>(engine::Vec2{p.rightEdgeX - p.leftEdgeX, 2.0f});
        if (beforeStadium)
        {
            beforeStadium(scene);
        }
        game::StadiumBuildOptions options;
        engine::GameObject* dry = otherDryGround ? otherDryGround : ground;
        options.dryGround = {dry, dry};
        options.pixelsPerUnit = k_pixelsPerMetre;
        built = game::BuildStadium(scene, m_content.stadiums, p, options);
        level.pitch.stadium = built;
        game::WireLevel(level);
    }

    /// The real level, its match-setup carrier as the menu leaves it so that it keeps the stored
    /// stadium and stands.
    void BuildRealLevel(engine::Scene& scene)
    {
        scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
        const game::LevelObjects level = game::BuildLevel(scene);
        // The human's controller off: at the kick-off it would stop the time the stadium runs on.
        level.player.movement->SetEnabled(false);
        built = level.pitch.stadium;
        groundBox = level.pitch.ground;
        ground = &groundBox->gameObject();
    }
};

} // namespace stadium_test
