#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace platform::adid
{

/// How the platform's identifier request answers.
enum class AdvertisingIdAnswer
{
    Identifier,      ///< the identifier, success flag set
    TrackingLimited, ///< the all-zero identifier, success flag clear, an error text
    Error,           ///< no identifier, success flag clear, an error text
    NoAnswer,        ///< the request is accepted and never answered
};

/// How the advertising-identifier stand-in behaves; tests set delays and answers here.
struct AdvertisingIdSettings
{
    /// The identifier is kept in <dataFolder>/adid/advertising-id, made once and then reused.
    /// Empty: kept in memory for the configuration's life.
    std::filesystem::path dataFolder;
    /// Headless runs: answers come this many frames (PumpFrame calls) after they are asked for, on
    /// the pumping thread, whatever the delays say; 0: after the delays, on worker threads.
    int answerAfterFrames = 0;
    /// The platform's request is not supported: it returns false and never answers.
    bool requestSupported = true;
    std::chrono::milliseconds requestDelay{50};
    AdvertisingIdAnswer requestAnswer = AdvertisingIdAnswer::Identifier;
    std::string errorText = "the advertising identifier is not available (simulated)";
    /// The second fetcher answers after this delay, or never when `fetcherAnswers` is false.
    std::chrono::milliseconds fetcherDelay{50};
    bool fetcherAnswers = true;
};

} // namespace platform::adid
