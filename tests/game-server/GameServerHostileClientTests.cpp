// Clients that try to crash, flood or starve the server.

#include "engine/log/Logger.h"
#include "game-server/Server.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace game_server::testing
{
namespace
{

using Clock = std::chrono::steady_clock;
constexpr const char* k_send = "/api/bot/send_message";

/// A raw TCP connection to the server, for requests no HTTP library would send.
class RawClient
{
public:
    // A failed connection is only remembered, since a constructor cannot return a result. Check
    // Connected() before relying on an answer.
    explicit RawClient(int port)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_connected; }
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the whole test process. A partial send counts as failure too.
    bool Send(const std::string& bytes)
    {
        return ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    /// True when the server has answered or closed the connection.
    bool Readable(std::chrono::milliseconds wait)
    {
        // poll() reports a hang-up or error even when only POLLIN is requested, so a closed
        // connection also makes this true.
        pollfd entry{m_socket, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(wait.count())) > 0;
    }
    /// Everything the server sends until it closes the connection, waiting at most `wait`.
    std::string Receive(std::chrono::milliseconds wait = std::chrono::milliseconds(5000))
    {
        std::string answer;
        const auto deadline = Clock::now() + wait;
        char buffer[4096];
        while (Clock::now() < deadline && Readable(std::chrono::milliseconds(100)))
        {
            const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, 0);
            // Zero means that the server closed the connection and a negative value means an
            // error. Either way, the bytes gathered so far are returned.
            if (got <= 0)
            {
                break;
            }
            answer.append(buffer, static_cast<std::size_t>(got));
        }
        return answer;
    }

private:
    int m_socket = -1;
    bool m_connected = false;
};

class GameServerHostileClientTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Logger::Default().SetConsoleOutput(false); }
    // The server goes first, so that whatever it logs while stopping still stays off the console.
    void TearDown() override
    {
        server.reset();
        engine::Logger::Default().SetConsoleOutput(true);
    }

    // Host, port and database are overwritten whatever the test passes in; its other settings are
    // kept. Port 0 lets the system choose a free port, which is why clients ask the server for its
    // port after the start.
    void Start(ServerSettings settings = {})
    {
        settings.host = "127.0.0.1";
        settings.port = 0;
        settings.database = ":memory:";
        server = std::make_unique<Server>(settings);
        server->Start();
    }

    httplib::Result Post(const std::string& body)
    {
        httplib::Client http("127.0.0.1", server->Port());
        // Bounds the wait, so that a server that no longer answers gives an empty result, which
        // the tests check before they look at the status.
        http.set_read_timeout(std::chrono::seconds(5));
        return http.Post(k_send, body, "application/json");
    }

    // Puts the given number of arrays inside two objects. A depth of 2 gives "x":[[]] and a body
    // that is four levels deep in all.
    static std::string Nested(std::size_t depth)
    {
        return R"({"Action":"a","EventData":{"x":)" + std::string(depth, '[') + std::string(depth, ']') +
               "}}";
    }

    engine::ScopedLogCapture log;
    std::unique_ptr<Server> server;
};

