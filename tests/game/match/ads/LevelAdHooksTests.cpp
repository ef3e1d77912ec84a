/*
 * Runs the real level with the real ads services over a simulated advertising SDK and checks when
 * a rewarded or interstitial advertisement shows and when the level restarts. The fixture composes
 * scenes, bindings and the level's installer; a test then calls StartAds, opens the level, waits
 * for an advertisement and acts through the level's hooks. Results arrive in two stages, first
 * from the SDK's worker and then in a frame, so each step is followed by Pump. A restart is seen
 * as a rise in levelBuilds, which the level's scene builder counts.
 */
#include "base/InitBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdMobAdsProvider.h"
#include "framework/ads/AdMobInterstitialAd.h"
#include "framework/ads/AdMobRewardedAd.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsProvidersSet.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "framework/runtime/Tickers.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/runtime/saves/SaveUtils.h"
#include "framework/settings/GlobalGameSettings.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/Scripts.h"
#include "game/match/ads/LevelInstaller.h"
#include "game/match/ads/UniversalFunctionsOld.h"
#include "game/match/level/LevelBuilder.h"
#include "game/progression/GameManager.h"
#include "platform/ads/AdMobSdk.h"
#include "startup/SceneInstallers.h"
#include "support/TempDir.h"
#include "support/TestApp.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

constexpr int k_preload = 0;
constexpr int k_menu = 1;
constexpr int k_level = 2;
// 1/64 is exact in binary, so adding up frame times brings in no rounding error.
constexpr double k_frame = 1.0 / 64.0;
// The complete text as it appears in the log. Tests look for it both to prove that the alert came
// up and to prove that it did not.
constexpr const char* k_oops = "alert \"OOPS\": the ad didn't load. Try later... [Ok]";

// Keeps the identifiers of the events sent and ignores their data, which may be absent.
class CountingAnalytics final : public framework::InitBase, public framework::IAnalyticsManager
{
public:
    void SendAnalytic(const std::string& analyticId,
                      const std::optional<framework::AnalyticsEventData>&) override
    {
        ids.push_back(analyticId);
    }
    std::vector<std::string> ids;
};

/// The start-up, menu and level scenes in a test application, with the ads services composed as the
/// game composes them over the advertising SDK's stand-in (answering at once, never failing unless a
/// test says so) and the level's installer registered for "Level". The level is the real one
/// (BuildLevel), whose pause menu has the restart behind an advertisement.
class LevelAdHooksTest : public ::testing::Test
{
protected:
    LevelAdHooksTest()
    {
        engine::World& w = test.world();
        w.SetService<game::ContentDatabase>(&content);
        // The start-up scene only creates the host that runs coroutines.
        w.scenes().Register(k_preload, "_preload",
                            [](engine::Scene& scene)
                            { framework::CoroutinesRunner::CreateHost(scene.world()); });
        w.scenes().Register(k_menu, "Menu", [](engine::Scene& scene) { scene.CreateGameObject("Menu"); });
        w.scenes().Register(k_level, "Level",
                            [this](engine::Scene& scene)
                            {
                                // Counted before the branch, so each build of the scene adds one,
                                // with or without the hooks.
                                ++levelBuilds;
                                // Read each time the scene is built, not when it is registered, so
                                // a test can still clear the flag after the fixture is
                                // constructed.
                                if (!levelWithHooks)
                                {
                                    scene.CreateGameObject("Nothing");
                                    return;
                                }
                                // Overwritten by each build, so after a restart ui refers to the
                                // new level. Pointers taken from it before the restart belong to
                                // the old one.
                                ui = game::BuildLevel(scene).levelInterface;
                            });
        test.app().LoadFirstScene();
        framework::Cor::Reset(w);

        saves.ResetState();
        settings.adsLoadDelay = 5.0f;
        adsSettings = framework::AdsManagerSettings::ForAssets(std::filesystem::path(NOGGIN_ASSETS_DIR));
        globals.Bind<framework::GlobalGameSettings>().FromInstance(settings).AsSingle();
        globals.Bind<framework::ICommonTicker>().FromInstance(ticker).AsSingle();
        globals.Bind<platform::AdMobSdk>().FromInstance(*sdk).AsSingle();
        globals.Bind<framework::SaveUtils>().FromInstance(saves).AsSingle();
        globals.Bind<framework::SaveKeysTarvel>().AsSingle();
        globals.Bind<engine::Random>().FromInstance(w.random()).AsSingle();
        globals.Bind<framework::AdsManagerSettings>().FromInstance(adsSettings).AsSingle();
        globals.Bind<framework::IAnalyticsManager>().FromInstance(analytics).AsSingle();
        // Bound as a single instance, so the manager resolved below is the same object the
        // installer gives to the level, which the tests check by comparing pointers.
        globals.Bind<framework::IAdsManager>().To<framework::AdsManager>().AsSingle();
        globals.Bind<framework::IAdMobAdsProvider>().To<framework::AdMobAdsProvider>().AsSingle();
        globals.Bind<framework::IAdMobInterstitialAd>().To<framework::AdMobInterstitialAd>().AsSingle();
        globals.Bind<framework::IAdMobRewardedAd>().To<framework::AdMobRewardedAd>().AsSingle();
        globals.Bind<framework::IAdsProvidersSet>().To<framework::AdsProvidersSet>().AsSingle();
        // The name must match the one the level's scene is registered under, as that is how the
        // installer finds its scene.
        contexts.Register("Level", std::make_unique<game::LevelInstaller>());
        // The manager is only created here. Init is left to StartAds, so that a test can choose
        // the load failure rate first.
        ads = &globals.Resolve<framework::IAdsManager>();
    }

