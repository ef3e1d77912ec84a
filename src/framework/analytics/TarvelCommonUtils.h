#pragma once

#include "base/Entity.h"

#include <memory>
#include <string>

namespace framework
{

/// The advertising identifier, from whichever of the platform's two sources answers first.
class TarvelCommonUtils
{
public:
    /// Seconds of engine time before the second source is asked.
#if defined(__ANDROID__)
    static constexpr float k_fetcherDelay = 0.5f;
#else
    static constexpr float k_fetcherDelay = 2.0f;
#endif

    TarvelCommonUtils() = delete;

    /// Starts the platform's identifier request and, k_fetcherDelay seconds later, the second
    /// fetcher; the first answer settles the result (the request's: Success with its flag set,
    /// else Fail with its error, its identifier kept either way; the fetcher's: Success). The
    /// answers arrive on other threads: read the result through Read() or ResultOf(), which take
    /// the same lock. Main thread only (the delay is a routine).
    static std::shared_ptr<Entity<std::string>> GetIdfa();
    /// The result's state, read under the lock that its producers write under.
    static EEntityResult ResultOf(const Entity<std::string>& idfa);
    /// A copy of the result, taken under that lock.
    static Entity<std::string> Read(const Entity<std::string>& idfa);
};

} // namespace framework
