#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform::engineservices
{

/// How the stand-in of the engine vendor's online services and analytics service behaves; tests
/// set delays and failures here.
struct EngineServicesSettings
{
    /// The application's data folder; calls are recorded in <dataFolder>/analytics/engine-events.jsonl.
    /// Empty: recorded in memory only.
    std::filesystem::path dataFolder;
    /// Headless runs: answers come this many frames (PumpFrame calls) after they are asked for, on
    /// the pumping thread, whatever the delays say; 0: after the delays, on worker threads.
    int answerAfterFrames = 0;
    /// Real time the initialisation takes before it answers on its worker thread.
    std::chrono::milliseconds initializationDelay{100};
    /// The initialisation answers with an error (`initializationError`) and the services stay
    /// uninitialised.
    bool initializationFails = false;
    std::string initializationError = "the online services could not be reached (simulated)";
    /// Share of custom-data calls, 0 to 1, that throw EngineServicesError.
    double customDataFailureRate = 0.0;
    /// Seed of the failure draws.
    std::uint32_t seed = 1;
};

} // namespace platform::engineservices
