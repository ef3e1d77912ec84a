/*
 * Runs HTTP requests on one libcurl multi handle from the caller's thread. Start configures an
 * easy handle, adds it to the multi handle and lists the transfer in m_active; Poll drives the
 * sockets, during which Collect gathers body bytes, and passes ended transfers to Finish, which
 * releases the handle and stores the outcome. libcurl holds only raw pointers to a transfer, so
 * m_active must own it while it is in flight, even if the caller drops its share.
 */
#include "framework/network/HttpTransport.h"

#include "base/Dbg.h"

#include <algorithm>
#include <curl/curl.h>
#include <mutex>

namespace framework
{

namespace
{
void GlobalInit()
{
    // libcurl needs its global setup before the first handle is made; further transports skip it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* handle)
{
    return static_cast<CURLM*>(handle);
}

CURL* Easy(void* handle)
{
    return static_cast<CURL*>(handle);
}
} // namespace

HttpTransfer::~HttpTransfer()
{
    // libcurl uses the header list without copying it, so the list has to live as long as the
    // request.
    curl_slist_free_all(static_cast<curl_slist*>(m_headers));
}

long HttpTransfer::StatusCode() const
{
    // Only a transfer in flight has a handle to ask; later the stored status answers. An oversized
    // one reports 0 even before Finish has run.
    if (m_done || !m_easy || m_tooLarge)
    {
        return m_tooLarge ? 0 : m_status;
    }
    long status = 0;
    curl_easy_getinfo(Easy(m_easy), CURLINFO_RESPONSE_CODE, &status);
    return status;
}

std::size_t HttpTransfer::Collect(char* data, std::size_t size, std::size_t count, void* transfer)
{
    auto* self = static_cast<HttpTransfer*>(transfer);
    const std::size_t length = size * count;
    // Comparing with the room left avoids overflow in a sum, and the body never exceeds the
    // maximum, so the subtraction cannot wrap. With a maximum of 100 and 90 bytes held, 10 more
    // fit and 11 end the transfer.
    if (length > self->m_maximumBodyBytes - self->m_body.size())
    {
        // Anything but `length` makes libcurl end the transfer.
        self->m_tooLarge = true;
        return 0;
    }
    self->m_body.append(data, length);
    return length;
}

HttpTransport::HttpTransport(HttpTransportSettings settings) : m_settings(settings)
{
    GlobalInit();
    m_multi = curl_multi_init();
    if (!m_multi)
    {
        Dbg::LogError("HttpTransport: libcurl could not make its multi handle; no request will be sent");
    }
}

HttpTransport::~HttpTransport()
{
    // Easy handles must leave the multi handle before it is cleaned up. Callers may still hold
    // these transfers, so each is marked done with an error.
    for (const std::shared_ptr<HttpTransfer>& transfer : m_active)
    {
        curl_multi_remove_handle(Multi(m_multi), Easy(transfer->m_easy));
        curl_easy_cleanup(Easy(transfer->m_easy));
        transfer->m_easy = nullptr;
        transfer->m_done = true;
        transfer->m_error = "the transport was closed";
    }
    curl_multi_cleanup(Multi(m_multi));
}

std::shared_ptr<const HttpTransfer> HttpTransport::Start(const HttpRequest& request)
{
    auto transfer = std::make_shared<HttpTransfer>();
    transfer->m_maximumBodyBytes = m_settings.maximumBodyBytes;
    CURL* easy = m_multi ? curl_easy_init() : nullptr;
    if (!easy)
    {
        transfer->m_done = true;
        transfer->m_error = "libcurl could not make a request";
        return transfer;
    }
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    // Without this, libcurl holds larger bodies back for a second waiting for "100 Continue".
    headers = curl_slist_append(headers, "Expect:");
    transfer->m_headers = headers;

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise the body
    // would end at its first zero byte. The copy lets `request` go away after Start returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    // Replaces only the method word: a GET started here still carries its body.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_settings.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_settings.transferTimeout.count()));

    transfer->m_easy = easy;
    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK)
    {
        curl_easy_cleanup(easy);
        transfer->m_easy = nullptr;
        transfer->m_done = true;
        transfer->m_error = "libcurl could not start the request";
        return transfer;
    }
    // Listed before Poll, which returns early on an empty list and finds ended transfers only
    // there.
    m_active.push_back(transfer);
    // Begins connecting now rather than at the next frame.
    Poll();
    return transfer;
}

void HttpTransport::Poll()
{
    if (!m_multi || m_active.empty())
    {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &queued))
    {
        if (message->msg != CURLMSG_DONE)
        {
            continue;
        }
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        auto found =
            std::find_if(m_active.begin(), m_active.end(),
                         [owner](const std::shared_ptr<HttpTransfer>& t) { return t.get() == owner; });
        if (found == m_active.end())
        {
            continue;
        }
        // Takes a share before the erase, since the list may hold the last one and Finish still
        // needs the transfer.
        const std::shared_ptr<HttpTransfer> transfer = *found;
        m_active.erase(found);
        Finish(*transfer, static_cast<int>(message->data.result));
    }
}

void HttpTransport::Finish(HttpTransfer& transfer, int result)
{
    CURL* easy = Easy(transfer.m_easy);
    // Read before the cleanup below, which destroys the handle holding the status.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(Multi(m_multi), easy);
    curl_easy_cleanup(easy);
    transfer.m_easy = nullptr;
    transfer.m_status = status;
    // Tested before `result`, because stopping in Collect also makes libcurl report a write error,
    // and the size message is the more exact one.
    if (transfer.m_tooLarge)
    {
        transfer.m_status = 0;
        transfer.m_body.clear();
        transfer.m_body.shrink_to_fit();
        transfer.m_error =
            "the answer is larger than " + std::to_string(transfer.m_maximumBodyBytes) + " bytes";
        Dbg::LogWarning("HttpTransport: " + transfer.m_error + "; the request failed");
    }
    else if (result != CURLE_OK)
    {
        transfer.m_error = curl_easy_strerror(static_cast<CURLcode>(result));
    }
    transfer.m_done = true;
}

} // namespace framework
