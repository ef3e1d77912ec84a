#pragma once

#include "base/IInit.h"
#include "framework/network/IPacket.h"

#include <memory>

namespace framework
{

/// Sends packets to the game server.
class IGameClient : public virtual IInit
{
public:
    /// Starts the packet's request and returns before the answer arrives; the packet's handlers
    /// report the outcome. With `async` the request starts from a routine (which also runs at
    /// once). Main thread only.
    virtual void Send(std::shared_ptr<IPacket> packet, bool async) = 0;
};

} // namespace framework