    /// Initialises the ads manager, whose units then load; `loadFailureRate` of those loads fail.
    void StartAds(float loadFailureRate = 0.0f)
    {
        // Set before Init, because the first loads start there and would otherwise use the old
        // rate.
        sdk->SetLoadFailureRate(loadFailureRate);
        ads->Init();
    }

    // With no delays and no random failures the outcome of a test doesn't depend on timing or
    // chance.
    static platform::AdMobSdkSettings QuietSdk()
    {
        platform::AdMobSdkSettings s;
        s.initDelaySeconds = 0.0;
        s.loadDelaySeconds = 0.0;
        s.loadFailureRate = 0.0f;
        s.showFailureRate = 0.0f;
        s.countdownSeconds = 0.0;
        return s;
    }

    static std::unique_ptr<platform::AdMobSdk> MakeSdk(platform::AdMobSdkSettings s)
    {
        auto made = std::make_unique<platform::AdMobSdk>(std::move(s));
        made->Initialize({});
        // Waits until the SDK has finished initialising, so tests begin with it ready. EXPECT is
        // used because ASSERT can't appear in a function that returns a value.
        EXPECT_TRUE(made->WaitIdle());
        return made;
    }

    /// Lets the SDK's worker deliver what is due, then runs `frames` frames.
    void Pump(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The wait comes first so that the frame after it finds the worker's results ready. A
            // failed wait ends only this Pump call, not the calling test.
            ASSERT_TRUE(sdk->WaitIdle());
            test.Frames(1, k_frame);
        }
    }

    void OpenLevel()
    {
        // LoadScene only requests the change; the scene is built during the frames that follow.
        test.world().scenes().LoadScene(k_level);
        Pump(2);
    }

    /// Pumps until a rewarded advertisement is loaded; whether one is.
    bool WaitForRewardedAd()
    {
        // Stops as soon as an advertisement is ready and gives up after 20 frames, so a load that
        // never succeeds fails the test instead of hanging it.
        for (int i = 0; i < 20 && !ads->RewardedAdReady(); ++i)
        {
            Pump();
        }
        return ads->RewardedAdReady();
    }

    static void Click(engine::ui::Button& button)
    {
        button.Press(5);
        button.Release(5, true);
    }

    engine::Scene& ActiveScene() { return *test.world().scenes().ActiveScene(); }

    // Members are built in this order and destroyed in reverse, and the order matters. The content
    // outlives the application that uses it as a service, dir exists before saves takes its path,
    // and the container and scene contexts go before the SDK, saves and ticker bound in them.
    game::ContentDatabase content = game::ContentDatabase::Load(content_test::ShippedContentFolder());
    testing_support::TestApp test;
    testing_support::TempDir dir;
    std::unique_ptr<platform::AdMobSdk> sdk = MakeSdk(QuietSdk());
    framework::SaveUtils saves{framework::SaveUtilsSettings{dir.path(), true, {}}};
    framework::GlobalGameSettings settings;
    framework::AdsManagerSettings adsSettings;
    framework::CommonTicker ticker{test.world()};
    CountingAnalytics analytics;
    engine::di::Container globals;
    framework::SceneContexts contexts{test.world(), globals};
    framework::IAdsManager* ads = nullptr;
    // Built before the constructor's body runs, so it also captures what is logged while the
    // fixture is being composed.
    engine::ScopedLogCapture log;
    bool levelWithHooks = true;
    int levelBuilds = 0;
    game::LevelInterface ui;
};

