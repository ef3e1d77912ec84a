#pragma once

#include "framework/analytics/IFirebaseInitializer.h"
#include "startup/base/InitBase.h"

#include <atomic>
#include <mutex>

namespace framework
{

/// Starts the crash-and-analytics SDK: its dependency check answers on a worker thread; the
/// answer is logged and stored there, and Initialized follows on the main thread two frames later
/// (also when the check failed: consumers test DependencyStatus and FirebaseApp themselves).
/// In the development editor it does nothing and never becomes Initialized.
class FirebaseInitializer final : public InitBase, public IFirebaseInitializer
{
public:
    void Init() override;
    platform::firebase::DependencyStatus DependencyStatus() const override;
    std::shared_ptr<platform::firebase::FirebaseApp> FirebaseApp() const override;

private:
    void OnDependencyCheck(platform::firebase::DependencyStatus status);

    mutable std::mutex m_mutex; ///< the two fields are written on the SDK's thread
    platform::firebase::DependencyStatus m_status = platform::firebase::DependencyStatus::Available;
    std::shared_ptr<platform::firebase::FirebaseApp> m_app;
    std::atomic<bool> m_started{false};
};

} // namespace framework
