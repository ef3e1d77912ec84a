/*
 * Runs the application's start-up against fakes and pins the frame in which each step happens, up
 * to the opening of the Menu scene. The fixture binds the fakes in the app's container; Launch
 * loads the preload scene and resolves the initializer, and FramesUntilMenu then steps the world
 * at a fixed rate. A StepLog shared by the fakes can record the order, and Record has to be called
 * before the steps it should catch. Two short tests at the end cover the app info text and the
 * permissions fake.
 */
#include "base/InitBase.h"
#include "engine/app/SceneBinding.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "startup/ApplicationInitializer.h"
#include "startup/DebugOptions.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{
// With 120 frames a second, a wait of 3 s is 360 frames, which the time-out test counts on.
constexpr double k_frame = 1.0 / 120.0;

/// The start-up's steps as the fakes saw them, each with the frame it came in.
struct StepLog
{
    std::vector<std::string> steps;
    int frame = 0;
    // A step named ads in frame 3 is stored as "ads@3", so one comparison checks both order and
    // timing.
    void Add(const std::string& step) { steps.push_back(step + "@" + std::to_string(frame)); }
};

struct FakeAnalytics final : InitBase, IAnalyticsManager
{
    bool throwOnInit = false;
    std::vector<std::string> sent;
    StepLog* log = nullptr;
    void Init() override
    {
        if (log)
        {
            log->Add("analytics");
        }
        // Thrown before InitBase::Init, so the manager stays uninitialised, as a real failure
        // part-way would leave it.
        if (throwOnInit)
        {
            throw std::runtime_error("analytics exploded");
        }
        InitBase::Init();
    }
    void SendAnalytic(const std::string& id, const std::optional<AnalyticsEventData>&) override
    {
        // The id alone is kept; the event data is ignored.
        sent.push_back(id);
        if (log)
        {
            log->Add(id);
        }
    }
};

struct FakeAds final : InitBase, IAdsManager
{
    int inits = 0;
    StepLog* log = nullptr;
    void Init() override
    {
        if (log)
        {
            log->Add("ads");
        }
        ++inits;
        InitBase::Init();
    }
    bool RewardedAdReady() const override { return false; }
    bool InterstitialAdReady() const override { return false; }
    bool ShowAds() const override { return true; }
    void SetShowAds(bool) override {}
    void ShowRewardedAd(AdAction, AdAction, AdAction, AdAction, AdAction, AdAction, std::string_view,
                        bool) override
    {
    }
    void ShowInterstitialAd(AdAction, AdAction, AdAction, AdAction, AdAction, std::string_view, bool) override
    {
    }
};

/// An SDK initializer the test finishes by hand.
struct ManualSdk final : InitBase, IFirebaseInitializer
{
    int initCalls = 0;
    StepLog* log = nullptr;
    void Init() override
    {
        if (log)
        {
            log->Add("sdk");
        }
        // The call is counted but InitBase::Init is left out, so the start-up keeps waiting until
        // the test calls Finish.
        ++initCalls;
    }
    void Finish() { InitBase::Init(); }
    platform::firebase::DependencyStatus DependencyStatus() const override
    {
        return platform::firebase::DependencyStatus::Available;
    }
    std::shared_ptr<platform::firebase::FirebaseApp> FirebaseApp() const override { return nullptr; }
};

struct RecordingPermissions final : IPermissionsRequester
{
    StepLog* log = nullptr;
    std::shared_ptr<Entity<bool>> RequestPermissions() override
    {
        if (log)
        {
            log->Add("permissions");
        }
        // Logs the step, then passes on the answer of the ready-made fake, which comes at once and
        // costs no frame.
        return FakePermissionsRequester().RequestPermissions();
    }
};

class ApplicationInitializerTest : public ::testing::Test
{
protected:
    ApplicationInitializerTest()
    {
        auto& scenes = test.world().scenes();
        scenes.Register(
            0, "_preload",
            [](engine::Scene& scene)
            {
                // The initializer's steps are spread over frames, so the scene also gets a host
                // for coroutines, created first.
                CoroutinesRunner::CreateHost(scene.world());
                scene.CreateGameObject("ApplicationInitializer").AddComponent<ApplicationInitializer>();
            });
        scenes.Register(1, "Menu",
                        [this](engine::Scene& scene)
                        {
                            scene.CreateGameObject("menu");
                            // Looked up through the fixture when the menu is built, so a log set
                            // after the constructor still gets this step.
                            if (log)
                            {
                                log->Add("menu");
                            }
                        });
        auto& c = test.app().container();
        c.Bind<IAnalyticsManager>().FromInstance(analytics).AsSingle();
        c.Bind<IAdsManager>().FromInstance(ads).AsSingle();
        c.Bind<IPermissionsRequester>().FromInstance(permissions).AsSingle();
        c.Bind<IFirebaseInitializer>().FromInstance(sdk).AsSingle();
    }
    // The ads manager is kept in static state that outlives the fixture, so the pointer to `ads`
    // is cleared before that member is gone.
    ~ApplicationInitializerTest() override { DebugOptions::SetAdsManager(nullptr); }

