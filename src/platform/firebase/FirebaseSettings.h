#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace platform::firebase
{

/// What the dependency check reports. The first value means that every dependency is available;
/// each other one names why not.
enum class DependencyStatus
{
    Available = 0,
    Disabled,
    Invalid,
    Missing,
    PermissionDenied,
    Updating,
    UpdateRequired,
    Other,
};

/// How the crash-and-analytics SDK stand-in behaves; tests set delays, statuses and failures here.
struct FirebaseSettings
{
    /// The application's data folder; events go to <dataFolder>/analytics/firebase-events.jsonl.
    /// Empty: events are kept in memory only.
    std::filesystem::path dataFolder;
    /// Headless runs: answers come this many frames (PumpFrame calls) after they are asked for, on
    /// the pumping thread, whatever the delays say; 0: after the delays, on worker threads.
    int answerAfterFrames = 0;
    /// Real time the dependency check takes before it answers on its worker thread.
    std::chrono::milliseconds dependencyCheckDelay{150};
    /// The status the check answers with.
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    /// Starting the check throws FirebaseError instead of starting it.
    bool failToStartCheck = false;
    /// The default application object cannot be made: DefaultInstance() returns null.
    bool defaultAppUnavailable = false;
    /// Whether analytics collection is on before anyone switches it.
    bool collectionEnabledAtStart = true;
    /// Share of events, 0 to 1, lost on the way (dropped with a warning).
    double eventLossRate = 0.0;
    /// Seed of the draws that decide which events are lost.
    std::uint32_t seed = 1;
};

} // namespace platform::firebase
