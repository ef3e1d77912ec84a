#pragma once

#include "framework/analytics/AdProviderInfo.h"

#include <optional>
#include <string>
#include <vector>

namespace framework
{

/// Remotely settable properties. Nothing fills them in this game, so they keep their defaults;
/// only DebugEnabled is read, by the analytics manager.
class IRemotePropertiesCommon
{
public:
    virtual ~IRemotePropertiesCommon() = default;

    /// True switches the whole analytics fan-out off.
    virtual bool DebugEnabled() const = 0;
    virtual const std::optional<std::vector<std::string>>& TestDeviceIdsForAdmob() const = 0;
    virtual const std::optional<std::vector<AdProviderInfo>>& AdsProviders() const = 0;
    virtual const std::optional<std::vector<std::string>>& Notifications() const = 0;
};

/// The plain record behind IRemotePropertiesCommon; the setters are for whoever fills it (tests).
class RemotePropertiesCommon final : public IRemotePropertiesCommon
{
public:
    bool DebugEnabled() const override { return m_DebugEnabled; }
    const std::optional<std::vector<std::string>>& TestDeviceIdsForAdmob() const override
    {
        return m_TestDeviceIdsForAdmob;
    }
    const std::optional<std::vector<AdProviderInfo>>& AdsProviders() const override { return m_AdsProviders; }
    const std::optional<std::vector<std::string>>& Notifications() const override { return m_Notifications; }

    void SetDebugEnabled(bool enabled) { m_DebugEnabled = enabled; }
    void SetTestDeviceIdsForAdmob(std::optional<std::vector<std::string>> ids)
    {
        m_TestDeviceIdsForAdmob = std::move(ids);
    }
    void SetAdsProviders(std::optional<std::vector<AdProviderInfo>> providers)
    {
        m_AdsProviders = std::move(providers);
    }
    void SetNotifications(std::optional<std::vector<std::string>> texts)
    {
        m_Notifications = std::move(texts);
    }

private:
    bool m_DebugEnabled = false;
    std::optional<std::vector<std::string>> m_TestDeviceIdsForAdmob;
    std::optional<std::vector<AdProviderInfo>> m_AdsProviders;
    std::optional<std::vector<std::string>> m_Notifications;
};

} // namespace framework
