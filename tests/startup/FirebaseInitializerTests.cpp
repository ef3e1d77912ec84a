/*
 * Checks how the Firebase initializer ends up when the dependency check succeeds, when it fails
 * and when it runs in the editor. The fixture gives it a world with a coroutine host, and
 * Configure sets the answer of the check before Init starts it. The tests then run frames until
 * the initializer reports that it is ready or a limit is reached.
 */
#include "engine/core/World.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/CoroutinesRunner.h"
#include "platform/engineservices/Environment.h"
#include "platform/firebase/FirebaseApp.h"
#include "startup/FirebaseInitializer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace framework;
using platform::firebase::DependencyStatus;

namespace
{
class FirebaseInitializerTest : public ::testing::Test
{
protected:
    FirebaseInitializerTest()
    {
        world.scenes().Register(0, "_preload",
                                [](engine::Scene& s) { CoroutinesRunner::CreateHost(s.world()); });
        world.scenes().LoadScene(0);
        world.ApplyPendingLoad();
        Cor::Reset(world);
    }
    ~FirebaseInitializerTest() override
    {
        // Firebase and the editor flag are static state shared by the whole process, so both are
        // put back for the next test.
        platform::firebase::FirebaseApp::Shutdown();
        platform::Environment::SetEditorForTests(false);
    }

    void Configure(DependencyStatus status)
    {
        platform::firebase::FirebaseSettings settings;
        settings.dependencyCheckDelay = std::chrono::milliseconds(0);
        settings.dependencyStatus = status;
        platform::firebase::FirebaseApp::Configure(settings);
    }

    /// Runs frames until the dependency check has answered on its thread and been handed over.
    int FramesUntilInitialized(FirebaseInitializer& sdk, int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            world.RunFrame(1.0 / 120.0);
            if (sdk.Initialized())
            {
                return frame;
            }
            // The answer comes from another thread in real time while the world's clock is
            // simulated; the pause gives that thread time, at least 400 ms over 200 frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }

    engine::World world{1};
};
} // namespace

TEST_F(FirebaseInitializerTest, AvailableDependenciesGiveTheAppObject)
{
    Configure(DependencyStatus::Available);
    FirebaseInitializer sdk;
    sdk.Init();
    // A lower bound, because the frame in which the thread answers varies; the -1 of a time-out
    // fails it too.
    EXPECT_GT(FramesUntilInitialized(sdk, 200), 2) << "two frames after the answer reached the main thread";
    EXPECT_EQ(sdk.DependencyStatus(), DependencyStatus::Available);
    EXPECT_NE(sdk.FirebaseApp(), nullptr);
}

TEST_F(FirebaseInitializerTest, FailedCheckStillInitializesWithoutTheAppObject)
{
    Configure(DependencyStatus::Missing);
    engine::ScopedLogCapture capture;
    FirebaseInitializer sdk;
    sdk.Init();
    // Ready does not mean usable: a failed check also ends the wait, and callers must look at the
    // status or the app object.
    EXPECT_GT(FramesUntilInitialized(sdk, 200), 0);
    EXPECT_EQ(sdk.DependencyStatus(), DependencyStatus::Missing);
    EXPECT_EQ(sdk.FirebaseApp(), nullptr);
    EXPECT_TRUE(
        capture.Contains(engine::LogSeverity::Error, "Could not resolve all Firebase dependencies: Missing"));
}

TEST_F(FirebaseInitializerTest, InTheEditorItNeverInitializes)
{
    // The dependencies are available, so the editor flag alone accounts for the missing
    // initialisation.
    Configure(DependencyStatus::Available);
    platform::Environment::SetEditorForTests(true);
    FirebaseInitializer sdk;
    sdk.Init();
    EXPECT_EQ(FramesUntilInitialized(sdk, 30), -1);
}
