#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/FakeMenu.h"
#include "game/progression/ProgressDefaults.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/shop/Upgrades.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>

namespace menu_test
{

/// A menu scene holding the progress store, the roster and the shop, over the shipped content.
class MenuShopTest : public ::testing::Test
{
protected:
    MenuShopTest() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        world().scenes().Register(game::AllPrefsScript::k_menuBuildIndex, "Menu",
                                  [this](engine::Scene& scene) { Build(scene); });
    }

    /// Opens the menu as the game does: the progress store's creation, then the roster's.
    void Open()
    {
        world().scenes().LoadScene("Menu");
        world().ApplyPendingLoad();
    }
    /// Stores what the progress store holds (its frame step), runs `edit` on the stored values and
    /// opens the menu again.
    void Reopen(const std::function<void()>& edit = {})
    {
        m_app.Frames(1);
        if (edit)
        {
            edit();
        }
        Open();
    }
    void Frames(int count) { m_app.Frames(count); }

    engine::World& world() { return m_app.world(); }
    engine::PreferenceStore& store() { return m_app.app().prefs(); }
    const game::ContentDatabase& content() const { return m_content; }

    FakeMenu menu;
    game::AllPrefsScript* prefs = nullptr;
    game::ProfileManager* roster = nullptr;
    game::Upgrades* shop = nullptr;

private:
    void Build(engine::Scene& scene)
    {
        game::AllPrefsScript::Setup prefsSetup;
        prefsSetup.defaults = game::ProgressDefaults::FromContent(m_content);
        prefsSetup.version = "1.0-test";
        prefs = &scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(prefsSetup));
        roster = &scene.CreateGameObject("ProfileManager")
                      .AddComponent<game::ProfileManager>(
                          game::ProfileManager::Setup{&m_content, prefs, &menu, &menu});
        shop = &scene.CreateGameObject("Upgrades")
                    .AddComponent<game::Upgrades>(
                        game::Upgrades::Setup{&m_content.upgrades, prefs, &store(), &menu});
    }

    game::ContentDatabase m_content;
    testing_support::TestApp m_app;
};

} // namespace menu_test
