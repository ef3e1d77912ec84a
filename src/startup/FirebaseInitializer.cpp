/*
 * Runs the SDK's dependency check once and carries its answer from the worker thread to the main
 * thread. The results go into a shared State that the callbacks keep alive, and the initializer
 * itself is touched only after State says it still exists.
 */
#include "startup/FirebaseInitializer.h"

#include "base/Dbg.h"
#include "framework/runtime/Cor.h"
#include "platform/engineservices/Environment.h"

#include <string>

namespace framework
{

using Status = platform::firebase::DependencyStatus;

FirebaseInitializer::FirebaseInitializer() : m_state(std::make_shared<State>()) {}

FirebaseInitializer::~FirebaseInitializer()
{
    // Callbacks still queued hold the State too; they see false and leave the destroyed object
    // alone.
    m_state->alive = false;
}

void FirebaseInitializer::Init()
{
    // The editor test comes first, so m_started stays false there. The atomic exchange lets just
    // one caller through, even if two arrive together.
    if (platform::Environment::IsEditor() || m_started.exchange(true))
    {
        return;
    }
    try
    {
        std::shared_ptr<State> state = m_state;
        platform::firebase::FirebaseApp::CheckAndFixDependenciesAsync(
            [state, this](Status status) { OnDependencyCheck(state, this, status); });
    }
    catch (const std::exception& e)
    {
        Dbg::LogError(e);
    }
}

// Static, because it may run after the initializer is gone; self is only passed along here, not
// dereferenced.
void FirebaseInitializer::OnDependencyCheck(const std::shared_ptr<State>& state, FirebaseInitializer* self,
                                            Status status)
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
            std::lock_guard lock(state->mutex);
            state->app = std::move(app);
        }
        Dbg::Log("Firebase initialized successfully");
    }
    {
        // Stored on success and failure alike, and before the main-thread step is queued, so
        // handlers of Initialize read the final status.
        std::lock_guard lock(state->mutex);
        state->status = status;
    }
    // Initialized is written and Initialize raised on the main thread only, and only while the
    // initializer still exists (checked there, where it is destroyed).
    Cor::RunSync(
        [state, self]
        {
            if (state->alive)
            {
                Cor::Run(Cor::WaitNextFrame(
                    [state, self]
                    {
                        // Tested again because the initializer may have been destroyed during the
                        // frame waited.
                        if (state->alive)
                        {
                            // The qualified call reaches the base class; a plain Init() would
                            // enter the override and return at m_started.
                            self->InitBase::Init();
                        }
                    },
                    false, 1));
            }
        });
}

Status FirebaseInitializer::DependencyStatus() const
{
    // Reads Available, the initial value, until the check has answered.
    std::lock_guard lock(m_state->mutex);
    return m_state->status;
}

std::shared_ptr<platform::firebase::FirebaseApp> FirebaseInitializer::FirebaseApp() const
{
    // Null before the answer arrives and after a failed check.
    std::lock_guard lock(m_state->mutex);
    return m_state->app;
}

} // namespace framework
