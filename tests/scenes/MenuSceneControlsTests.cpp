#include "engine/app/DesktopSettings.h"
#include "engine/input/InputBindings.h"
#include "engine/render/Renderer.h"
#include "game/progression/menu/ControlsScreen.h"
#include "game/progression/menu/SettingsScreen.h"
#include "scenes/MenuScene.h"

#include <filesystem>

// The settings' controls page on the real menu, walked by keyboard as a player would.
namespace
{
using engine::ControllerButton;
using engine::InputBinding;
using engine::InputBindings;
using engine::Key;
using menu_test::MenuScene;

class MenuControls : public MenuScene
{
protected:
    std::string Cell(const std::string& button) { return TextOf(*Under(Object(button), "Value")); }
    InputBindings& bindings() { return app().bindings(); }
    game::ControlsScreen& controls() { return Behaviour<game::ControlsScreen>(); }
    std::string Status() { return TextOf(Object("ControlsStatus")); }
    bool SettingsPageShown()
    {
        engine::GameObject* page = Under(Object("SettingsPanel"), "Panel");
        return page && page->ActiveInHierarchy();
    }
    /// The settings panel open, the focus on its CONTROLS row pressed: the controls page.
    void OpenControlsByKeyboard()
    {
        Open();
        Seconds(0.5); // the main menu slides in
        Click("SettingsButton");
        ASSERT_TRUE(Shown("SettingsPanel"));
        Tap(Key::Down); // shows the focus on the first row
        for (int i = 0; i < 5; ++i)
        {
            Tap(Key::Down);
        }
        ASSERT_EQ(Focused(), "Controls");
        Tap(Key::Return);
        ASSERT_TRUE(Shown("ControlsPage"));
        ASSERT_FALSE(SettingsPageShown()) << "the controls page takes the settings page's place";
        Frames(1);
    }
    void Pad(ControllerButton button)
    {
        input().InjectControllerButton(button, true);
        Frames(1);
        input().InjectControllerButton(button, false);
        Frames(1);
    }
};

TEST_F(MenuControls, EveryActionIsListedWithItsKeysAndItsControllerButtons)
{
    OpenControlsByKeyboard();
    const struct
    {
        const char* action;
        const char* keys;
        const char* pad;
    } rows[] = {
        {"Left", "A / LEFT", "DPAD LEFT / STICK LEFT"},
        {"Right", "D / RIGHT", "DPAD RIGHT / STICK RIGHT"},
        {"Jump", "W / UP", "A"},
        {"Kick", "K / S", "X"},
        {"OverHead", "L", "Y"},
        {"Start", "SPACE / RETURN / KEYPAD ENTER", "START"},
        {"Back", "ESCAPE", "B / BACK"},
    };
    ASSERT_EQ(bindings().Actions().size(), std::size(rows));
    for (const auto& row : rows)
    {
        EXPECT_EQ(Cell(std::string("Keys") + row.action), row.keys) << row.action;
        EXPECT_EQ(Cell(std::string("Pad") + row.action), row.pad) << row.action;
    }
    EXPECT_EQ(TextOf(Object("ActionOverHead")), "OVERHEAD KICK");
}

TEST_F(MenuControls, ANewKeyIsTakenAloneAConflictIsSwappedAndResetBringsTheDefaultsBack)
{
    OpenControlsByKeyboard();
    ASSERT_EQ(Focused(), "KeysLeft") << "the focus moves onto the page";
    Tap(Key::Down);
    Tap(Key::Down);
    ASSERT_EQ(Focused(), "KeysJump");
    Tap(Key::Return);
    EXPECT_TRUE(controls().Capturing());
    EXPECT_EQ(Cell("KeysJump"), "?");
    EXPECT_EQ(Status(), "PRESS A KEY FOR JUMP (ESCAPE: CANCEL)");

    // J becomes Jump's first key at once, in the match's input too; the press itself does nothing else.
    input().InjectKey(Key::J, true);
    Frames(1);
    EXPECT_FALSE(input().GetKey(Key::J)) << "the waiting page takes the press alone";
    input().InjectKey(Key::J, false);
    Frames(1);
    EXPECT_FALSE(controls().Capturing());
    EXPECT_EQ(Cell("KeysJump"), "J / UP");
    EXPECT_EQ(bindings().Of("Jump", engine::BindingDevice::Keyboard),
              (std::vector{InputBinding::Of(Key::J), InputBinding::Of(Key::Up)}));
    ASSERT_NE(input().Bindings("Jump"), nullptr);
    EXPECT_EQ(*input().Bindings("Jump"), bindings().Of("Jump"));
    input().InjectKey(Key::J, true);
    Frames(1);
    EXPECT_TRUE(input().GetButton("Jump"));
    input().InjectKey(Key::J, false);
    Frames(1);

    // Kick's K for Jump: Kick gets J in its place, and its cell is marked.
    Tap(Key::Return);
    Tap(Key::K);
    EXPECT_EQ(Cell("KeysJump"), "K / UP");
    EXPECT_EQ(Cell("KeysKick"), "J / S");
    EXPECT_EQ(Status(), "K WAS ON KICK: KICK NOW HAS J");
    auto* kickCell = Under(Object("KeysKick"), "Value")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(kickCell->GetColor(), game::ControlsScreen::k_marked);
    EXPECT_TRUE(bindings().Conflicts().empty());

    // A controller button, for the pad cell beside it.
    Tap(Key::Right);
    ASSERT_EQ(Focused(), "PadJump");
    Tap(Key::Return);
    EXPECT_EQ(Status(), "PRESS A CONTROLLER BUTTON FOR JUMP (ESCAPE: CANCEL)");
    Tap(Key::Q); // a key while a button is awaited: still waiting
    EXPECT_TRUE(controls().Capturing());
    Pad(ControllerButton::RightShoulder);
    EXPECT_EQ(Cell("PadJump"), "RIGHT SHOULDER");

    // Escape gives the wait up and does nothing else; F11 stays the game's.
    Tap(Key::Left);
    Tap(Key::Return);
    Tap(Key::F11);
    EXPECT_TRUE(controls().Capturing());
    EXPECT_EQ(Status(), "F11 STAYS THE GAME'S OWN");
    Tap(Key::Escape);
    EXPECT_FALSE(controls().Capturing());
    EXPECT_TRUE(Shown("ControlsPage")) << "the Escape that ends the wait is the page's alone";
    EXPECT_EQ(Cell("KeysJump"), "K / UP");

    Click("ControlsReset");
    EXPECT_EQ(bindings(), InputBindings::Defaults());
    EXPECT_EQ(*input().Bindings("Kick"), InputBindings::Defaults().Of("Kick"));
    EXPECT_EQ(Cell("KeysKick"), "K / S");
    EXPECT_EQ(Status(), "DEFAULT CONTROLS BACK");
    // Headless and test runs keep nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(app().paths().config / InputBindings::k_fileName));
}

TEST_F(MenuControls, EscapeWalksBackPageByPageAndTheMouseAndControllerDoToo)
{
    OpenControlsByKeyboard();
    Tap(Key::Escape);
    EXPECT_FALSE(Shown("ControlsPage"));
    EXPECT_TRUE(SettingsPageShown());
    EXPECT_EQ(Focused(), "Controls") << "the focus comes back to the row that opened the page";
    Tap(Key::Escape);
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(app().QuitRequested());

    // By mouse: in through CONTROLS, out through BACK and CLOSE.
    Click("SettingsButton");
    Click("Controls");
    ASSERT_TRUE(Shown("ControlsPage"));
    Click("ControlsBack");
    EXPECT_TRUE(SettingsPageShown());
    Click("SettingsClose");
    EXPECT_FALSE(Shown("SettingsPanel"));

    // By controller: B walks back the same way.
    Click("SettingsButton");
    Click("Controls");
    Pad(ControllerButton::B);
    EXPECT_TRUE(SettingsPageShown());
    Pad(ControllerButton::B);
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_FALSE(app().QuitRequested());
}

TEST_F(MenuControls, FullscreenSwitchedElsewhereShowsInTheOpenPanel)
{
    Open();
    Seconds(0.5);
    Click("SettingsButton");
    const bool before = app().settings().window.fullscreen;
    EXPECT_EQ(Cell("Fullscreen"), before ? "ON" : "OFF");
    app().renderer().SetFullscreen(!before); // what F11 does
    Frames(1);
    EXPECT_EQ(Cell("Fullscreen"), before ? "OFF" : "ON");
    EXPECT_EQ(app().settings().window.fullscreen, !before);
}

TEST_F(MenuControls, ThePageSpeaksTheMenusLanguage)
{
    Open();
    store().SetInt(game::PrefKeys::k_language, 11);
    Open();
    // A second visit may open an awards page over the menu; the panel's own calls open the page.
    Behaviour<game::SettingsScreen>().Open();
    Behaviour<game::SettingsScreen>().OpenControls();
    EXPECT_EQ(TextOf(*Under(Object("ControlsPage"), "Title")), "УПРАВЛЕНИЕ");
    EXPECT_EQ(TextOf(Object("ActionJump")), "ПРЫЖОК");
    EXPECT_EQ(TextOf(Object("ControlsReset")), "ПО УМОЛЧАНИЮ");
    ASSERT_TRUE(Shown("ControlsPage"));
    controls().Capture(2, engine::BindingDevice::Keyboard);
    EXPECT_EQ(Status(), "НАЖМИТЕ КЛАВИШУ: ПРЫЖОК (ESC: ОТМЕНА)");
}

} // namespace
