#pragma once

#include "base/InitBase.h"
#include "engine/core/Routine.h"
#include "engine/di/Inject.h"
#include "framework/network/HttpTransport.h"
#include "framework/network/IGameClient.h"
#include "framework/runtime/TickInterfaces.h"
#include "framework/runtime/TickerKinds.h"

#include <memory>
#include <optional>

namespace framework
{

class SaveUtils;
class SaveKeysCommon;

/// The game-server client. Each Send starts one HTTP request at once (no queue, no retry) and
/// settles the packet when the answer arrives or a time limit passes, whichever is first:
/// 5 s for the first request of the process, then 2 s while the last connection test succeeded
/// (key "LastDbConnectionSuccess"), else 0 s (settled as failed within Send, although the request
/// still goes out). Limits are measured on the common ticker, so they hold while it is paused.
/// Requests are polled once per frame from the common ticker's update tick. A request still
/// running when its limit passes is not cancelled; its answer is ignored. Main thread only.
class GameClient final : public InitBase, public IGameClient, public IUpdateTick
{
public:
    static constexpr float k_firstRequestLimit = 5.0f;
    static constexpr float k_connectedLimit = 2.0f;
    static constexpr float k_disconnectedLimit = 0.0f;
    /// The connection test's period (scaled game time) and its request's limit, in seconds.
    static constexpr float k_connectionTestPeriod = 5.0f;
    static constexpr float k_connectionTestLimit = 2.0f;

    using InjectConstructor = engine::di::Ctor<ICommonTicker&, SaveUtils&, SaveKeysCommon&>;

    /// Registers with `ticker` for its update tick. All three must outlive the client and the
    /// routines it started.
    GameClient(ICommonTicker& ticker, SaveUtils& saves, SaveKeysCommon& keys,
               HttpTransportSettings transport = {});
    ~GameClient() override;
    GameClient(const GameClient&) = delete;
    GameClient& operator=(const GameClient&) = delete;

    /// Replaces a game id of 0 by the default one, then counts as initialised.
    void Init() override;

    void Send(std::shared_ptr<IPacket> packet, bool async) override;
    /// As Send, with `timeLimit` seconds instead of the rule above when given.
    void Send(std::shared_ptr<IPacket> packet, bool async, std::optional<float> timeLimit);

    /// Whether the last connection test succeeded (key "LastDbConnectionSuccess"; false when absent).
    bool DatabaseConnection() const;
    /// Stores the flag; the file is written at once.
    void SetDatabaseConnection(bool connected);

    /// Starts the connection test, at most once per client: every k_connectionTestPeriod seconds
    /// for the rest of the process a TestConnectionPacket goes out with a k_connectionTestLimit
    /// limit; success stores DatabaseConnection true, failure false with a warning giving the
    /// elapsed time. Nothing in the game starts it.
    void StartDatabaseConnectionTest();

    /// Polls the requests in flight.
    void UpdateTick() override;
    /// Requests still in flight, settled or not.
    std::size_t ActiveRequests() const;

private:
    struct Shared;

    static void Request(const std::shared_ptr<Shared>& shared, ICommonTicker* ticker,
                        const std::shared_ptr<IPacket>& packet, std::optional<float> timeLimit);

    // Shared with the routines and handlers the client starts, so they stay valid after it goes.
    std::shared_ptr<Shared> m_shared;
    bool m_DatabaseConnectionTestStarted = false;
    ICommonTicker& m_Ticker;
    engine::Routine m_connectionTest;
};

} // namespace framework
