/*
 * Serves one HTTP connection under a single deadline. process_and_close_socket wraps the socket in
 * a DeadlineStream and hands it to httplib's process_request, which reads and writes through that
 * stream. Waiting for the socket is done in Wait, which polls for the shorter of the I/O timeout
 * and the time left, so all calls draw on the same budget. The stream only borrows the socket;
 * process_and_close_socket closes it afterwards.
 */
#include "game-server/BoundedHttpServer.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace game_server
{

namespace
{

using Clock = std::chrono::steady_clock;

// The buffer starts zeroed, so for a family other than IPv4 or IPv6 `ip` becomes empty and `port`
// keeps its value.
void Address(const sockaddr_storage& address, std::string& ip, int& port)
{
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET)
    {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
        port = ntohs(v4->sin_port);
    }
    else if (address.ss_family == AF_INET6)
    {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
        inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
        port = ntohs(v6->sin6_port);
    }
    ip = text.data();
}

/// A socket stream whose reads and writes all end by one deadline.
class DeadlineStream final : public httplib::Stream
{
public:
    DeadlineStream(int socket, Clock::time_point deadline, std::chrono::milliseconds ioTimeout)
        : m_socket(socket), m_deadline(deadline), m_ioTimeout(ioTimeout)
    {
    }

    bool is_readable() const override { return m_begin < m_end || Wait(POLLIN); }
    bool is_writable() const override { return Wait(POLLOUT); }

    // Receives up to 4096 bytes at once and serves later calls from them, so small reads do not
    // each cost a system call. May return less than `size`: with 10 bytes left, a request for 100
    // gets 10. Gives 0 when the peer has closed, -1 on timeout or error.
    ssize_t read(char* ptr, size_t size) override
    {
        if (m_begin == m_end)
        {
            if (!Wait(POLLIN))
            {
                return -1;
            }
            ssize_t received = 0;
            do
            {
                received = ::recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
            } while (received < 0 && errno == EINTR);
            if (received <= 0)
            {
                return received;
            }
            m_begin = 0;
            m_end = static_cast<std::size_t>(received);
        }
        const std::size_t count = std::min(size, m_end - m_begin);
        std::memcpy(ptr, m_buffer.data() + m_begin, count);
        m_begin += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!Wait(POLLOUT))
        {
            return -1;
        }
        ssize_t sent = 0;
        do
        {
            // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
            // would by default end the process. Fewer than `size` bytes may be sent.
            sent = ::send(m_socket, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        {
            Address(address, ip, port);
        }
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        {
            Address(address, ip, port);
        }
    }

    socket_t socket() const override { return m_socket; }

private:
    /// Waits until the socket is ready for `events`, at most the I/O timeout and never past the
    /// deadline.
    bool Wait(short events) const
    {
        for (;;)
        {
            // Recomputed after each EINTR, so signals cannot stretch the wait past the deadline.
            // With 300 ms left and a timeout of 2000 ms it polls for 300; less than 1 ms rounds to
            // 0 and fails.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(m_deadline - Clock::now());
            const auto wait = std::min(left, m_ioTimeout);
            if (wait.count() <= 0)
            {
                return false;
            }
            pollfd entry{m_socket, events, 0};
            const int ready = ::poll(&entry, 1, static_cast<int>(wait.count()));
            if (ready < 0 && errno == EINTR)
            {
                continue;
            }
            // A hang-up or error counts as ready, so that the next recv or send reports it.
            return ready > 0 && (entry.revents & (events | POLLHUP | POLLERR)) != 0;
        }
    }

    int m_socket;
    Clock::time_point m_deadline;
    std::chrono::milliseconds m_ioTimeout;
    std::array<char, 4096> m_buffer{};
    // Unread bytes run from m_begin up to, but not including, m_end; equal indexes mean an empty
    // buffer.
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace

bool BoundedHttpServer::process_and_close_socket(socket_t sock)
{
    DeadlineStream stream(sock, Clock::now() + m_requestTime, m_ioTimeout);
    bool closed = false;
    const bool served = process_request(stream, true, closed, nullptr);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return served;
}

} // namespace game_server
