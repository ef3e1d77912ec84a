/*
 * Saves desktop settings to a text file, loads them back and checks how faulty lines are handled.
 * Loading does not fail on bad input: it returns usable settings and appends a message for each
 * problem to the caller's list.
 */
#include "engine/app/DesktopSettings.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

using engine::DesktopSettings;

TEST(DesktopSettings, SavedValuesComeBackAndAMissingFileGivesTheDefaults)
{
    testing_support::TempDir dir;
    // Nothing here creates the config folder, so Save has to make it before it can write the file.
    const auto file = dir.path() / "config" / DesktopSettings::k_fileName;
    std::vector<std::string> problems;
    EXPECT_EQ(DesktopSettings::Load(file, problems), DesktopSettings{});
    EXPECT_TRUE(problems.empty());

    DesktopSettings settings;
    settings.window = {900, 500, -20, 40, true, false};
    settings.musicVolume = 0.35f;
    settings.effectsVolume = 0.0f;
    settings.muteWhenUnfocused = true;
    ASSERT_TRUE(settings.Save(file));
    EXPECT_EQ(DesktopSettings::Load(file, problems), settings);
    EXPECT_TRUE(problems.empty());
}

TEST(DesktopSettings, BadValuesKeepTheirDefaultsAndAreNamedWithTheirLine)
{
    testing_support::TempDir dir;
    const auto file = dir.path() / "settings.txt";
    // The stream is a temporary that closes at the end of this statement, so the whole text is on
    // disk before Load reads it.
    std::ofstream(file) << "window.width = wide\n"
                           "window.height = 600\n"
                           "sound.music-volume = 150\n"
                           "sound.effects-volume = 40\n"
                           "window.fullscreen = maybe\n"
                           "colour = blue\n"
                           "garbage line\n";
    std::vector<std::string> problems;
    const DesktopSettings settings = DesktopSettings::Load(file, problems);
    EXPECT_FALSE(settings.window.width.has_value());
    EXPECT_EQ(settings.window.height, 600);
    // The file holds volumes in percent: 40 loads as 0.4, while 150 is out of range, leaves the
    // default of 1.0 and is reported.
    EXPECT_FLOAT_EQ(settings.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(settings.effectsVolume, 0.4f);
    EXPECT_FALSE(settings.window.fullscreen);
    // Of the seven lines only the height and the effects volume are good, which leaves five
    // problems.
    ASSERT_EQ(problems.size(), 5u);
    for (const char* expected : {"line 1: window.width", "line 3: sound.music-volume",
                                 "line 5: window.fullscreen", "line 6: unknown setting \"colour\"", "line 7"})
    {
        bool found = false;
        for (const std::string& problem : problems)
        {
            found = found || problem.find(expected) != std::string::npos;
        }
        EXPECT_TRUE(found) << expected;
    }
}
