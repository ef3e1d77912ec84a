#pragma once

#include "framework/network/ErrorResponseArgs.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace framework
{

class IPacket;

/// The handlers a sender attaches to a packet; each call stores one handler, replacing an earlier
/// one, and returns the packet for chaining.
class IOnPacketFinish
{
public:
    virtual ~IOnPacketFinish() = default;

    virtual IPacket& OnSuccess(std::function<void()> action) = 0;
    virtual IPacket& OnFail(std::function<void()> action) = 0;
};

/// One request to the game server together with its answer. Shared as std::shared_ptr<IPacket>
/// between the sender and the client, which keeps it until it is settled. Main thread only.
class IPacket : public IOnPacketFinish
{
public:
    virtual std::string Id() const = 0;
    /// The request object as JSON; null for a packet without one.
    virtual const nlohmann::json& Request() const = 0;
    /// The server's base URL followed by the packet's path.
    virtual std::string Url() const = 0;
    virtual std::string Method() const = 0;
    /// The answer's body as received.
    virtual const std::string& ResponseRaw() const = 0;
    /// The answer's HTTP status; 0 when no answer arrived.
    virtual long long ResponseCode() const = 0;
    virtual void SetResponseCode(long long code) = 0;
    virtual bool IsDone() const = 0;
    /// The server's error record of a failed answer, or the 500 fallback.
    virtual ErrorResponseArgs ErrorMessage() const = 0;
    /// Settles the packet with the answer's body (ResponseCode set first). Throws, after logging the
    /// body, when a body that must be decoded is not valid JSON; the packet then stays unsettled.
    virtual void DeserializeResponse(const std::string& json) = 0;
};

} // namespace framework
