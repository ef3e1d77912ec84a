// The game server's request handling: any method, path and body must get an answer, never a crash.

#include "engine/log/Logger.h"
#include "game-server/Api.h"
#include "game-server/Database.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Logger::Default().SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static game_server::Database database(":memory:");
    static game_server::Api api(database);
    if (size == 0)
    {
        return 0;
    }
    // The first byte picks the route and the method; the rest is the body.
    static constexpr std::array<std::string_view, 5> k_paths = {
        game_server::Api::k_sendMessagePath, game_server::Api::k_getListPath, game_server::Api::k_setListPath,
        game_server::Api::k_timeTestPath, "/api/unknown"};
    static constexpr std::array<std::string_view, 3> k_methods = {"POST", "GET", "PUT"};
    const std::string_view path = k_paths[data[0] % k_paths.size()];
    const std::string_view method = k_methods[(data[0] / k_paths.size()) % k_methods.size()];
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    const game_server::ApiResponse answer = api.Handle(method, path, body);
    if (answer.status < 200 || answer.status > 599)
    {
        __builtin_trap();
    }
    return 0;
}