TEST_F(LevelAdHooksTest, LevelInstallerInjectsTheAdsManagerIntoTheLevelsHooks)
{
    StartAds();
    OpenLevel();
    ASSERT_NE(ui.universalFunctions, nullptr);
    EXPECT_EQ(ui.universalFunctions->AdsManager.get(), ads);
    // The hub must refer to the same hooks object that was injected, or match code going through
    // the hub would reach one without the manager.
    auto* hub = test.world().FindObjectOfType<game::Scripts>(true);
    EXPECT_EQ(hub->univFunc, ui.universalFunctions);
}

TEST_F(LevelAdHooksTest, LevelWithoutTheHooksStopsWithOneMessageNamingTheScene)
{
    levelWithHooks = false;
    // Outside the try block, since the error is expected from the frame that builds the scene, not
    // from this request.
    test.world().scenes().LoadScene(k_level);
    try
    {
        test.Frames(1, k_frame);
        FAIL() << "the level loaded without its ad hooks";
    }
    catch (const std::runtime_error& e)
    {
        // The quotes are part of the search, so the message has to name the scene and not just use
        // the word.
        EXPECT_NE(std::string(e.what()).find("\"Level\""), std::string::npos) << e.what();
    }
}

TEST_F(LevelAdHooksTest, RestartWithAnAdLoadedShowsItAndReloadsTheLevelWhenItCloses)
{
    StartAds();
    OpenLevel();
    ASSERT_TRUE(WaitForRewardedAd());
    // Taken after the level is open, so the checks below count only the builds caused by the
    // restart.
    const int builds = levelBuilds;
    Click(*ui.adRestartButton);
    Pump(2);
    EXPECT_TRUE(sdk->Overlay().Visible());
    // Showing the advertisement must not reload anything yet; the reload waits for it to close.
    EXPECT_EQ(levelBuilds, builds);

    ASSERT_TRUE(sdk->CloseShownAd());
    Pump(3);
    // Exactly one more build, so a closing that restarted the level twice would fail as well.
    EXPECT_EQ(levelBuilds, builds + 1);
    EXPECT_EQ(ActiveScene().Name(), "Level");
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Log, k_oops));
    // The new level's hooks were injected too.
    EXPECT_EQ(ui.universalFunctions->AdsManager.get(), ads);
}