// Tests both sides of the limit and then a depth far past it, where work that recurses once per
// level could exhaust the stack.
TEST_F(GameServerHostileClientTest, DeeplyNestedBodyIsRefusedBeforeAnyRecursiveWork)
{
    Start();
    // The body itself is two levels deep before the arrays.
    const std::size_t inner = Api::k_maximumDepth - 2;
    // The first body reaches exactly the maximum depth and is accepted. One more array is already
    // refused, and so are 80,000.
    const struct
    {
        std::size_t depth;
        int status;
    } cases[] = {{inner, 204}, {inner + 1, 400}, {80'000, 400}};
    for (const auto& nested : cases)
    {
        SCOPED_TRACE(nested.depth);
        const httplib::Result result = Post(Nested(nested.depth));
        ASSERT_TRUE(result) << "the server stays up and answers";
        EXPECT_EQ(result->status, nested.status);
        if (nested.status == 400)
        {
            EXPECT_NE(nlohmann::json::parse(result->body)["Message"].get<std::string>().find("nests deeper"),
                      std::string::npos);
        }
    }
    // Only the body at the limit was stored; the two refused ones left nothing behind.
    EXPECT_EQ(server->Data().UserEvents().size(), 1u);
}

// A chunked request announces no total length, so the limit has to be applied while the body
// arrives.
TEST_F(GameServerHostileClientTest, ChunkedBodyIsBoundLikeAnyOther)
{
    ServerSettings settings;
    settings.maximumBodyBytes = 64 * 1024;
    Start(settings);

    // Within the limit, a chunked body is read as usual.
    {
        RawClient client(server->Port());
        ASSERT_TRUE(client.Connected());
        const std::string body = R"({"Action":"chunked"})";
        char size[16];
        // Chunk sizes are written in hexadecimal: this body has 20 bytes, so the size line reads
        // "14".
        std::snprintf(size, sizeof size, "%zx", body.size());
        client.Send(
            std::string("POST ") + k_send +
            " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n" +
            size + "\r\n" + body + "\r\n0\r\n\r\n");
        EXPECT_EQ(client.Receive().rfind("HTTP/1.1 204", 0), 0u);
    }

    // Sixteen times the limit: refused as soon as the limit is passed, nothing stored.
    RawClient client(server->Port());
    ASSERT_TRUE(client.Connected());
    client.Send(
        std::string("POST ") + k_send +
        " HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
    // Hexadecimal 10000 is 65536, so one chunk fills the limit exactly and the second passes it.
    // Sixteen of them would make 1 MiB.
    const std::string chunk = "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    // Sending stops as soon as the server answers or closes, because it may refuse the request
    // long before the last chunk.
    for (int i = 0; i < 16 && !client.Readable(std::chrono::milliseconds(0)); ++i)
    {
        if (!client.Send(chunk))
        {
            break;
        }
    }
    client.Send("0\r\n\r\n");
    const std::string answer = client.Receive();
    EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer.substr(0, 200);
    EXPECT_NE(answer.find("larger than 65536 bytes"), std::string::npos);
    // The one event comes from the small request above.
    EXPECT_EQ(server->Data().UserEvents().size(), 1u);
}

/// Sends a request line and then one header line every `pause` until stopped or cut off.
class SlowClient
{
public:
    // The thread starts in the initialiser and keeps a reference to the stop flag, so the flag
    // must outlive this object.
    SlowClient(int port, std::chrono::milliseconds pause, const std::atomic<bool>& stop)
        : m_thread(
              [this, port, pause, &stop]
              {
                  RawClient client(port);
                  bool sent =
                      client.Connected() && client.Send(std::string("POST ") + k_send + " HTTP/1.1\r\n");
                  for (int line = 0; sent && !stop.load(); ++line)
                  {
                      // The wait for an answer doubles as the pause between lines, so a reply or a
                      // close is noticed at once.
                      if (client.Readable(pause))
                      {
                          m_cutOff = true; // answered or closed by the server
                          return;
                      }
                      sent = client.Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
                  }
                  // A loop ended by the stop flag leaves this false. A failed send counts as cut
                  // off, and so does a connection that never came about.
                  m_cutOff = !sent;
              })
    {
    }
    // Joining blocks until the loop ends. Set the stop flag before destruction, or this waits
    // until the server drops the connection.
    ~SlowClient() { m_thread.join(); }
    SlowClient(const SlowClient&) = delete;
    SlowClient& operator=(const SlowClient&) = delete;

    bool CutOff() const { return m_cutOff.load(); }

private:
    // Declared before the thread, so that it is already constructed when the thread first writes
    // to it.
    std::atomic<bool> m_cutOff{false};
    std::thread m_thread;
};

// Holds 32 connections open with unfinished headers and expects an ordinary request to be answered
// all the same.
TEST_F(GameServerHostileClientTest, SlowClientsCannotHoldEveryWorker)
{
    Start();
    std::atomic<bool> stop{false};
    {
        std::vector<std::unique_ptr<SlowClient>> slow;
        for (int i = 0; i < 32; ++i)
        {
            slow.push_back(
                std::make_unique<SlowClient>(server->Port(), std::chrono::milliseconds(300), stop));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500)); // all of them are being served
        const httplib::Result result = Post(R"({"Action":"normal"})");
        // Must come before the ASSERT. A failing ASSERT leaves the function, and the destructors
        // would then join threads that were never told to stop.
        stop = true;
        ASSERT_TRUE(result) << "a normal request is answered while slow clients are connected";
        EXPECT_EQ(result->status, 204);
    }
}

TEST_F(GameServerHostileClientTest, RequestThatTakesTooLongAsAWholeIsCutOff)
{
    ServerSettings settings;
    // With a line every 100 ms, the client gets through roughly ten lines before this one-second
    // bound is reached.
    settings.requestTime = std::chrono::milliseconds(1000);
    Start(settings);
    std::atomic<bool> stop{false};
    const auto started = Clock::now();
    {
        // Each line comes well within the read timeout; only the whole request's bound ends it.
        SlowClient slow(server->Port(), std::chrono::milliseconds(100), stop);
        // The ten seconds only keep the test from hanging if the server never ends the request.
        while (!slow.CutOff() && Clock::now() - started < std::chrono::seconds(10))
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(slow.CutOff());
        // Ends the client's loop in case it was not cut off, since its destructor joins the thread
        // at the end of this block.
        stop = true;
    }
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));
    // The headers were never finished, so no event may have been stored.
    EXPECT_TRUE(server->Data().UserEvents().empty());
}

} // namespace
} // namespace game_server::testing
