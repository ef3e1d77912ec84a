/*
 * Carries the preload scene from its first frame to the menu in one coroutine. Start checks that
 * injection has happened and launches StartSequence, which yields between the stages so that
 * frames keep running while it waits. Inject must come before Start, because the later stages use
 * the stored pointers without testing them again. The Init calls of analytics and ads pass through
 * TryExecute, so one that throws is logged and the menu is still reached.
 */
#include "startup/ApplicationInitializer.h"

#include "base/Dbg.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "startup/DebugOptions.h"

namespace framework
{

// Keeps addresses only, so the three services must outlive this behaviour.
void ApplicationInitializer::Inject(IAnalyticsManager& analyticsManager, IAdsManager& adsManager,
                                    IPermissionsRequester& permissionsRequester)
{
    m_analyticsManager = &analyticsManager;
    m_adsManager = &adsManager;
    m_permissionsRequester = &permissionsRequester;
}

void ApplicationInitializer::Start()
{
    // Inject sets its three pointers together, so testing one covers them all; FirebaseInitializer
    // is filled separately, as a field, and needs its own test.
    if (!m_analyticsManager || !FirebaseInitializer)
    {
        Dbg::LogError("ApplicationInitializer was not injected: bind it with the preload installer");
        return;
    }
    StartCoroutine(StartSequence());
}

std::string ApplicationInitializer::AppInfoText(const engine::AppInfo& info)
{
    std::string text;
    auto line = [&text](const std::string& label, const std::string& value)
    {
        text += label + value + "\n";
    };
    line("Application started", "");
    line("Platform: ", info.platform);
    line("Installer name: ", info.installerName);
    line("Identifier: ", info.identifier);
    line("Version: ", info.version);
    line("Data path: ", info.dataPath);
    line("Install mode: ", info.installMode);
    line("Sandbox type: ", info.sandboxType);
    line(info.engineName + " version: ", info.engineVersion);
    line("Console log path: ", info.consoleLogPath);
    line("Streaming assets path: ", info.streamingAssetsPath);
    line("Temporary cache path: ", info.temporaryCachePath);
    line("Absolute url: ", info.absoluteUrl);
    return text;
}

engine::Routine ApplicationInitializer::StartSequence()
{
    FirebaseInitializer->Init();
    DebugOptions::SetAdsManager(m_adsManager);
    world().time().SetTargetFrameRate(k_targetFrameRate);

    // The application service is optional here: without it the description is skipped and the
    // sequence goes on.
    if (auto* app = world().Service<engine::Application>())
    {
        Dbg::Log(AppInfoText(app->info()));
    }
    co_yield engine::WaitNextFrame{};

    auto permissions = m_permissionsRequester->RequestPermissions();
    // Any result other than Pending ends the wait, and Value is not read, so a refused permission
    // does not stop the start-up.
    while (permissions->Result == EEntityResult::Pending)
    {
        co_yield engine::WaitEndOfFrame{};
    }

    co_yield engine::WaitNextFrame{};
    InitAnalyticsManager();
    InitAdsManager();

    IFirebaseInitializer* sdk = FirebaseInitializer.get();
    // The menu is loaded whether the SDK got ready or the time ran out: a wait begun at 10.0 s
    // ends at the latest on the first frame at or after 13.0 s.
    co_yield WaitWhile([sdk] { return !sdk->Initialized(); },
                       [this] { world().scenes().LoadSceneAsync("Menu"); }, k_sdkWaitSeconds);
}

void ApplicationInitializer::InitAnalyticsManager()
{
    IAnalyticsManager* analytics = m_analyticsManager;
    // Subscribed before Init is called, so that an event raised during Init itself is not missed.
    analytics->Initialize().Subscribe([analytics]
                                      { analytics->SendAnalytic("session_start", std::nullopt); });
    TryExecute([analytics] { analytics->Init(); });
}

void ApplicationInitializer::InitAdsManager()
{
    IAdsManager* ads = m_adsManager;
    TryExecute([ads] { ads->Init(); });
}

void ApplicationInitializer::TryExecute(const std::function<void()>& action)
{
    if (!action)
    {
        return;
    }
    try
    {
        action();
    }
    catch (const std::exception& e)
    {
        Dbg::LogError(e);
    }
    catch (...)
    {
        // Reached by thrown objects not derived from std::exception; current_exception passes them
        // on without knowing their type.
        Dbg::LogError(std::current_exception());
    }
}

// The functions are taken by value because the coroutine outlives the call that made it. The
// predicate is tested before the first yield, so if it is already false the action runs without
// waiting a frame.
engine::Routine ApplicationInitializer::WaitWhile(std::function<bool()> predicate,
                                                  std::function<void()> action, float seconds)
{
    const float start = world().time().TimeSinceStart();
    while (predicate() && world().time().TimeSinceStart() < start + seconds)
    {
        co_yield engine::WaitNextFrame{};
    }
    action();
}

} // namespace framework
