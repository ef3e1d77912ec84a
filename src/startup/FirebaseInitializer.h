#pragma once

#include "base/InitBase.h"
#include "framework/analytics/IFirebaseInitializer.h"

#include <atomic>
#include <memory>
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
    FirebaseInitializer();
    ~FirebaseInitializer() override;
    void Init() override;
    platform::firebase::DependencyStatus DependencyStatus() const override;
    std::shared_ptr<platform::firebase::FirebaseApp> FirebaseApp() const override;

private:
    /// What the SDK's thread writes; shared with its callback, which may outlive this object.
    struct State
    {
        std::mutex mutex;
        platform::firebase::DependencyStatus status = platform::firebase::DependencyStatus::Available;
        std::shared_ptr<platform::firebase::FirebaseApp> app;
        bool alive = true; ///< main thread only: false once the initializer is gone
    };
    static void OnDependencyCheck(const std::shared_ptr<State>& state, FirebaseInitializer* self,
                                  platform::firebase::DependencyStatus status);

    std::shared_ptr<State> m_state;
    std::atomic<bool> m_started{false};
};

} // namespace framework
