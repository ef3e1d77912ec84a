// The game client's answer decoding: any status and body settle the packet or are refused with an
// exception the client handles, never a crash.

#include "engine/log/Logger.h"
#include "framework/network/GamePackets.h"
#include "framework/network/NetworkUtils.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Logger::Default().SetConsoleOutput(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    // The first input byte picks the status by remainder, so byte 7 gives index 1, status 204; the
    // remaining bytes form the body.
    static constexpr long long k_statuses[] = {200, 204, 400, 404, 500, 502};
    const long long status = k_statuses[data[0] % std::size(k_statuses)];
    // Built with an explicit length, so zero bytes inside the input are kept; a one-byte input
    // gives an empty body.
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string excerpt = framework::NetworkUtils::LogExcerpt(body);
    // An excerpt must stay on one log line, so a line break in it stops the run.
    if (excerpt.find_first_of("\n\r") != std::string::npos)
    {
        __builtin_trap();
    }
    try
    {
        framework::TestConnectionPacket packet;
        packet.SetResponseCode(status);
        packet.DeserializeResponse(body);
        packet.ErrorMessage().ToString();
    }
    catch (const std::exception&)
    {
    }
    // A separate try block, so a body refused by the first packet still reaches this one.
    try
    {
        framework::GameDataFieldsGetPacket packet(framework::GameFieldListDtoLite{});
        packet.SetResponseCode(status);
        packet.DeserializeResponse(body);
    }
    catch (const std::exception&)
    {
    }
    return 0;
}
