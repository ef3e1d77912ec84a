/*
 * Sends packets as HTTP requests and settles each one when its transfer ends or its time limit
 * passes. Both Send paths and the connection test meet in Request, which starts the transfer and
 * two routines: a delay that raises a stop flag, and a wait that hands status and body to the
 * packet. UpdateTick polls the transport, which depends on the ticker registration made in the
 * constructor. The routines hold the Shared state rather than the client.
 */
#include "framework/network/GameClient.h"

#include "base/Dbg.h"
#include "framework/network/CommonData.h"
#include "framework/network/GameClientUtils.h"
#include "framework/network/GamePackets.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveUtils.h"

#include <chrono>
#include <cstdio>
#include <limits>

namespace framework
{

// State that routines may use after the client is destroyed. The saves and keys are references, so
// their owner must keep them alive as long.
struct GameClient::Shared
{
    Shared(SaveUtils& saves, SaveKeysCommon& keys, HttpTransportSettings settings)
        : saves(saves), keys(keys), transport(settings)
    {
    }

    bool DatabaseConnection() const { return saves.GetValue(keys.LastDbConnectionSuccess()); }
    void SetDatabaseConnection(bool connected) { saves.PutValue(keys.LastDbConnectionSuccess(), connected); }

    SaveUtils& saves;
    SaveKeysCommon& keys;
    HttpTransport transport;
    /// True until the first request of the process has been settled.
    bool m_FirstRequest = true;
};

GameClient::GameClient(ICommonTicker& ticker, SaveUtils& saves, SaveKeysCommon& keys,
                       HttpTransportSettings transport)
    : m_shared(std::make_shared<Shared>(saves, keys, transport)), m_Ticker(ticker)
{
    m_Ticker.Register(static_cast<IUpdateTick*>(this));
}

GameClient::~GameClient()
{
    m_Ticker.Unregister(static_cast<IUpdateTick*>(this));
    // The connection test ends with the client; waits already begun by Request hold their own
    // pointer to the shared state.
    if (m_connectionTest)
    {
        Cor::Stop(m_connectionTest);
    }
}

void GameClient::Init()
{
    if (CommonData::GameId == 0)
    {
        CommonData::GameId = GameClientUtils::GetDefaultGameId();
    }
    InitBase::Init();
}

void GameClient::Send(std::shared_ptr<IPacket> packet, bool async)
{
    Send(std::move(packet), async, std::nullopt);
}

void GameClient::Send(std::shared_ptr<IPacket> packet, bool async, std::optional<float> timeLimit)
{
    if (!packet)
    {
        Dbg::LogError("GameClient::Send: the packet is null; make the packet first");
        return;
    }
    if (!async)
    {
        Request(m_shared, &m_Ticker, packet, timeLimit);
        return;
    }
    // Captures the shared state and the ticker's address instead of this, so the action does not
    // depend on the client still existing.
    Cor::Run(Cor::Action([shared = m_shared, ticker = &m_Ticker, packet, timeLimit]
                         { Request(shared, ticker, packet, timeLimit); }));
}

void GameClient::Request(const std::shared_ptr<Shared>& shared, ICommonTicker* ticker,
                         const std::shared_ptr<IPacket>& packet, std::optional<float> timeLimit)
{
    HttpRequest request;
    request.url = packet->Url();
    request.method = packet->Method();
    // Invalid UTF-8 in a string is replaced by U+FFFD; the default handler would throw here.
    request.body = packet->Request().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const std::shared_ptr<const HttpTransfer> transfer = shared->transport.Start(request);

    // The first rule that fits wins: the caller's limit, then 5 s while no request has been
    // settled, then 2 s or 0 s by the stored connection flag. Packets sent without a limit before
    // the first one settles thus each get 5 s.
    float limit = k_disconnectedLimit;
    if (timeLimit)
    {
        limit = *timeLimit;
    }
    else if (shared->m_FirstRequest)
    {
        limit = k_firstRequestLimit;
    }
    else if (shared->DatabaseConnection())
    {
        limit = k_connectedLimit;
    }

    // Held on the heap because both routines can outlive this call.
    auto stop = std::make_shared<bool>(false);
    Cor::Run(Cor::Delay(limit, ticker, [stop] { *stop = true; }));
    // A finished transfer and a passed limit end in the same handler, so the packet is settled
    // once, whichever comes first.
    Cor::Run(Cor::WaitWhile([transfer, stop] { return !transfer->IsDone() && !*stop; },
                            [shared, transfer, packet]
                            {
                                packet->SetResponseCode(transfer->StatusCode());
                                packet->DeserializeResponse(transfer->Body());
                                // Cleared only after the packet has its answer, so a request
                                // started from within those calls still counts as first.
                                shared->m_FirstRequest = false;
                            },
                            {}, std::nullopt, ticker));
}

bool GameClient::DatabaseConnection() const
{
    return m_shared->DatabaseConnection();
}

void GameClient::SetDatabaseConnection(bool connected)
{
    m_shared->SetDatabaseConnection(connected);
}

void GameClient::StartDatabaseConnectionTest()
{
    if (m_DatabaseConnectionTestStarted)
    {
        return;
    }
    m_DatabaseConnectionTestStarted = true;
    auto stopwatch = std::make_shared<std::chrono::steady_clock::time_point>();
    // Weak, so the repeating routine does not itself keep the shared state alive.
    std::weak_ptr<Shared> weak = m_shared;
    m_connectionTest = Cor::Repeat(
        [weak, ticker = &m_Ticker, stopwatch]
        {
            const std::shared_ptr<Shared> shared = weak.lock();
            if (!shared)
            {
                return;
            }
            *stopwatch = std::chrono::steady_clock::now();
            auto packet = std::make_shared<TestConnectionPacket>();
            packet
                ->OnSuccess(
                    [weak]
                    {
                        if (auto alive = weak.lock())
                        {
                            alive->SetDatabaseConnection(true);
                        }
                    })
                .OnFail(
                    [weak, stopwatch]
                    {
                        const double elapsed =
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - *stopwatch)
                                .count();
                        char seconds[32];
                        std::snprintf(seconds, sizeof seconds, "%.2f", elapsed);
                        Dbg::LogWarning(std::string("No connection to database, request time: ") + seconds +
                                        " secs");
                        if (auto alive = weak.lock())
                        {
                            alive->SetDatabaseConnection(false);
                        }
                    });
            // The explicit limit matters: after a failed test the usual rule would give 0 s, and
            // the next test could not find the connection restored.
            Request(shared, ticker, packet, k_connectionTestLimit);
        },
        k_connectionTestPeriod, std::numeric_limits<float>::max(), &m_Ticker, [] { return false; });
    Cor::Run(m_connectionTest);
}

void GameClient::UpdateTick()
{
    m_shared->transport.Poll();
}

std::size_t GameClient::ActiveRequests() const
{
    return m_shared->transport.Active();
}

} // namespace framework
