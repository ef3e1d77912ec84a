#pragma once

#include <chrono>
#include <httplib.h>

namespace game_server
{

/// An HTTP server whose every connection is bounded in time as a whole: the request line, the
/// headers, the body and the answer share one deadline, so a client that sends a byte now and
/// then cannot hold a worker for longer than `requestTime`. Each read and write also waits at
/// most `ioTimeout`. One request per connection.
class BoundedHttpServer : public httplib::Server
{
public:
    BoundedHttpServer(std::chrono::milliseconds requestTime, std::chrono::milliseconds ioTimeout)
        : m_requestTime(requestTime), m_ioTimeout(ioTimeout)
    {
    }

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds m_requestTime;
    std::chrono::milliseconds m_ioTimeout;
};

} // namespace game_server
