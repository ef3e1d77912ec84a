#pragma once

#include "game-server/Api.h"
#include "game-server/Database.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib
{
class Server;
}

namespace game_server
{

/// Where the server listens and keeps its data.
struct ServerSettings
{
    std::string host = "127.0.0.1";
    /// 0 picks a free port (tests).
    int port = 7000;
    /// SQLite file; ":memory:" keeps nothing after the process.
    std::filesystem::path database = "game-server.db";
    /// Bodies longer than this, however they are sent (chunked or compressed too), are refused
    /// with 413 as soon as the limit is passed.
    std::size_t maximumBodyBytes = 1024 * 1024;
    /// The whole time one connection may take, from its first byte to the end of the answer.
    std::chrono::milliseconds requestTime{10'000};
    /// The longest wait for one read or write.
    std::chrono::milliseconds ioTimeout{5'000};
    /// Connections served at once: more than slow clients are likely to hold, and each of those
    /// is cut off after `requestTime`. Further connections wait in line.
    std::size_t workers = 64;
};

/// The local game server: the protocol of Api over HTTP on a worker thread, with a line per
/// request (method, path, status; never the body) in the platform log. Start and Stop from one
/// thread; the handlers run on the HTTP library's own threads.
class Server
{
public:
    /// Opens the database at once; throws DatabaseError naming the file when it cannot.
    explicit Server(ServerSettings settings);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    /// Binds to the settings' host and port (a free port for 0) and starts serving; returns the
    /// port. Throws std::runtime_error naming the address when it cannot bind, or when already
    /// started.
    int Start();
    /// Stops serving and waits for the serving thread; nothing when not started.
    void Stop();
    /// Blocks until the server stops (from Stop() on another thread).
    void Wait();

    bool IsRunning() const;
    /// The bound port; 0 before Start().
    int Port() const { return m_port; }
    /// "http://host:port", the base URL clients use.
    std::string BaseUrl() const;
    Database& Data() { return *m_database; }

private:
    ServerSettings m_settings;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Api> m_api;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port = 0;
};

} // namespace game_server
