#include "platform/firebase/FirebaseApp.h"

#include "engine/log/Logger.h"
#include "platform/firebase/FirebaseState.h"

namespace platform::firebase
{

namespace detail
{
FirebaseState& FirebaseState::Instance()
{
    static FirebaseState state;
    return state;
}
} // namespace detail

std::string_view DependencyStatusName(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::Disabled:
        return "Disabled";
    case DependencyStatus::Invalid:
        return "Invalid";
    case DependencyStatus::Missing:
        return "Missing";
    case DependencyStatus::PermissionDenied:
        return "PermissionDenied";
    case DependencyStatus::Updating:
        return "Updating";
    case DependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case DependencyStatus::Other:
        return "Other";
    }
    return "Unknown";
}

void FirebaseApp::Configure(FirebaseSettings settings)
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    // Shut down before the lock is taken: an answer already running may need state.mutex, so
    // waiting for its thread while holding the mutex would deadlock.
    state.workers.Shutdown();
    std::lock_guard lock(state.mutex);
    const std::filesystem::path file = settings.dataFolder.empty()
                                           ? std::filesystem::path{}
                                           : settings.dataFolder / "analytics" / "firebase-events.jsonl";
    // A new object instead of a cleared one, so a caller that copied the old pointer can finish
    // with the old file.
    state.events = std::make_shared<JsonLinesFile>(file);
    state.collectionEnabled = settings.collectionEnabledAtStart;
    state.userProperties.clear();
    state.defaultApp.reset();
    state.random.seed(settings.seed);
    state.workers.AnswerAfterFrames(settings.answerAfterFrames);
    // Moved last because the lines above still read from it.
    state.settings = std::move(settings);
}

void FirebaseApp::Shutdown()
{
    detail::FirebaseState::Instance().workers.Shutdown();
}

void FirebaseApp::PumpFrame()
{
    detail::FirebaseState::Instance().workers.PumpFrame();
}

FirebaseSettings FirebaseApp::Settings()
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone)
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::chrono::milliseconds delay{};
    {
        std::lock_guard lock(state.mutex);
        if (state.settings.failToStartCheck)
        {
            throw FirebaseError("the dependency check could not be started (simulated)");
        }
        delay = state.settings.dependencyCheckDelay;
    }
    state.workers.After(delay,
                        [&state, onDone = std::move(onDone)]
                        {
                            DependencyStatus status = DependencyStatus::Available;
                            {
                                std::lock_guard lock(state.mutex);
                                // Read when the answer runs, not when the check was asked for, so
                                // it reflects the settings in force at that moment.
                                status = state.settings.dependencyStatus;
                            }
                            engine::Logger::Default().Write(engine::LogSeverity::Log, "FIRB",
                                                            "dependency check finished: " +
                                                                std::string(DependencyStatusName(status)));
                            // The mutex is released by now, so the callback may call back into
                            // FirebaseApp, for example DefaultInstance(), which locks this
                            // non-recursive mutex. An empty callback is skipped, since calling it
                            // would throw std::bad_function_call.
                            if (onDone)
                            {
                                onDone(status);
                            }
                        });
}

std::shared_ptr<FirebaseApp> FirebaseApp::DefaultInstance()
{
    detail::FirebaseState& state = detail::FirebaseState::Instance();
    std::lock_guard lock(state.mutex);
    if (state.settings.defaultAppUnavailable)
    {
        return nullptr;
    }
    if (!state.defaultApp)
    {
        state.defaultApp = std::make_shared<FirebaseApp>(std::string(k_defaultName));
    }
    return state.defaultApp;
}

} // namespace platform::firebase
