#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <functional>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace framework::testing
{

/// An HTTP server on a free loopback port that answers every request with `handler`; for answers
/// the real game server never gives.
class ScriptedServer
{
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit ScriptedServer(Handler handler)
    {
        auto route = [handler](const httplib::Request& request, httplib::Response& response)
        {
            handler(request, response);
        };
        m_http.Get(R"(/.*)", route);
        m_http.Post(R"(/.*)", route);
        m_http.set_keep_alive_max_count(1); // lets the destructor stop at once
        m_port = m_http.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
        {
            throw std::runtime_error("ScriptedServer: no free loopback port");
        }
        m_thread = std::thread([this] { m_http.listen_after_bind(); });
        while (!m_http.is_running()) // stop() is ignored until the loop runs
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~ScriptedServer()
    {
        m_http.stop();
        m_thread.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    httplib::Server m_http;
    std::thread m_thread;
    int m_port = 0;
};

/// A loopback port that accepts connections (the kernel completes them) and never answers:
/// requests to it hang until the socket closes.
class SilentServer
{
public:
    SilentServer()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_socket, 64) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        {
            throw std::runtime_error("SilentServer: cannot listen on loopback");
        }
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_socket); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    int Socket() const { return m_socket; }

private:
    int m_socket = -1;
    int m_port = 0;
};

/// A loopback server that reads one raw request (headers and the body its Content-Length gives),
/// keeps the bytes and answers 200 with no body; for what a library server would not show, such
/// as the body of a GET.
class RawCaptureServer
{
public:
    RawCaptureServer()
    {
        m_thread = std::thread(
            [this]
            {
                const int connection = ::accept(m_listener.Socket(), nullptr, nullptr);
                if (connection < 0)
                {
                    return;
                }
                std::string request;
                char buffer[4096];
                while (!Complete(request))
                {
                    const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                    if (got <= 0)
                    {
                        break;
                    }
                    request.append(buffer, static_cast<std::size_t>(got));
                }
                const std::string answer =
                    "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
                ::close(connection);
                std::lock_guard lock(m_mutex);
                m_request = std::move(request);
            });
    }
    ~RawCaptureServer()
    {
        ::shutdown(m_listener.Socket(), SHUT_RDWR);
        m_thread.join();
    }

    std::string BaseUrl() const { return m_listener.BaseUrl(); }
    /// The request as received; empty until it has been read.
    std::string Request() const
    {
        std::lock_guard lock(m_mutex);
        return m_request;
    }

private:
    static bool Complete(const std::string& request)
    {
        const std::size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos)
        {
            return false;
        }
        std::size_t length = 0;
        const std::size_t header = request.find("Content-Length: ");
        if (header != std::string::npos && header < end)
        {
            length = std::stoul(request.substr(header + 16));
        }
        return request.size() >= end + 4 + length;
    }

    SilentServer m_listener;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::string m_request;
};

} // namespace framework::testing
