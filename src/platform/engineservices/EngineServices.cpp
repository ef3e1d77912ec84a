/*
 * Drives the services through their initialisation states and hands the outcome to the waiting
 * callers. InitializeAsync queues a completion and schedules one answer on the shared WorkerCalls;
 * that answer settles the state, empties the queue and calls the completions. Everything lives in
 * one process-wide state behind a mutex, which is released before completions run so that they may
 * call back in. Configure resets that state, and PumpFrame moves answers along when they are
 * counted in frames.
 */
#include "platform/engineservices/EngineServices.h"

#include "engine/log/Logger.h"
#include "platform/engineservices/EngineServicesState.h"

namespace platform::engineservices
{

namespace detail
{
// Built on first use, which the language makes thread-safe. The workers are the last member and so
// are destroyed first, joining their threads while the mutex and the other members still exist.
EngineServicesState& EngineServicesState::Instance()
{
    static EngineServicesState state;
    return state;
}
} // namespace detail

std::string_view StateName(ServicesInitializationState state)
{
    switch (state)
    {
    case ServicesInitializationState::Uninitialized:
        return "Uninitialized";
    case ServicesInitializationState::Initializing:
        return "Initializing";
    case ServicesInitializationState::Initialized:
        return "Initialized";
    }
    return "Unknown";
}

void EngineServices::Configure(EngineServicesSettings settings)
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    // Must come before the lock: Shutdown() joins workers whose answer takes this same mutex, so
    // joining with it held would deadlock. For the same reason Configure() must not be called from
    // a completion on a worker thread.
    state.workers.Shutdown();
    std::lock_guard lock(state.mutex);
    // Appending to an empty folder would give a relative path, so the empty case is kept apart to
    // mean memory only.
    const std::filesystem::path file = settings.dataFolder.empty()
                                           ? std::filesystem::path{}
                                           : settings.dataFolder / "analytics" / "engine-events.jsonl";
    state.calls = std::make_shared<JsonLinesFile>(file);
    state.state = ServicesInitializationState::Uninitialized;
    // Completions of a cancelled initialisation are dropped without being called.
    state.waiting.clear();
    state.random.seed(settings.seed);
    state.workers.AnswerAfterFrames(settings.answerAfterFrames);
    state.settings = std::move(settings);
}

void EngineServices::Shutdown()
{
    detail::EngineServicesState::Instance().workers.Shutdown();
}

void EngineServices::PumpFrame()
{
    detail::EngineServicesState::Instance().workers.PumpFrame();
}

EngineServicesSettings EngineServices::Settings()
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::lock_guard lock(state.mutex);
    return state.settings;
}

void EngineServices::InitializeAsync(Completion onDone)
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::chrono::milliseconds delay{};
    {
        std::unique_lock lock(state.mutex);
        if (state.state == ServicesInitializationState::Initialized)
        {
            // The mutex is not recursive, so a completion that asks for State() would deadlock if
            // it were still held.
            lock.unlock();
            if (onDone)
            {
                onDone(std::nullopt);
            }
            return;
        }
        // Queued before the Initializing check, so first and later callers alike share the one
        // answer.
        if (onDone)
        {
            state.waiting.push_back(std::move(onDone));
        }
        if (state.state == ServicesInitializationState::Initializing)
        {
            return;
        }
        // Set under the same lock as the checks above, so of several simultaneous callers only one
        // schedules the answer.
        state.state = ServicesInitializationState::Initializing;
        delay = state.settings.initializationDelay;
    }
    state.workers.After(delay,
                        [&state]
                        {
                            std::vector<Completion> waiting;
                            std::optional<std::string> error;
                            {
                                // The failure setting is read when the answer comes, not when it
                                // was asked for.
                                std::lock_guard lock(state.mutex);
                                if (state.settings.initializationFails)
                                {
                                    error = state.settings.initializationError;
                                    state.state = ServicesInitializationState::Uninitialized;
                                }
                                else
                                {
                                    state.state = ServicesInitializationState::Initialized;
                                }
                                // Taking the whole list lets a completion retry after a failure:
                                // the state is Uninitialized again, and its new entry goes into an
                                // empty queue instead of the one being walked.
                                waiting.swap(state.waiting);
                            }
                            engine::Logger::Default().Write(
                                error ? engine::LogSeverity::Warning : engine::LogSeverity::Log, "ESVC",
                                error ? "online services initialisation failed: " + *error
                                      : std::string("online services initialised"));
                            for (Completion& completion : waiting)
                            {
                                completion(error);
                            }
                        });
}

ServicesInitializationState EngineServices::State()
{
    detail::EngineServicesState& state = detail::EngineServicesState::Instance();
    std::lock_guard lock(state.mutex);
    return state.state;
}

} // namespace platform::engineservices
