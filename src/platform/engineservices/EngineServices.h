#pragma once

#include "platform/engineservices/EngineServicesSettings.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::engineservices
{

/// State of the online-services core.
enum class ServicesInitializationState
{
    Uninitialized,
    Initializing,
    Initialized,
};

std::string_view StateName(ServicesInitializationState state);

/// A call to the vendor's services that failed.
class EngineServicesError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// Stand-in of the engine vendor's online-services core: asynchronous initialisation that answers
/// on a worker thread and may fail (EngineServicesSettings). Process-wide; thread-safe.
class EngineServices
{
public:
    using Completion = std::function<void(std::optional<std::string> error)>;

    EngineServices() = delete;

    /// Sets the services up afresh (uninitialised, nothing recorded); cancels answers still due.
    static void Configure(EngineServicesSettings settings);
    /// Cancels answers still due and joins the worker threads; settings and state stay.
    static void Shutdown();
    /// One frame passed: frame-counted answers now due run (see answerAfterFrames).
    static void PumpFrame();
    static EngineServicesSettings Settings();

    /// Starts the initialisation: the state becomes Initializing, and after the configured delay,
    /// on a worker thread, Initialized (or back to Uninitialized on failure) before `onDone` (may
    /// be empty) is called with no error or the error text. Initialised already: `onDone` is called
    /// at once on this thread. Initialising already: `onDone` joins the answer of the first call.
    static void InitializeAsync(Completion onDone);
    static ServicesInitializationState State();
};

} // namespace platform::engineservices
