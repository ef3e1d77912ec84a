/*
 * Drives the pause menu, the settings and their controls page with injected keys and checks two
 * things throughout: which page is open and whether the match is still paused. Pages close one at
 * a time, from controls to settings to pause menu to match, and just the last step lets time run
 * again. The later tests check that the hint line follows both the key bindings and the device
 * used last.
 */
#include "LevelScene.h"
#include "engine/input/InputBindings.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/match/levelcontrol/KeyHints.h"
#include "game/progression/GameManager.h"
#include "game/progression/menu/ControlsScreen.h"
#include "game/progression/menu/SettingsScreen.h"

#include <algorithm>

// The settings from the match's pause menu, walked by keyboard, and the key hints of the match.
namespace
{

using engine::Key;
using level_test::LevelScene;

class PauseSettings : public LevelScene
{
protected:
    void SetUp() override
    {
        OpenAndKickOff();
        BenchOpponents();
        // The ball lies at rest near the left goal and the opponents are benched, so neither gets
        // in the way of the jump measured at the end of the first test.
        PlaceBall({tuning().pitch.leftGoalLineX + 10.0f, GroundTop() + BallRadius()});
        Seconds(0.5);
    }
    // Gives an empty name when no focus is shown or nothing holds it, so callers can compare it
    // without a null check.
    std::string Focused()
    {
        auto& focus = app().canvases().Focus();
        return focus.Visible() && focus.Focused() ? focus.Focused()->gameObject().Name() : "";
    }
    /// Down until the focus is on `name` (at most `limit` presses).
    bool FocusDownTo(const std::string& name, int limit = 8)
    {
        // The focus is checked before each press: if it is already on the row no key is sent, and
        // a row that does not exist ends the loop after `limit` presses.
        for (int i = 0; i < limit && Focused() != name; ++i)
        {
            Tap(Key::Down);
        }
        return Focused() == name;
    }
    game::SettingsScreen& settings() { return *world().FindObjectOfType<game::SettingsScreen>(true); }
    // Both the game's own flag and the stopped time have to agree; a menu that shows while the
    // match runs on does not count as paused.
    bool Paused() { return hub->gM->pauseInLevel && world().time().TimeScale() == 0.0f; }
    float HeadBottom() { return head().Position().y - HeadRadius(); }
    std::string Hint()
    {
        // A missing hint object gives its own text, so the check for an empty hint after a touch
        // cannot pass just because there is no hint object.
        auto* hints = world().FindObjectOfType<game::KeyHints>(true);
        return hints && hints->text ? hints->text->GetText() : "<no hints>";
    }
};

TEST_F(PauseSettings, ThePauseMenuOpensTheSettingsAndEscapeLeadsBackIntoThePausedMatch)
{
    Tap(Key::Escape);
    Seconds(0.6); // the pause menu grows in
    ASSERT_TRUE(Paused());
    ASSERT_NE(FindAny("PauseSettings"), nullptr);
    ASSERT_TRUE(FocusDownTo("PauseSettings"));
    Tap(Key::Return);
    ASSERT_TRUE(settings().IsOpen());
    EXPECT_TRUE(Paused()) << "Return pressed the button; it did not resume the match";

    // Return on a row switches it and still does not resume.
    ASSERT_TRUE(FocusDownTo("MuteUnfocused"));
    // Copied before the press, so the check is for a switch and holds whichever way the setting
    // stood.
    const bool mute = app().settings().muteWhenUnfocused;
    Tap(Key::Return);
    EXPECT_EQ(app().settings().muteWhenUnfocused, !mute);
    EXPECT_TRUE(Paused());

    // The controls page: Jump's first key becomes J.
    ASSERT_TRUE(FocusDownTo("Controls"));
    Tap(Key::Return);
    ASSERT_TRUE(settings().ControlsOpen());
    Frames(1);
    ASSERT_TRUE(FocusDownTo("KeysJump"));
    Tap(Key::Return);
    Tap(Key::J);
    EXPECT_EQ(app().bindings().Of("Jump", engine::BindingDevice::Keyboard).front(),
              engine::InputBinding::Of(Key::J));

    // Escape: the settings page, then the pause menu, still paused; then the match again.
    Tap(Key::Escape);
    EXPECT_TRUE(settings().IsOpen());
    EXPECT_FALSE(settings().ControlsOpen());
    Tap(Key::Escape);
    EXPECT_FALSE(settings().IsOpen());
    EXPECT_TRUE(Paused()) << "closing the settings leaves the match paused";
    Tap(Key::Escape);
    EXPECT_FALSE(hub->gM->pauseInLevel);
    Seconds(0.5);

    // The new key plays: J jumps.
    ASSERT_TRUE(RunUntil([this] { return hub->grTr->isPlayerGrounded; }, 2.0));
    // The new binding is tested by playing, not just by reading the table: standing, the head's
    // bottom is about at ground level, and within 60 frames it has to rise more than 0.5 m.
    Press(Key::J);
    Frames(3);
    Release(Key::J);
    float peak = 0.0f;
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        peak = std::max(peak, HeadBottom() - GroundTop());
    }
    EXPECT_GT(peak, 0.5f);
}

TEST_F(PauseSettings, ThePauseButtonAndTheStartKeyLeaveTheOpenSettingsAlone)
{
    Tap(Key::Escape);
    Seconds(0.6);
    settings().Open();
    hub->gM->BackInLevel(); // the pause button's click: the settings step back first
    EXPECT_FALSE(settings().IsOpen());
    EXPECT_TRUE(Paused());
    settings().Open();
    // Space starts the match and ends the break elsewhere; with the settings open it may neither
    // close them nor resume.
    Tap(Key::Space);
    EXPECT_TRUE(settings().IsOpen());
    EXPECT_TRUE(Paused());
}

TEST_F(PauseSettings, ThePhoneOptionsStayUnderTheirHeadingAndKeysNameThemselvesBesideTheHud)
{
    engine::GameObject* heading = FindAny("TouchControlsTitle");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetComponent<engine::ui::Text>()->GetText(), "TOUCH CONTROLS");
    for (const char* option : {"Layout1", "Tilt", "SizeM", "Opacity"})
    {
        EXPECT_NE(FindAny(option), nullptr) << option;
    }

    Tap(Key::A);
    EXPECT_EQ(Hint(), "A / D MOVE     W JUMP     K KICK     ESCAPE PAUSE");
    // Slot 0 is the key that the hint names. The changed table is applied before the frame that
    // redraws the hint.
    app().bindings().Assign("Jump", 0, engine::InputBinding::Of(Key::J));
    app().ApplyBindings();
    Frames(1);
    EXPECT_EQ(Hint(), "A / D MOVE     J JUMP     K KICK     ESCAPE PAUSE");

    // Press and release get a frame each, and afterwards the hint names the controller's buttons
    // with no binding changed.
    input().InjectControllerButton(engine::ControllerButton::X, true);
    Frames(1);
    input().InjectControllerButton(engine::ControllerButton::X, false);
    Frames(1);
    EXPECT_EQ(Hint(), "DPAD LEFT / DPAD RIGHT MOVE     A JUMP     X KICK     B PAUSE");

    input().InjectPointer(k_finger, engine::PointerPhase::Down, {640.0f, 300.0f});
    input().InjectPointer(k_finger, engine::PointerPhase::Up, {640.0f, 300.0f});
    Frames(1);
    EXPECT_EQ(Hint(), "") << "a touch shows the touch buttons instead";
}

} // namespace
