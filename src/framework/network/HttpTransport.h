#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace framework
{

/// One HTTP request to start.
struct HttpRequest
{
    std::string url;
    std::string method = "POST";
    std::string body;
    std::string contentType = "application/json";
};

/// Safety limits of the transport itself. The game's own time limits are measured on its ticker
/// by the client; these only make sure a request that nobody waits for any more ends some time.
struct HttpTransportSettings
{
    std::chrono::milliseconds connectTimeout{30'000};
    std::chrono::milliseconds transferTimeout{60'000};
    /// Longest answer body kept; a longer one ends the request as failed (no status, no body).
    std::size_t maximumBodyBytes = 1024 * 1024;
};

class HttpTransport;

/// A request in flight, and later its answer. Read on the main thread.
class HttpTransfer
{
public:
    HttpTransfer() = default;
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// True once the request ended: answered, failed to connect, or cut off by the transport.
    bool IsDone() const { return m_done; }
    /// The answer's status so far; 0 while no status line has arrived, for a request that got no
    /// answer, and for one whose body passed the transport's limit.
    long StatusCode() const;
    /// The body received so far.
    const std::string& Body() const { return m_body; }
    /// Why the transport ended the request without an answer; empty otherwise.
    const std::string& Error() const { return m_error; }

private:
    friend class HttpTransport;
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* transfer);

    void* m_easy = nullptr; ///< the transport's handle while in flight
    void* m_headers = nullptr;
    std::size_t m_maximumBodyBytes = 0;
    bool m_tooLarge = false;
    bool m_done = false;
    long m_status = 0;
    std::string m_body;
    std::string m_error;
};

/// HTTP requests over libcurl's multi interface, without blocking: Start() returns at once and
/// Poll(), called once per frame, moves every request on as far as its socket allows. Main
/// thread only. Requests to loopback addresses never go through a proxy.
class HttpTransport
{
public:
    explicit HttpTransport(HttpTransportSettings settings = {});
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    /// Starts `request` and returns its transfer, shared with the transport until it is done.
    /// A request that cannot even be made (out of memory, a bad URL) is done at once, status 0.
    std::shared_ptr<const HttpTransfer> Start(const HttpRequest& request);
    /// Moves the requests on and marks the ended ones done. Never blocks.
    void Poll();
    /// Requests still in flight.
    std::size_t Active() const { return m_active.size(); }

private:
    void Finish(HttpTransfer& transfer, int result);

    HttpTransportSettings m_settings;
    void* m_multi = nullptr;
    std::vector<std::shared_ptr<HttpTransfer>> m_active;
};

} // namespace framework
