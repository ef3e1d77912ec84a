#pragma once

#include "base/InitBase.h"
#include "framework/analytics/IFirebaseInitializer.h"
#include "framework/network/NetworkFixture.h"
#include "platform/adid/AdvertisingId.h"
#include "platform/engineservices/EngineServices.h"
#include "platform/engineservices/Environment.h"
#include "platform/firebase/FirebaseApp.h"

#include <atomic>
#include <thread>

namespace framework::testing
{

/// The SDK initialiser as the start-up builds it: the stand-in's dependency check answers on a
/// worker thread, which only stores what it was told and hands the rest to the main thread.
class StandInFirebaseInitializer final : public InitBase, public IFirebaseInitializer
{
public:
    void Init() override
    {
        platform::firebase::FirebaseApp::CheckAndFixDependenciesAsync(
            [this](platform::firebase::DependencyStatus status)
            {
                answeredOn = std::this_thread::get_id();
                if (status == platform::firebase::DependencyStatus::Available)
                {
                    m_app = platform::firebase::FirebaseApp::DefaultInstance();
                }
                m_status = status;
                Cor::RunSync([this] { Cor::Run(Cor::WaitNextFrame([this] { InitBase::Init(); })); });
            });
    }
    platform::firebase::DependencyStatus DependencyStatus() const override { return m_status.load(); }
    std::shared_ptr<platform::firebase::FirebaseApp> FirebaseApp() const override
    {
        return std::atomic_load(&m_app);
    }

    std::atomic<std::thread::id> answeredOn{};

private:
    std::atomic<platform::firebase::DependencyStatus> m_status{
        platform::firebase::DependencyStatus::Available};
    std::shared_ptr<platform::firebase::FirebaseApp> m_app;
};

/// NetworkTest with the three SDK stand-ins set up in the test's folder, answering after a few
/// milliseconds of real time.
class AnalyticsTest : public NetworkTest
{
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        platform::Environment::SetEditorForTests(false);
        ConfigureFirebase({});
        platform::engineservices::EngineServicesSettings services;
        services.dataFolder = folder.path();
        services.initializationDelay = std::chrono::milliseconds(2);
        platform::engineservices::EngineServices::Configure(services);
        ConfigureIdentifier({});
    }

    void TearDown() override
    {
        platform::firebase::FirebaseApp::Shutdown();
        platform::engineservices::EngineServices::Shutdown();
        platform::adid::AdvertisingId::Shutdown();
        platform::Environment::SetEditorForTests(false);
        NetworkTest::TearDown();
    }

    void ConfigureFirebase(platform::firebase::FirebaseSettings settings)
    {
        settings.dataFolder = folder.path();
        settings.dependencyCheckDelay = std::chrono::milliseconds(2);
        platform::firebase::FirebaseApp::Configure(settings);
    }

    void ConfigureIdentifier(platform::adid::AdvertisingIdSettings settings)
    {
        settings.dataFolder = folder.path();
        settings.requestDelay = std::chrono::milliseconds(2);
        settings.fetcherDelay = std::chrono::milliseconds(2);
        platform::adid::AdvertisingId::Configure(settings);
    }

    /// Starts the engine services and waits for their worker thread to answer.
    void InitializeEngineServices()
    {
        std::atomic<bool> done{false};
        platform::engineservices::EngineServices::InitializeAsync([&](auto) { done = true; });
        ASSERT_TRUE(PumpUntil([&] { return done.load(); }));
    }
};

} // namespace framework::testing
