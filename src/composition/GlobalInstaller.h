#pragma once

#include "engine/di/Container.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Application;
}

namespace platform
{
class AdMobSdk;
}

namespace framework
{

class CommonTicker;
class ViewGameTicker;
class ModelGameTicker;
class UITicker;
class SaveUtils;
class MyOwnAnalyticsProvider;
struct GlobalGameSettings;
struct AdsManagerSettings;

/// Where the composition takes its configuration from.
struct CompositionSettings
{
    /// The game server's base URL; none keeps the client's default.
    std::optional<std::string> serverApiUrl;
};

/// Binds every global service of the application-wide container as a single instance, made on
/// first request, in the groups settings, analytics, permissions, tickers, ads, other. Owns the
/// objects the container cannot make itself (settings read from files, the tickers that need the
/// World, the advertising SDK and its overlay's wiring); keep it alive for the whole run and
/// destroy it after the container's services are gone.
class GlobalInstaller
{
public:
    GlobalInstaller(engine::Application& app, CompositionSettings settings);
    ~GlobalInstaller();
    GlobalInstaller(const GlobalInstaller&) = delete;
    GlobalInstaller& operator=(const GlobalInstaller&) = delete;

    void InstallBindings(engine::di::Container& container);

    platform::AdMobSdk& AdMob() { return *m_adMob; }

private:
    void InstallSettings(engine::di::Container& container);
    void InstallAnalytics(engine::di::Container& container);
    void InstallPermissions(engine::di::Container& container);
    void InstallTickers(engine::di::Container& container);
    void InstallAds(engine::di::Container& container);
    void InstallOther(engine::di::Container& container);

    engine::Application& m_app;
    CompositionSettings m_settings;
    std::unique_ptr<GlobalGameSettings> m_globalGameSettings;
    std::unique_ptr<AdsManagerSettings> m_adsManagerSettings;
    std::unique_ptr<SaveUtils> m_saveUtils;
    std::unique_ptr<CommonTicker> m_commonTicker;
    std::unique_ptr<ViewGameTicker> m_viewTicker;
    std::unique_ptr<ModelGameTicker> m_modelTicker;
    std::unique_ptr<UITicker> m_uiTicker;
    std::unique_ptr<MyOwnAnalyticsProvider> m_myOwnProvider;
    std::unique_ptr<platform::AdMobSdk> m_adMob;
    int m_adPointerSubscription = 0;
    int m_adPressLayer = 0;
};

} // namespace framework
