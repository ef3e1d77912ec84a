#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/CareerManager.h"
#include "game/progression/menu/EverydayReward.h"
#include "game/progression/menu/Objects_Menu.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace menu_test
{

/// The real "Menu" scene in an application in test mode. Open() loads it as the game does after
/// the start-up; OpenAgain() as a return from a match. Frames are 1/120 s.
class MenuScene : public ::testing::Test
{
protected:
    static constexpr double k_frame = 1.0 / 120.0;
    static constexpr engine::PointerId k_finger = 1;

    MenuScene() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        world().SetService<game::ContentDatabase>(&m_content);
        scenes::RegisterGameScenes(m_app.app());
    }

    /// Loads the menu and runs its first frames (creation, first frame, the first store).
    void Open()
    {
        world().scenes().LoadScene(scenes::k_menuName);
        world().ApplyPendingLoad();
        Frames(2);
    }
    /// A later visit: the values a match would have left are written first by `beforeVisit`.
    void OpenAgain(const std::function<void()>& beforeVisit = {})
    {
        if (beforeVisit)
        {
            beforeVisit();
        }
        Open();
    }

    void Frames(int count) { m_app.Frames(count, k_frame); }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / k_frame + 0.5)); }

    engine::World& world() { return m_app.world(); }
    engine::Application& app() { return m_app.app(); }
    engine::PreferenceStore& store() { return app().prefs(); }
    engine::Input& input() { return app().input(); }

    template <class T> T& Behaviour()
    {
        T* found = world().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    game::AllPrefsScript& prefs() { return Behaviour<game::AllPrefsScript>(); }
    game::GameManager& flow() { return Behaviour<game::GameManager>(); }
    game::Objects_Menu& objects() { return Behaviour<game::Objects_Menu>(); }
    game::AllAwardsScript& awards() { return Behaviour<game::AllAwardsScript>(); }
    game::CareerManager& career() { return Behaviour<game::CareerManager>(); }
    game::EverydayReward& reward() { return Behaviour<game::EverydayReward>(); }

    /// An object of the menu by name, active or not.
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
    engine::GameObject& Object(const std::string& name)
    {
        engine::GameObject* object = FindAny(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    /// The first object named `name` under `parent` (any depth).
    engine::GameObject* Under(engine::GameObject& parent, const std::string& name)
    {
        for (engine::Transform* child : parent.transform().Children())
        {
            if (child->gameObject().Name() == name)
            {
                return &child->gameObject();
            }
            if (engine::GameObject* deeper = Under(child->gameObject(), name))
            {
                return deeper;
            }
        }
        return nullptr;
    }
    std::string TextOf(engine::GameObject& object)
    {
        auto* text = object.GetComponentInChildren<engine::ui::Text>(true);
        return text ? text->GetText() : "";
    }
    bool Shown(const std::string& name)
    {
        engine::GameObject* object = FindAny(name);
        return object && object->ActiveInHierarchy();
    }
    /// Taps the middle of the button on `name` with a finger, within a frame as a player would
    /// (so whatever covers it takes the tap instead).
    void Click(const std::string& name)
    {
        engine::GameObject& object = Object(name);
        ASSERT_NE(object.GetComponent<engine::ui::Button>(), nullptr) << name;
        const engine::RectF r = engine::ui::RectTransform::LayoutOf(object).CanvasRect();
        const float scale = app().canvases().Scale();
        const engine::Vec2 centre{(r.x + r.w * 0.5f) * scale, (r.y + r.h * 0.5f) * scale};
        input().InjectPointer(k_finger, engine::PointerPhase::Down, centre);
        input().InjectPointer(k_finger, engine::PointerPhase::Up, centre);
        Frames(1);
    }
    void Tap(engine::Key key)
    {
        input().InjectKey(key, true);
        Frames(1);
        input().InjectKey(key, false);
        Frames(1);
    }
    std::string Focused()
    {
        auto& focus = app().canvases().Focus();
        return focus.Visible() && focus.Focused() ? focus.Focused()->gameObject().Name() : "";
    }

    game::ContentDatabase m_content; // outlives the application, which holds it as a service
    testing_support::TestApp m_app;
};

} // namespace menu_test
