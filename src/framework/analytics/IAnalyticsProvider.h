#pragma once

#include "base/IInit.h"

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace framework
{

/// An analytics event's parameters: id to value (numbers, text, booleans, null or anything JSON
/// holds). Providers pass on the types their service takes and drop the others.
using AnalyticsEventData = std::map<std::string, nlohmann::json>;

/// A service that analytics events go to.
class IAnalyticsProvider : public virtual IInit
{
public:
    /// Sends the event `analyticId` with its parameters (absent: none). Never reports a failure.
    virtual void SendAnalytic(const std::string& analyticId,
                              const std::optional<AnalyticsEventData>& eventData) = 0;
};

/// The analytics entry point of the game: fans every event out to the providers. SendAnalytic may
/// be called from any thread.
class IAnalyticsManager : public virtual IAnalyticsProvider
{
};

/// The crash-and-analytics SDK's provider.
class IFirebaseAnalyticsProvider : public virtual IAnalyticsProvider
{
};

/// The engine vendor's analytics service's provider.
class IEngineAnalyticsProvider : public virtual IAnalyticsProvider
{
};

/// The game server's provider: each event becomes a user-event packet.
class IMyOwnAnalyticsProvider : public virtual IAnalyticsProvider
{
};

} // namespace framework
