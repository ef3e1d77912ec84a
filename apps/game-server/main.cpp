// noggin-game-server: the local game server. Stores the clients' user events and data fields in
// SQLite and answers the game-server protocol over HTTP.

#include "engine/log/Logger.h"
#include "game-server/Server.h"

#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <iostream>
#include <thread>

namespace
{
constexpr int k_usageError = 2;
// The signal handler does nothing but set this flag. Stopping the server joins a thread and writes
// to the log, which a handler must not do, so main() polls the flag and stops it.
std::atomic<bool> s_stop{false};

void RequestStop(int)
{
    s_stop.store(true);
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App cli{"Noggin League's local game server: user events and data fields over HTTP.",
                 "noggin-game-server"};
    game_server::ServerSettings settings;
    cli.add_option("--host", settings.host, "Address to listen on")->capture_default_str();
    cli.add_option("--port", settings.port, "Port to listen on (0 picks a free one)")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    cli.add_option("--db", settings.database, "SQLite database file (\":memory:\" keeps nothing)")
        ->capture_default_str();
    try
    {
        cli.parse(argc, argv);
    }
    catch (const CLI::ParseError& e)
    {
        // Asking for help arrives as an exception too, with exit code 0; it is printed the normal
        // way and is no usage error.
        if (e.get_exit_code() == 0)
        {
            return cli.exit(e);
        }
        std::cerr << "noggin-game-server: " << e.what() << "\n\n" << cli.help();
        return k_usageError;
    }

    // Installed before the server starts: a signal during the start is kept in the flag and ends
    // the loop at its first check.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    try
    {
        game_server::Server server(settings);
        server.Start();
        // BaseUrl() holds the real port, also for --port 0, and std::endl flushes it at once to a
        // process reading the output.
        std::cout << "noggin-game-server listening on " << server.BaseUrl() << std::endl;
        while (!s_stop.load() && server.IsRunning())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        server.Stop();
        return 0;
    }
    catch (const std::exception& e)
    {
        std::cerr << "noggin-game-server: " << e.what() << "\n";
        return 1;
    }
}
