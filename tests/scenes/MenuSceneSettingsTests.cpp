/*
 * Follows the settings panel from its rows to the values they change: the desktop settings, the
 * audio group gains and the window switches. The keyboard test works through the visible rows,
 * while the volume tests call the screen's step and cycle methods directly to reach limits that
 * would take many key presses. The remaining tests check the panel's language and that the
 * language list still opens separately.
 */
#include "engine/app/DesktopSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "game/progression/menu/SettingsScreen.h"
#include "scenes/MenuScene.h"

#include <filesystem>

namespace
{
using engine::AudioGroup;
using engine::Key;
using game::PrefKeys;
using menu_test::MenuScene;

class MenuSettings : public MenuScene
{
protected:
    engine::DesktopSettings& settings() { return app().settings(); }
    game::SettingsScreen& screen() { return Behaviour<game::SettingsScreen>(); }
    // Every row has a child with the same name, "Value", so the lookup has to start from the row
    // and not from the scene.
    std::string Value(const std::string& row) { return TextOf(*Under(Object(row), "Value")); }
};

TEST_F(MenuSettings, KeyboardChangesTheSlidersAndSwitchesAndEscapeLeavesOnlyThePanel)
{
    Open();
    Seconds(0.5); // the main menu slides in
    Click("SettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    EXPECT_EQ(Value("MusicVolume"), "< 100% >");

    Tap(Key::Down); // the first key shows the focus on the panel's first row
    ASSERT_EQ(Focused(), "MusicVolume");
    // Three steps of a tenth take the music from 1.0 to 0.7.
    Tap(Key::Left);
    Tap(Key::Left);
    Tap(Key::Left);
    EXPECT_EQ(Focused(), "MusicVolume") << "left and right step a slider, they do not move the focus";
    EXPECT_FLOAT_EQ(settings().musicVolume, 0.7f);
    // The gain is read with no frame stepped by the test after the last tap, so the slider has to
    // reach the mixer at once and not only change the stored setting.
    EXPECT_FLOAT_EQ(app().audio().GroupGain(AudioGroup::Music), 0.7f);
    EXPECT_EQ(Value("MusicVolume"), "< 70% >");
    Tap(Key::Right);
    EXPECT_FLOAT_EQ(settings().musicVolume, 0.8f);

    Tap(Key::Down);
    ASSERT_EQ(Focused(), "EffectsVolume");
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(settings().effectsVolume, 0.9f);
    EXPECT_FLOAT_EQ(app().audio().GroupGain(AudioGroup::Effects), 0.9f);
    // The music still has its 0.8, so the effects row did not touch the other group.
    EXPECT_FLOAT_EQ(settings().musicVolume, 0.8f);

    // The starting vsync value is not assumed; the test only expects it to flip, whereas the other
    // two switches have to end up on.
    const bool vsync = settings().window.vsync;
    // The names follow the panel's order from top to bottom, as one Down has to reach the next row
    // each time.
    for (const char* row : {"Fullscreen", "Vsync", "MuteUnfocused"})
    {
        Tap(Key::Down);
        ASSERT_EQ(Focused(), row);
        Tap(Key::Return);
    }
    EXPECT_TRUE(settings().window.fullscreen);
    EXPECT_EQ(settings().window.vsync, !vsync);
    EXPECT_TRUE(settings().muteWhenUnfocused);
    EXPECT_EQ(Value("Fullscreen"), "ON");
    EXPECT_EQ(Value("MuteUnfocused"), "ON");

    Tap(Key::Escape);
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(app().QuitRequested()) << "Escape closes the panel before it acts on the menu";
    // Headless and test runs keep nothing on disk.
    EXPECT_FALSE(std::filesystem::exists(app().paths().config / engine::DesktopSettings::k_fileName));
}

TEST_F(MenuSettings, TheMusicSliderReachesTheMenuMusicAndNotTheClicks)
{
    Open();
    auto* music = Object("MainTheme").GetComponent<engine::AudioSource>();
    auto* clicks = Object("Buttons").GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(clicks, nullptr);
    EXPECT_EQ(music->Group(), AudioGroup::Music);
    EXPECT_EQ(clicks->Group(), AudioGroup::Effects);
    ASSERT_TRUE(music->IsPlaying());
    // Taken at full group volume as the base for comparison, so the source's own volume does not
    // matter: five steps down give a gain of 0.5 and half this output.
    const float full = app().audio().OutputVolume(*music);
    screen().StepMusic(-5);
    EXPECT_FLOAT_EQ(app().audio().OutputVolume(*music), full * 0.5f);
}

TEST_F(MenuSettings, VolumesStayOnTheTenthsWithinSilentAndFull)
{
    Open();
    const struct
    {
        float start;
        int steps;
        float expected;
    } cases[] = {
        {1.0f, 1, 1.0f}, {1.0f, -10, 0.0f}, {0.0f, -1, 0.0f}, {0.33f, 1, 0.4f}, {0.5f, -20, 0.0f},
    };
    // Steps clamp at both ends and land on whole tenths: 0.33 with one step up becomes 0.4 and not
    // 0.43, and 0.5 with twenty steps down stops at 0.
    for (const auto& c : cases)
    {
        settings().effectsVolume = c.start;
        screen().StepEffects(c.steps);
        EXPECT_FLOAT_EQ(settings().effectsVolume, c.expected) << c.start << " " << c.steps;
    }
    // A click walks up a tenth and from full back to silent.
    settings().musicVolume = 0.9f;
    screen().CycleMusic();
    EXPECT_FLOAT_EQ(settings().musicVolume, 1.0f);
    // CycleMusic wraps from full to silent, unlike the steps above, which stop at full.
    screen().CycleMusic();
    EXPECT_FLOAT_EQ(settings().musicVolume, 0.0f);
}

TEST_F(MenuSettings, TheScreenSpeaksTheMenusLanguage)
{
    Open();
    store().SetInt(PrefKeys::k_language, 11);
    // The language was written after the first visit, so the menu has to be built again to show
    // it.
    Open();
    EXPECT_EQ(TextOf(Object("SettingsButton")), "НАСТРОЙКИ");
    Click("SettingsButton");
    EXPECT_EQ(Value("Fullscreen"), "ВЫКЛ");
    EXPECT_EQ(TextOf(*Under(Object("Vsync"), "Caption")), "ВЕРТ. СИНХР.");
}

TEST_F(MenuSettings, TheLanguageChooserStaysReachable)
{
    Open();
    Click("LanguageButton");
    EXPECT_TRUE(Shown("LanguagePanel"));
    // The two panels have separate buttons, and opening the list must not bring up the settings as
    // well.
    EXPECT_FALSE(Shown("SettingsPanel"));
}

} // namespace
