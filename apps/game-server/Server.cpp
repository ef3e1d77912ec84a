/*
 * Serves the Api protocol over HTTP. The constructor opens the database; Start() sets up a
 * BoundedHttpServer, binds it and gives its loop to one serving thread, while requests are
 * answered on the library's pool through one shared Api. A set m_http is the mark of a started
 * server: it is stored only after a successful bind and cleared only by Stop(), which ends the
 * loop and joins the thread first. After Stop(), Start() may be called again on the same database.
 */
#include "game-server/Server.h"

#include "engine/log/Logger.h"
#include "game-server/BoundedHttpServer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <httplib.h>
#include <memory>
#include <stdexcept>
#include <sys/socket.h>

namespace game_server
{

namespace
{
constexpr const char* k_tag = "GSRV";
constexpr const char* k_anyPath = R"(/.*)";

void Log(engine::LogSeverity severity, const std::string& message)
{
    engine::Logger::Default().Write(severity, k_tag, message);
}
} // namespace

// The database path is read from m_settings because the parameter has been moved from by then.
// This relies on the declaration order in the class: settings, then database, then the Api that
// refers to it.
Server::Server(ServerSettings settings)
    : m_settings(std::move(settings)), m_database(std::make_unique<Database>(m_settings.database)),
      m_api(std::make_unique<Api>(*m_database))
{
}

// The serving thread must be joined before the members go: destroying a joinable std::thread ends
// the process, and running handlers still use m_api.
Server::~Server()
{
    Stop();
}

int Server::Start()
{
    // A loop that ended by itself still counts as started here, since only Stop() clears m_http.
    if (m_http)
    {
        throw std::runtime_error("the game server is already started on port " + std::to_string(m_port) +
                                 "; call Stop() first");
    }
    // Kept local until the port is bound, so that a throw below leaves m_http empty and Start()
    // can be tried again.
    auto http = std::make_unique<BoundedHttpServer>(m_settings.requestTime, m_settings.ioTimeout);
    http->set_payload_max_length(m_settings.maximumBodyBytes);
    // A setting of 0 is raised to 1, as a pool without threads would never answer. The library
    // owns the returned pool and deletes it.
    http->new_task_queue = [workers = std::max<std::size_t>(1, m_settings.workers)]
    {
        return new httplib::ThreadPool(workers);
    };
    // One request per connection: a client that keeps its connection open would otherwise hold
    // Stop() for the whole keep-alive time.
    http->set_keep_alive_max_count(1);
    // Address reuse only: the library's default also shares the port with a second listener,
    // which would hide a port already in use.
    http->set_socket_options(
        [](int socket)
        {
            const int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });

    // Shared by both handler kinds below; the body comes as a separate argument because one kind
    // collects it itself. An empty reply sets no content, so a 4xx without a body gets its record
    // from the error handler further down.
    const auto answer =
        [this](const httplib::Request& request, httplib::Response& response, std::string_view body)
    {
        const ApiResponse reply = m_api->Handle(request.method, request.path, body);
        response.status = reply.status;
        if (!reply.body.empty())
        {
            response.set_content(reply.body, reply.contentType.c_str());
        }
    };
    const auto handle = [answer](const httplib::Request& request, httplib::Response& response)
    {
        answer(request, response, request.body);
    };
    // Bodies are collected here, not by the library, so that the limit holds however they are sent.
    const auto handleBody = [answer, limit = m_settings.maximumBodyBytes](
                                const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader)
    {
        std::string body;
        bool tooLarge = false;
        const bool complete = reader(
            [&](const char* data, std::size_t length)
            {
                // body never grows past limit, so the subtraction cannot wrap. With a limit of 10
                // and 8 bytes held, 2 more fit exactly and 3 are refused; returning false ends the
                // reading.
                if (length > limit - body.size())
                {
                    tooLarge = true;
                    return false;
                }
                body.append(data, length);
                return true;
            });
        // The library can set 413 itself, and then tooLarge stays false. Both cases also leave
        // complete false, so this test must come before the next one.
        if (tooLarge || response.status == 413)
        {
            response.status = 413;
            response.set_content(
                Api::ErrorBody(framework::ServerErrorCodes::IncorrectRequest,
                               "the body is larger than " + std::to_string(limit) + " bytes"),
                "application/json");
            return;
        }
        // The reading stopped for a reason other than size; a partial body must not reach the Api.
        if (!complete)
        {
            response.status = 400;
            response.set_content(
                Api::ErrorBody(framework::ServerErrorCodes::IncorrectRequest, "the body could not be read"),
                "application/json");
            return;
        }
        answer(request, response, body);
    };
    // One pattern takes every path, so telling paths apart, and refusing unknown ones, is left to
    // Api::Handle.
    http->Get(k_anyPath, handle);
    http->Post(k_anyPath, handleBody);
    http->Put(k_anyPath, handleBody);
    http->Patch(k_anyPath, handleBody);
    http->Delete(k_anyPath, handleBody);

    // Answers the HTTP library makes itself (a body too large, a request it cannot parse) carry
    // the same error record as the protocol's own.
    http->set_error_handler(
        [](const httplib::Request&, httplib::Response& response)
        {
            // Replies that already carry a record keep it, and a 5xx goes out as it is.
            if (!response.body.empty() || response.status >= 500)
            {
                return;
            }
            const std::string message =
                response.status == 413 ? "the body is too large" : "the request could not be read";
            response.set_content(Api::ErrorBody(framework::ServerErrorCodes::IncorrectRequest, message),
                                 "application/json");
        });
    // Rethrowing is the way to get at the exception's text; anything not derived from
    // std::exception keeps the default wording. The text goes to the log only: the client gets a
    // bare 500, without whatever body was set before the throw.
    http->set_exception_handler(
        [](const httplib::Request& request, httplib::Response& response, std::exception_ptr error)
        {
            std::string what = "unknown exception";
            try
            {
                std::rethrow_exception(error);
            }
            catch (const std::exception& e)
            {
                what = e.what();
            }
            catch (...)
            {
            }
            Log(engine::LogSeverity::Error, request.method + " " + request.path + " failed: " + what);
            response.status = 500;
            response.body.clear();
        });
    http->set_logger(
        [](const httplib::Request& request, const httplib::Response& response)
        {
            Log(response.status >= 500 ? engine::LogSeverity::Error : engine::LogSeverity::Log,
                request.method + " " + request.path + " " + std::to_string(response.status));
        });

    // Both ways of binding report failure as a port that is not positive, so one check below
    // covers them.
    int port = m_settings.port;
    if (port == 0)
    {
        port = http->bind_to_any_port(m_settings.host);
    }
    else if (!http->bind_to_port(m_settings.host, port))
    {
        port = -1;
    }
    if (port <= 0)
    {
        throw std::runtime_error("cannot listen on " + m_settings.host + ":" +
                                 std::to_string(m_settings.port) +
                                 "; is the address right and the port free?");
    }
    m_port = port;
    m_http = std::move(http);
    // Shared with the thread, which normally outlives this function. It also ends the wait below
    // when the loop returns at once and is_running() is never seen as true.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    m_thread = std::thread(
        [server = m_http.get(), ended]
        {
            server->listen_after_bind();
            ended->store(true);
        });
    // stop() is ignored until the serving loop runs: wait for it, so that a Stop() right after
    // Start() cannot be lost.
    while (!m_http->is_running() && !ended->load())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Log(engine::LogSeverity::Log, "game server listening on " + BaseUrl());
    return m_port;
}

void Server::Stop()
{
    if (!m_http)
    {
        return;
    }
    // The order matters: the thread uses the server through a raw pointer, so the server may be
    // destroyed only after the join. The thread is no longer joinable when Wait() has already
    // joined it.
    m_http->stop();
    if (m_thread.joinable())
    {
        m_thread.join();
    }
    m_http.reset();
    Log(engine::LogSeverity::Log, "game server stopped");
}

// Joins the thread but leaves m_http set, so Stop() is still needed before another Start().
void Server::Wait()
{
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

// Also false when the serving loop has ended without Stop(), which is how a polling caller notices
// it.
bool Server::IsRunning() const
{
    return m_http && m_http->is_running();
}

std::string Server::BaseUrl() const
{
    return "http://" + m_settings.host + ":" + std::to_string(m_port);
}

} // namespace game_server