TEST_F(LevelAdHooksTest, RestartWithNoAdLoadedShowsTheOopsAlertAndLeavesTheMatchRunning)
{
    // A rate of 1 makes every load fail, so no advertisement can become ready.
    StartAds(1.0f);
    OpenLevel();
    Pump(3);
    ASSERT_FALSE(ads->RewardedAdReady());
    // The match under way, as the start panel's play button leaves it.
    ui.gameManager->StartGame();
    Pump(1);
    // An unusual value set after the frame in which the game starts. If the failed restart paused
    // or resumed the match, the scale would become something other than 0.4. The exact comparison
    // below works because the value is stored and not computed.
    test.world().time().SetTimeScale(0.4f);
    const int builds = levelBuilds;
    Click(*ui.adRestartButton);
    // Checked before any further frame, so the alert must come up during the click itself.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Log, k_oops));
    Pump(3);
    EXPECT_FALSE(sdk->Overlay().Visible());
    EXPECT_EQ(levelBuilds, builds);
    EXPECT_EQ(test.world().time().TimeScale(), 0.4f);
}

TEST_F(LevelAdHooksTest, AdThatFailsToShowRestartsNothing)
{
    StartAds();
    OpenLevel();
    ASSERT_TRUE(WaitForRewardedAd());
    // Raised only once an advertisement is loaded, so it is the showing that fails and not the
    // load.
    sdk->SetShowFailureRate(1.0f);
    const int builds = levelBuilds;
    ui.universalFunctions->RestartLevel();
    Pump(3);
    EXPECT_FALSE(sdk->Overlay().Visible());
    EXPECT_EQ(levelBuilds, builds);
    // The alert is for the case where nothing is loaded; a loaded advertisement that fails to show
    // doesn't raise it.
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Log, k_oops));
}

TEST_F(LevelAdHooksTest, WithAdsSwitchedOffALoadedAdNeitherShowsNorRestarts)
{
    StartAds();
    OpenLevel();
    // The advertisement must be ready before the switch, or the test would pass merely because
    // there was nothing to show.
    ASSERT_TRUE(WaitForRewardedAd());
    ads->SetShowAds(false);
    const int builds = levelBuilds;
    ui.universalFunctions->RestartLevel();
    Pump(3);
    EXPECT_FALSE(sdk->Overlay().Visible());
    // Returns false because no advertisement is up to be closed. The frames after it give a late
    // restart the chance to appear.
    EXPECT_FALSE(sdk->CloseShownAd());
    Pump(2);
    EXPECT_EQ(levelBuilds, builds);
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Log, k_oops));
}

TEST_F(LevelAdHooksTest, AdClosingAfterThePlayerLeftTheLevelDoesNotPullThemBack)
{
    StartAds();
    OpenLevel();
    ASSERT_TRUE(WaitForRewardedAd());
    ui.universalFunctions->RestartLevel();
    Pump(2);
    ASSERT_TRUE(sdk->Overlay().Visible());
    // The player leaves while the advertisement is still up, so its closing arrives when the level
    // that asked for it is gone.
    test.world().scenes().LoadScene(k_menu);
    Pump(2);
    ASSERT_EQ(ActiveScene().Name(), "Menu");
    const int builds = levelBuilds;
    ASSERT_TRUE(sdk->CloseShownAd());
    Pump(3);
    EXPECT_EQ(ActiveScene().Name(), "Menu");
    // The scene's name alone would miss a level that was loaded and left again; the build count
    // catches that.
    EXPECT_EQ(levelBuilds, builds);
}

TEST_F(LevelAdHooksTest, InterstitialIsShownWithoutRestarting)
{
    StartAds();
    OpenLevel();
    // The same bounded wait as WaitForRewardedAd, here for the interstitial.
    for (int i = 0; i < 20 && !ads->InterstitialAdReady(); ++i)
    {
        Pump();
    }
    ASSERT_TRUE(ads->InterstitialAdReady());
    const int builds = levelBuilds;
    ui.universalFunctions->ShowInterstitialAd();
    Pump(2);
    EXPECT_TRUE(sdk->Overlay().Visible());
    ASSERT_TRUE(sdk->CloseShownAd());
    Pump(3);
    // Closing an interstitial carries no reward, so the match must go on in the level already
    // built.
    EXPECT_EQ(levelBuilds, builds);
    EXPECT_EQ(ActiveScene().Name(), "Level");
}

} // namespace
