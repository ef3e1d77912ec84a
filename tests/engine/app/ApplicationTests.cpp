/*
 * Runs the engine application as a whole and checks what it promises around a game: frame
 * stepping, committed preferences, repeatable random numbers, container bindings, facts about the
 * platform and folder lookup. Most tests build a TestApp, which owns an application with its own
 * data folder, and step it by hand; one runs Application::Run itself with a frame limit. The path
 * tests need no application but change environment variables, which belong to the whole process.
 * They therefore note the old values first and put them back at the end.
 */
#include "engine/app/SceneBinding.h"
#include "engine/core/Behaviour.h"
#include "engine/log/Logger.h"
#include "support/TempDir.h"
#include "support/TestApp.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using namespace engine;
using testing_support::TestApp;

namespace
{
/// Writes a counter to the preference store every frame.
struct FrameCounterWriter : Behaviour
{
    void Update() override
    {
        auto* prefs = world().Service<PreferenceStore>();
        // A missing key has to read as 0 here: the first frame then stores 1, and after n frames
        // the stored value is n.
        prefs->SetInt("frames", prefs->GetInt("frames") + 1);
    }
};

// Empty on purpose: the container test only needs a behaviour type of its own that can be looked
// up in a scene by type.
struct Settings : Behaviour
{
};
} // namespace

TEST(ApplicationTest, TestModeStepsByTheChosenFrameTime)
{
    TestApp test;
    // Three steps of 0.25 s must add up to 0.75 s of game time, however long the frames really
    // take.
    test.Frames(3, 0.25);
    EXPECT_EQ(test.world().time().FrameCount(), 3u);
    EXPECT_NEAR(test.world().time().TimeSinceStart(), 0.75, 1e-6);
}

TEST(ApplicationTest, FrameWritesAreCommittedAtTheEndOfEachFrameAndSurviveARestart)
{
    TestApp test;
    test.world().CreateGameObject("writer").AddComponent<FrameCounterWriter>();
    test.Frames(5);
    EXPECT_FALSE(test.app().prefs().HasPendingWrites()) << "the frame's writes are committed when it ends";
    // The writer belonged to the world before the restart, so a count of 5 afterwards can only
    // come from what was stored. A smaller number would mean a frame's write was lost.
    test.Restart();
    EXPECT_EQ(test.app().prefs().GetInt("frames"), 5);
}

TEST(ApplicationTest, FrameLimitRequestsQuit)
{
    testing_support::TempDir dir;
    AppConfig config;
    config.mode = AppMode::Headless;
    config.dataDir = dir.path();
    // The limit is what ends Run() here, since nothing else in the test asks to quit. 30 frames of
    // 1/120 s make 0.25 s of game time.
    config.frameLimit = 30;
    config.logToFile = false;
    Application app(config);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.world().time().FrameCount(), 30u);
    EXPECT_NEAR(app.world().time().TimeSinceStart(), 30.0 / 120.0, 1e-6)
        << "headless frames are exactly 1/120 s";
}

TEST(ApplicationTest, SameSeedSameRandomNumbers)
{
    // Both applications live at once and are drawn from in turn. If they shared one generator, the
    // two would receive alternate numbers of a single sequence and differ.
    TestApp a(99);
    TestApp b(99);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(a.world().random().Value(), b.world().random().Value());
    }
}

TEST(ApplicationTest, OpenUrlWithoutAWindowIsLogged)
{
    TestApp test;
    // The capture has to exist before the call, or the message would be gone by the time it is
    // searched.
    ScopedLogCapture capture;
    test.app().OpenURL("https://example.org/store");
    EXPECT_TRUE(capture.Contains(LogSeverity::Log, "open URL (no window): https://example.org/store"));
}

TEST(ApplicationTest, ContainerKnowsTheEngineAndBindsBehavioursFoundInScenes)
{
    TestApp test;
    auto& settings = test.world().CreateGameObject("settings").AddComponent<Settings>();
    // Switched off before binding, so a search that skips inactive objects would fail to find it.
    settings.gameObject().SetActive(false);
    BindFromScene<Settings>(test.app().container(), test.world());
    // Addresses are compared, which shows that the container hands out the very object in the
    // scene and not a copy.
    EXPECT_EQ(&test.app().container().Resolve<Settings>(), &settings) << "inactive objects are found too";
    EXPECT_EQ(&test.app().container().Resolve<World>(), &test.world());
}

TEST(ApplicationFactsTest, FactsDescribeTheDesktopBuild)
{
    TestApp test;
    const AppInfo& info = test.app().info();
    EXPECT_EQ(info.platform, "LinuxPlayer");
    EXPECT_FALSE(info.isEditor);
    EXPECT_FALSE(info.version.empty());
    EXPECT_EQ(info.persistentDataPath, test.dataDir().string());
    EXPECT_EQ(info.consoleLogPath, (test.dataDir() / "logs" / "noggin-league.log").string());
}