    void Launch()
    {
        // The scene has to be loaded first, because the binding below looks for the initializer
        // among the objects of the world.
        test.app().LoadFirstScene();
        Cor::Reset(test.world());
        // A child of the app's container, through which the initializer can reach the fakes bound
        // there.
        engine::di::Container scene(&test.app().container());
        engine::BindFromScene<ApplicationInitializer>(scene, test.world());
        scene.Resolve<ApplicationInitializer>();
    }

    /// Frames until the menu is open; -1 if it never opens within `limit`.
    int FramesUntilMenu(int limit)
    {
        // Counting starts at 1 and the log gets the number before the frame runs, so a step in the
        // first frame is marked 1.
        for (int frame = 1; frame <= limit; ++frame)
        {
            if (log)
            {
                log->frame = frame;
            }
            test.Frames(1, k_frame);
            if (test.world().scenes().ActiveScene()->Name() == "Menu")
            {
                return frame;
            }
        }
        return -1;
    }

    /// Records the steps when set.
    void Record(StepLog& into)
    {
        log = &into;
        analytics.log = ads.log = sdk.log = permissions.log = &into;
    }

    FakeAnalytics analytics;
    FakeAds ads;
    ManualSdk sdk;
    RecordingPermissions permissions;
    StepLog* log = nullptr;
    // Declared last and so destroyed first, while the fakes and the log pointer that its container
    // and scene callbacks refer to still exist.
    testing_support::TestApp test;
};
} // namespace

TEST_F(ApplicationInitializerTest, ReadySdkOpensTheMenuRightAfterTheManagersStep)
{
    Launch();
    sdk.Finish(); // already initialised when the scene step begins
    // Frame 1: SDK, app info, wait a frame; frame 2: permissions (no frame), wait a frame;
    // frame 3: managers, then the scene step requests the menu, which opens in frame 4.
    EXPECT_EQ(FramesUntilMenu(20), 4);
    // Finish does not raise this counter, so the 1 is the start-up's own call to Init, made even
    // though the SDK was already ready.
    EXPECT_EQ(sdk.initCalls, 1);
    EXPECT_EQ(analytics.sent, (std::vector<std::string>{"session_start"}));
    EXPECT_EQ(ads.inits, 1);
    EXPECT_EQ(DebugOptions::AdsManager(), &ads);
    EXPECT_EQ(test.world().time().TargetFrameRate(), 120);
}

TEST_F(ApplicationInitializerTest, StepsComeInTheirOrderEachInItsFrame)
{
    StepLog steps;
    Record(steps);
    Launch();
    sdk.Finish();
    ASSERT_EQ(FramesUntilMenu(20), 4);
    // The SDK first, the permissions a frame later, then analytics (whose readiness sends
    // session_start) before advertising, and the menu last.
    EXPECT_EQ(steps.steps, (std::vector<std::string>{"sdk@1", "permissions@2", "analytics@3",
                                                     "session_start@3", "ads@3", "menu@4"}));
}

TEST_F(ApplicationInitializerTest, SdkThatNeverAnswersOpensTheMenuAfterThreeSecondsOnce)
{
    Launch();
    // Finish is never called here, so the menu can open only through the time-out.
    int frame = FramesUntilMenu(1000);
    // The scene step begins in frame 3 (at 3/120 s); 3 s later is frame 363, the menu opens in the next.
    EXPECT_EQ(frame, 364);
    // 400 frames are about 3.3 s, longer than the time-out itself, and the menu must still be the
    // active scene after them.
    test.Frames(400, k_frame);
    EXPECT_EQ(test.world().scenes().ActiveScene()->Name(), "Menu");
}

TEST_F(ApplicationInitializerTest, ThrowingAnalyticsIsLoggedAndTheRestGoesOn)
{
    analytics.throwOnInit = true;
    // Created before Launch so that an error logged at any point of the start-up is caught.
    engine::ScopedLogCapture capture;
    Launch();
    sdk.Finish();
    // The same frame as without the exception: the failure costs no extra wait and does not hold
    // back the ads manager.
    EXPECT_EQ(FramesUntilMenu(20), 4);
    EXPECT_TRUE(analytics.sent.empty()) << "no session_start without Initialize";
    EXPECT_EQ(ads.inits, 1);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "analytics exploded"));
}

TEST(ApplicationInitializerText, AppInfoLinesInOrder)
{
    engine::AppInfo info;
    info.platform = "LinuxPlayer";
    info.engineName = "Noggin Engine";
    info.engineVersion = "1.2.3";
    std::string text = ApplicationInitializer::AppInfoText(info);
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(text.rfind("Application started\nPlatform: LinuxPlayer\nInstaller name: ", 0), 0u);
    EXPECT_NE(text.find("\nNoggin Engine version: 1.2.3\nConsole log path: "), std::string::npos);
    EXPECT_TRUE(text.ends_with("Absolute url: \n"));
}

TEST(PermissionsRequesterTest, AnswersSuccessAtOnce)
{
    FakePermissionsRequester requester;
    auto result = requester.RequestPermissions();
    EXPECT_EQ(result->Result, EEntityResult::Success);
    // Success is reported in Result alone; Value stays false, so a caller must not take it for the
    // outcome.
    EXPECT_FALSE(result->Value);
    EXPECT_FALSE(result->Error.has_value());
}
