/*
 * Turns each event into a packet for the game server in two chained waits: the first lasts until
 * the advertising identifier is settled and then builds the packet, the second lasts until the
 * packet exists and then sends it. SendAnalyticCore returns without waiting for either, so what
 * the waits need lives in shared objects or in copies held by the lambdas.
 */
#include "framework/analytics/MyOwnAnalyticsProvider.h"

#include "framework/analytics/TarvelCommonUtils.h"
#include "framework/network/GamePackets.h"
#include "framework/runtime/Cor.h"
#include "platform/engineservices/Environment.h"

namespace framework
{

MyOwnAnalyticsProvider::MyOwnAnalyticsProvider(IGameClient& client, const engine::AppInfo& app)
    : m_GameClient(client), m_country(app.region), m_language(app.languageCode), m_appVersion(app.version),
      m_platform(app.platform)
{
}

void MyOwnAnalyticsProvider::SendAnalyticCore(const std::string& analyticId,
                                              const std::optional<AnalyticsEventData>& eventData)
{
    if (analyticId.empty() || platform::Environment::IsEditor())
    {
        return;
    }
    using PacketResult = Entity<std::shared_ptr<GameUserEventPacket>>;
    auto packetResult = std::make_shared<PacketResult>();
    const std::shared_ptr<Entity<std::string>> idfa = TarvelCommonUtils::GetIdfa();

    GameUserDto user;
    user.Action = analyticId;
    user.Country = m_country;
    user.Language = m_language;
    user.AppVersion = m_appVersion;
    user.Platform = m_platform;
    if (eventData)
    {
        user.EventData = nlohmann::json(*eventData);
    }
    // user is captured by value because the local is gone when the lambda runs; mutable lets the
    // lambda fill in Idfa on its own copy.
    Cor::Run(Cor::WaitWhile([idfa] { return TarvelCommonUtils::ResultOf(*idfa) == EEntityResult::Pending; },
                            [idfa, user, packetResult]() mutable
                            {
                                const Entity<std::string> answer = TarvelCommonUtils::Read(*idfa);
                                // A failed request may leave no identifier; the event is still
                                // sent, with Idfa untouched.
                                if (!answer.Value.empty())
                                {
                                    user.Idfa = answer.Value;
                                }
                                packetResult->Value = std::make_shared<GameUserEventPacket>(user);
                                // Set after Value, because the second wait takes a settled Result
                                // to mean that the packet is there.
                                packetResult->Result = EEntityResult::Success;
                            }));
    // Captures the client's address and not this, so the routine depends on the client's lifetime
    // and not on the provider's.
    Cor::Run(Cor::WaitWhile([packetResult] { return packetResult->Result == EEntityResult::Pending; },
                            [client = &m_GameClient, packetResult]
                            { client->Send(packetResult->Value, true); }));
}

} // namespace framework