TEST(ApplicationFactsTest, LocaleNamesSplitIntoLanguageAndRegion)
{
    struct Case
    {
        const char* locale;
        const char* language;
        const char* region;
    };
    // The encoding and the modifier after the region are dropped, so "de_AT.UTF-8@euro" gives de
    // and AT. "C" and an empty name fall back to en and US, while a bare "fr" keeps an empty
    // region instead of borrowing US.
    for (const Case& c : {Case{"de_AT.UTF-8@euro", "de", "AT"}, Case{"en_GB", "en", "GB"},
                          Case{"C", "en", "US"}, Case{"", "en", "US"}, Case{"fr", "fr", ""}})
    {
        std::string language;
        std::string region;
        AppInfo::ParseLocale(c.locale, language, region);
        EXPECT_EQ(language, c.language) << c.locale;
        EXPECT_EQ(region, c.region) << c.locale;
    }
    EXPECT_EQ(AppInfo::LanguageName("de"), "German");
}

TEST(PathsTest, XdgFoldersAndTheirFallBacks)
{
    const char* saved[] = {std::getenv("XDG_DATA_HOME"), std::getenv("XDG_STATE_HOME"), std::getenv("HOME")};
    // The pointers from getenv may stop being valid once setenv changes a variable, so the text is
    // copied first. Afterwards the pointers serve only to tell an unset variable from an empty
    // one.
    std::string savedCopies[3];
    for (int i = 0; i < 3; ++i)
    {
        savedCopies[i] = saved[i] ? saved[i] : "";
    }
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    // A relative XDG path does not count, so the log folder falls back to .local/state below HOME.
    setenv("XDG_STATE_HOME", "relative/is/ignored", 1);
    Paths paths = Paths::Resolve({});
    EXPECT_EQ(paths.persistentData, std::filesystem::path("/xdg/data/noggin-league"));
    EXPECT_EQ(paths.logFile,
              std::filesystem::path("/home/player/.local/state/noggin-league/noggin-league.log"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Paths::Resolve({}).persistentData,
              std::filesystem::path("/home/player/.local/share/noggin-league"));

    // Same order as in saved above, because the index ties each name to its old value.
    const char* names[] = {"XDG_DATA_HOME", "XDG_STATE_HOME", "HOME"};
    for (int i = 0; i < 3; ++i)
    {
        if (saved[i])
        {
            setenv(names[i], savedCopies[i].c_str(), 1);
        }
        else
        {
            unsetenv(names[i]);
        }
    }
}

TEST(PathsTest, AssetsAreLookedForInstalledFirstThenInTheSourceTreeThenThroughXdg)
{
    const char* names[] = {"NOGGIN_ASSETS_DIR", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    // An empty optional means the variable was not set, which is different from being set to an
    // empty string.
    std::optional<std::string> saved[3];
    for (int i = 0; i < 3; ++i)
    {
        if (const char* value = std::getenv(names[i]))
        {
            saved[i] = value;
        }
    }
    unsetenv("NOGGIN_ASSETS_DIR");
    setenv("XDG_DATA_HOME", "/home/p/.local/share", 1);
    // The list is split at the colons. The relative entry is skipped and the trailing slash of the
    // last one makes no difference, so two folders remain.
    setenv("XDG_DATA_DIRS", "/opt/a/share:relative/skipped:/usr/share/", 1);
    const auto candidates = Paths::AssetCandidates("/opt/game/bin");
    // Order matters, as earlier entries win: the share folder beside bin, then an assets folder in
    // bin and in each parent up to the root, then the user's data folder, then the system ones.
    const std::vector<std::filesystem::path> expected{"/opt/game/share/noggin-league",
                                                      "/opt/game/bin/assets",
                                                      "/opt/game/assets",
                                                      "/opt/assets",
                                                      "/assets",
                                                      "/home/p/.local/share/noggin-league",
                                                      "/opt/a/share/noggin-league",
                                                      "/usr/share/noggin-league"};
    // More candidates may follow, so only the first eight are compared. The check also keeps
    // begin() + expected.size() inside the list.
    ASSERT_GE(candidates.size(), expected.size());
    EXPECT_EQ(std::vector(candidates.begin(), candidates.begin() + expected.size()), expected);

    setenv("NOGGIN_ASSETS_DIR", "/my/assets", 1);
    EXPECT_EQ(Paths::AssetCandidates("/opt/game/bin").front(), std::filesystem::path("/my/assets"));

    // The first folder that holds a content folder wins.
    testing_support::TempDir dir;
    // The content folder is what marks a candidate as usable; the bin folder passed below is never
    // created.
    std::filesystem::create_directories(dir.path() / "xdg" / "noggin-league" / "content");
    unsetenv("NOGGIN_ASSETS_DIR");
    setenv("XDG_DATA_DIRS", (dir.path() / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::FindAssets(dir.path() / "bin"), dir.path() / "xdg" / "noggin-league");

    for (int i = 0; i < 3; ++i)
    {
        if (saved[i])
        {
            setenv(names[i], saved[i]->c_str(), 1);
        }
        else
        {
            unsetenv(names[i]);
        }
    }
}
