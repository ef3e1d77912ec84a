/*
 * Races two platform sources for the advertising identifier and lets callers poll one shared
 * result. Both callbacks test for Pending and write under the same lock, so a result changes at
 * most once, and a copy read after it has left Pending is final.
 */
#include "framework/analytics/TarvelCommonUtils.h"

#include "framework/runtime/Cor.h"
#include "platform/adid/AdvertisingId.h"

#include <mutex>

namespace framework
{

namespace
{
/// The one lock under which the two sources test and settle a result.
std::mutex s_idfaLock;
} // namespace

std::shared_ptr<Entity<std::string>> TarvelCommonUtils::GetIdfa()
{
    auto result = std::make_shared<Entity<std::string>>();
    // Each callback holds its own shared_ptr, so the result stays alive for a late answer even if
    // the caller has let go of it.
    platform::adid::AdvertisingId::RequestAdvertisingIdentifierAsync(
        [result](const std::string& identifier, bool success, const std::string& error)
        {
            std::lock_guard lock(s_idfaLock);
            if (result->Result != EEntityResult::Pending)
            {
                return;
            }
            result->Value = identifier;
            if (!success)
            {
                result->Error = error;
            }
            result->Result = success ? EEntityResult::Success : EEntityResult::Fail;
        });
    // The fetcher is asked even if the request has already answered. With a delay of 0.5, a
    // request that answers after 0.3 seconds wins, and the fetcher's later answer is discarded by
    // the Pending test.
    Cor::Run(Cor::Delay(k_fetcherDelay, nullptr,
                        [result]
                        {
                            platform::adid::AdvertisingId::FetchAdvertisingId(
                                [result](const std::string& identifier)
                                {
                                    std::lock_guard lock(s_idfaLock);
                                    if (result->Result != EEntityResult::Pending)
                                    {
                                        return;
                                    }
                                    result->Value = identifier;
                                    result->Result = EEntityResult::Success;
                                });
                        }));
    return result;
}

EEntityResult TarvelCommonUtils::ResultOf(const Entity<std::string>& idfa)
{
    std::lock_guard lock(s_idfaLock);
    return idfa.Result;
}

// The returned copy is made before the lock is released, so its value, error and state belong
// together.
Entity<std::string> TarvelCommonUtils::Read(const Entity<std::string>& idfa)
{
    std::lock_guard lock(s_idfaLock);
    return idfa;
}

} // namespace framework
