#include "startup/FirebaseInitializer.h"

#include "framework/runtime/Cor.h"
#include "platform/engineservices/Environment.h"
#include "startup/base/Dbg.h"

#include <string>

namespace framework
{

using Status = platform::firebase::DependencyStatus;

void FirebaseInitializer::Init()
{
    if (platform::Environment::IsEditor() || m_started.exchange(true))
    {
        return;
    }
    try
    {
        platform::firebase::FirebaseApp::CheckAndFixDependenciesAsync([this](Status status)
                                                                      { OnDependencyCheck(status); });
    }
    catch (const std::exception& e)
    {
        Dbg::LogError(e);
    }
}

void FirebaseInitializer::OnDependencyCheck(Status status)
{
    if (status != Status::Available)
    {
        Dbg::LogError("Could not resolve all Firebase dependencies: " +
                      std::string(platform::firebase::DependencyStatusName(status)));
    }
    else
    {
        auto app = platform::firebase::FirebaseApp::DefaultInstance();
        {
            std::lock_guard lock(m_mutex);
            m_app = std::move(app);
        }
        Dbg::Log("Firebase initialized successfully");
    }
    {
        std::lock_guard lock(m_mutex);
        m_status = status;
    }
    // Initialized is written and Initialize raised on the main thread only.
    Cor::RunSync([this] { Cor::Run(Cor::WaitNextFrame([this] { InitBase::Init(); }, false, 1)); });
}

Status FirebaseInitializer::DependencyStatus() const
{
    std::lock_guard lock(m_mutex);
    return m_status;
}

std::shared_ptr<platform::firebase::FirebaseApp> FirebaseInitializer::FirebaseApp() const
{
    std::lock_guard lock(m_mutex);
    return m_app;
}

} // namespace framework
