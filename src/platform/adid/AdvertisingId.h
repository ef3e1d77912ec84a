#pragma once

#include "platform/adid/AdvertisingIdSettings.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform::adid
{

/// Stand-in of the platform's advertising identifier: the platform's asynchronous request and a
/// second identifier fetcher. Both answer on worker threads with one random UUID kept in the data
/// folder, so it stays the same across runs. Process-wide; thread-safe.
class AdvertisingId
{
public:
    /// Identifier, success flag, error text (empty on success).
    using RequestCallback =
        std::function<void(const std::string& identifier, bool success, const std::string& error)>;
    using FetchCallback = std::function<void(const std::string& identifier)>;

    static constexpr std::string_view k_limitedIdentifier = "00000000-0000-0000-0000-000000000000";

    AdvertisingId() = delete;

    /// Sets the stand-in up afresh; cancels answers still due. The stored identifier is read (or
    /// made) again from the new data folder on first use.
    static void Configure(AdvertisingIdSettings settings);
    /// Cancels answers still due and joins the worker threads; the settings stay.
    static void Shutdown();
    /// One frame passed: frame-counted answers now due run (see answerAfterFrames).
    static void PumpFrame();

    /// The platform's request: false when not supported (no answer then); otherwise `callback` is
    /// called once on a worker thread as AdvertisingIdSettings::requestAnswer says.
    static bool RequestAdvertisingIdentifierAsync(RequestCallback callback);
    /// The second fetcher: `callback` is called once on a worker thread with the identifier,
    /// unless the settings say it never answers.
    static void FetchAdvertisingId(FetchCallback callback);

    /// The identifier both sources answer with: read from the data folder, or made and stored there
    /// the first time. A stored text that is not a UUID is replaced, with a warning.
    static std::string StoredIdentifier();
    /// True for a text of the form 8-4-4-4-12 hexadecimal digits.
    static bool IsUuid(std::string_view text);
};

} // namespace platform::adid
