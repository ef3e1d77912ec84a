/*
 * Answers requests for an advertising identifier with one UUID per configuration. Both request
 * methods copy the settings under the lock, hand a job to the shared WorkerCalls and return; a job
 * that needs the identifier calls StoredIdentifier, which loads or makes it on first use and then
 * serves it from memory. Because such jobs take the state's mutex themselves, WorkerCalls is
 * stopped, pumped and given work with that mutex released.
 */
#include "platform/adid/AdvertisingId.h"

#include "engine/log/Logger.h"
#include "platform/engineservices/WorkerCalls.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <system_error>

namespace platform::adid
{

namespace
{
struct State
{
    // Guards settings and identifier. It is not recursive, so code holding it must not call
    // StoredIdentifier.
    std::mutex mutex;
    AdvertisingIdSettings settings;
    std::optional<std::string> identifier; ///< read or made once per configuration
    WorkerCalls workers;                   ///< has its own lock
};

State& Instance()
{
    // Built on first use, which the language makes thread-safe, so callers need no start-up order.
    static State state;
    return state;
}

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, "ADID", message);
}

std::string NewUuid()
{
    std::random_device device;
    // The distribution is over int because the standard does not allow character types here.
    std::uniform_int_distribution<int> byte(0, 255);
    unsigned char bytes[16];
    for (unsigned char& b : bytes)
    {
        b = static_cast<unsigned char>(byte(device));
    }
    // Replaces the high four bits only: 0xAB becomes 0x0B | 0x40 = 0x4B, so the third group starts
    // with 4.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    // Fixes the top two bits to binary 10: 0xFF becomes 0x3F | 0x80 = 0xBF, so the fourth group
    // starts with 8, 9, a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 dashes and the terminating null make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

/// Reads the kept identifier or makes and keeps a new one. Called with the state's lock held.
std::string LoadOrCreate(const std::filesystem::path& folder)
{
    if (folder.empty())
    {
        return NewUuid();
    }
    const std::filesystem::path file = folder / "adid" / "advertising-id";
    {
        std::ifstream in(file);
        std::string stored;
        // A missing or empty file falls through without a warning, as on a first run. getline
        // drops the newline written below, which would otherwise make 37 characters and fail
        // IsUuid.
        if (in && std::getline(in, stored))
        {
            if (AdvertisingId::IsUuid(stored))
            {
                return stored;
            }
            Warn("the kept advertising identifier in " + file.string() + " is not a UUID; making a new one");
        }
    }
    const std::string made = NewUuid();
    std::error_code error;
    // The error is not read here: without the folder the stream below cannot open, and the flush
    // check reports that.
    std::filesystem::create_directories(file.parent_path(), error);
    // Written aside and renamed into place, so a crash cannot leave half an identifier.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner scope closes this stream before the rename.
        std::ofstream out(temporary, std::ios::trunc);
        out << made << '\n';
        // Flushing brings a failed open or write to light before the rename could replace the kept
        // file.
        if (!out.flush())
        {
            Warn("cannot keep the advertising identifier in " + file.string() +
                 "; check that the data folder is writable");
            return made;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error)
    {
        // The new UUID is still returned and serves this configuration, though a later run will
        // not find it.
        Warn("cannot keep the advertising identifier in " + file.string() + ": " + error.message());
    }
    return made;
}
} // namespace

// Checks only the shape; hex digits may be of either case, and the version and variant bits are
// not looked at.
bool AdvertisingId::IsUuid(std::string_view text)
{
    if (text.size() != 36)
    {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast is needed because isxdigit is undefined for the negative values a plain char
        // can hold.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
        {
            return false;
        }
    }
    return true;
}

void AdvertisingId::Configure(AdvertisingIdSettings settings)
{
    State& state = Instance();
    // Must come before the lock: it joins the workers, and a running answer may be waiting for
    // this mutex in StoredIdentifier.
    state.workers.Shutdown();
    std::lock_guard lock(state.mutex);
    state.workers.AnswerAfterFrames(settings.answerAfterFrames);
    state.settings = std::move(settings);
    state.identifier.reset();
}

void AdvertisingId::Shutdown()
{
    Instance().workers.Shutdown();
}

void AdvertisingId::PumpFrame()
{
    Instance().workers.PumpFrame();
}

std::string AdvertisingId::StoredIdentifier()
{
    State& state = Instance();
    std::lock_guard lock(state.mutex);
    // Tested and filled under one lock, so two first callers at once cannot end up with different
    // UUIDs.
    if (!state.identifier)
    {
        state.identifier = LoadOrCreate(state.settings.dataFolder);
    }
    return *state.identifier;
}

bool AdvertisingId::RequestAdvertisingIdentifierAsync(RequestCallback callback)
{
    State& state = Instance();
    AdvertisingIdSettings settings;
    {
        std::lock_guard lock(state.mutex);
        // The answer follows the settings as they were at the call; the lock is released before
        // any work is scheduled.
        settings = state.settings;
    }
    if (!settings.requestSupported)
    {
        return false;
    }
    if (settings.requestAnswer == AdvertisingIdAnswer::NoAnswer)
    {
        return true;
    }
    state.workers.After(settings.requestDelay,
                        [settings, callback = std::move(callback)]
                        {
                            if (!callback)
                            {
                                return;
                            }
                            switch (settings.requestAnswer)
                            {
                            case AdvertisingIdAnswer::Identifier:
                                // Looked up when the answer is due, not when it was asked for, so
                                // any file access happens here.
                                callback(StoredIdentifier(), true, "");
                                break;
                            case AdvertisingIdAnswer::TrackingLimited:
                                callback(std::string(k_limitedIdentifier), false, settings.errorText);
                                break;
                            case AdvertisingIdAnswer::Error:
                                callback("", false, settings.errorText);
                                break;
                            case AdvertisingIdAnswer::NoAnswer:
                                break;
                            }
                        });
    return true;
}

void AdvertisingId::FetchAdvertisingId(FetchCallback callback)
{
    State& state = Instance();
    AdvertisingIdSettings settings;
    {
        std::lock_guard lock(state.mutex);
        settings = state.settings;
    }
    if (!settings.fetcherAnswers)
    {
        return;
    }
    state.workers.After(settings.fetcherDelay,
                        [callback = std::move(callback)]
                        {
                            if (callback)
                            {
                                callback(StoredIdentifier());
                            }
                        });
}

} // namespace platform::adid
