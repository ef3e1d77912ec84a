#include "composition/GameComposition.h"

#include "engine/app/Application.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/World.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "platform/adid/AdvertisingId.h"
#include "platform/engineservices/EngineServices.h"
#include "platform/firebase/FirebaseApp.h"
#include "scenes/GameScenes.h"
#include "startup/DebugOptions.h"

#include <chrono>

namespace framework
{

namespace
{
/// Frames a stand-in's answer takes in a headless run.
constexpr int k_headlessAnswerFrames = 2;

/// Counts the frames for the stand-ins' frame-counted answers, at the end of each frame.
class StandInFramePump final : public engine::FrameSystem
{
public:
    void OnFrameEnd() override
    {
        platform::firebase::FirebaseApp::PumpFrame();
        platform::engineservices::EngineServices::PumpFrame();
        platform::adid::AdvertisingId::PumpFrame();
    }
};

/// Points the SDK stand-ins at the data folder. Headless frames run far faster than real time and
/// must give one run per seed, so there the stand-ins answer after a fixed number of frames on the
/// main thread instead of after a device-like delay on worker threads.
void ConfigurePlatform(engine::Application& app)
{
    const bool headless = app.mode() != engine::AppMode::Windowed;
    const auto& data = app.paths().persistentData;

    platform::firebase::FirebaseSettings firebase;
    firebase.dataFolder = data;
    firebase.seed = app.seed();
    if (headless)
    {
        firebase.dependencyCheckDelay = std::chrono::milliseconds(0);
        firebase.answerAfterFrames = k_headlessAnswerFrames;
    }
    platform::firebase::FirebaseApp::Configure(firebase);

    platform::engineservices::EngineServicesSettings services;
    services.dataFolder = data;
    if (headless)
    {
        services.initializationDelay = std::chrono::milliseconds(0);
        services.answerAfterFrames = k_headlessAnswerFrames;
    }
    platform::engineservices::EngineServices::Configure(services);

    platform::adid::AdvertisingIdSettings adid;
    adid.dataFolder = data;
    if (headless)
    {
        adid.requestDelay = std::chrono::milliseconds(0);
        adid.fetcherDelay = std::chrono::milliseconds(0);
        adid.answerAfterFrames = k_headlessAnswerFrames;
    }
    platform::adid::AdvertisingId::Configure(adid);
}
} // namespace

GameComposition::GameComposition(engine::Application& app, CompositionSettings settings) : m_app(app)
{
    ConfigurePlatform(app);
    m_standInPump = std::make_unique<StandInFramePump>();
    app.world().AddSystem(*m_standInPump);
    m_installer = std::make_unique<GlobalInstaller>(app, std::move(settings));
    m_container = std::make_unique<engine::di::Container>(&app.container());
    m_installer->InstallBindings(*m_container);
    m_sceneContexts = std::make_unique<SceneContexts>(app.world(), *m_container);
    scenes::RegisterSceneInstallers(*m_sceneContexts);
    DebugOptions::CreateCurrent(app.console());
}

GameComposition::~GameComposition()
{
    DebugOptions::ResetCurrent(&m_app.console());
    DebugOptions::SetAdsManager(nullptr);
    // The stand-ins' workers go first: an answer still due must not reach a service being destroyed.
    m_app.world().RemoveSystem(*m_standInPump);
    platform::firebase::FirebaseApp::Shutdown();
    platform::engineservices::EngineServices::Shutdown();
    platform::adid::AdvertisingId::Shutdown();
    m_sceneContexts.reset();
    m_container.reset();
    m_installer.reset();
}

void GameComposition::OnFirstSceneLoaded()
{
    m_container->Resolve<SaveKeysCommon>().ResetState();
    m_container->Resolve<SaveKeysTarvel>().ResetState();
}

} // namespace framework
