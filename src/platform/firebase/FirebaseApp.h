#pragma once

#include "platform/firebase/FirebaseSettings.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::firebase
{

/// The name of a dependency status ("Available", "Missing", ...).
std::string_view DependencyStatusName(DependencyStatus status);

/// A call to the SDK that cannot be made (for example, the dependency check failing to start).
class FirebaseError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// The SDK's application object and the SDK's process-wide set-up. Stand-in of the mobile
/// crash-and-analytics SDK: the dependency check answers later on a worker thread, and each step
/// can be made to fail through FirebaseSettings. Thread-safe.
class FirebaseApp
{
public:
    static constexpr std::string_view k_defaultName = "[DEFAULT]";

    explicit FirebaseApp(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }

    /// Sets the SDK up afresh: cancels answers still due, forgets the application object, the
    /// collection switch, user properties and recorded events. Call before anything else (tests
    /// call it in each set-up).
    static void Configure(FirebaseSettings settings);
    /// Cancels answers still due and joins the SDK's worker threads; the settings stay.
    static void Shutdown();
    /// One frame passed: frame-counted answers now due run (see answerAfterFrames).
    static void PumpFrame();
    static FirebaseSettings Settings();

    /// Checks and, where it can, repairs the SDK's dependencies: `onDone` is called once with the
    /// status, on a worker thread, after the configured delay. Throws FirebaseError when the check
    /// cannot start (FirebaseSettings::failToStartCheck); `onDone` is then never called.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onDone);
    /// The default application object, made on first use and the same afterwards; null when it
    /// cannot be made (FirebaseSettings::defaultAppUnavailable).
    static std::shared_ptr<FirebaseApp> DefaultInstance();

private:
    std::string m_name;
};

} // namespace platform::firebase
