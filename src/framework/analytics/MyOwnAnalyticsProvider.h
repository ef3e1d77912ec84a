#pragma once

#include "engine/app/AppInfo.h"
#include "framework/analytics/AnalyticsProviderBase.h"
#include "framework/network/IGameClient.h"

#include <string>

namespace framework
{

/// Sends analytics events to the game server as user-event packets: for each event it asks for
/// the advertising identifier, and once that has answered sends a GameUserDto (identifier, event
/// id, the device's region and language, application version, platform, the parameters as they
/// are) without handlers. Nothing is sent for an empty id or inside the development editor. Keeps
/// no state between events. Main thread only.
class MyOwnAnalyticsProvider final : public AnalyticsProviderBase, public IMyOwnAnalyticsProvider
{
public:
    /// `client` must outlive the provider and the frames after its calls. The region ("Country"),
    /// language code, version and platform are copied from `app`.
    MyOwnAnalyticsProvider(IGameClient& client, const engine::AppInfo& app);

protected:
    void SendAnalyticCore(const std::string& analyticId,
                          const std::optional<AnalyticsEventData>& eventData) override;

private:
    IGameClient& m_GameClient;
    std::string m_country;
    std::string m_language;
    std::string m_appVersion;
    std::string m_platform;
};

} // namespace framework
