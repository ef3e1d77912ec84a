/*
 * Hooks the advertising overlay into the engine's rendering and input when constructed, then fills
 * a container with the global services' bindings. Objects that need files, paths, the World or a
 * hand-written constructor call are kept here as unique_ptr members, and the container receives
 * references or raw pointers to them; the other services are bound by type. Creation methods
 * capture this object, so it has to outlive requests to the container. The destructor takes the
 * engine hooks off again, which requires the Application to be still alive.
 */
#include "composition/GlobalInstaller.h"

#include "engine/app/Application.h"
#include "framework/ads/AdMobAdsProvider.h"
#include "framework/ads/AdMobInterstitialAd.h"
#include "framework/ads/AdMobRewardedAd.h"
#include "framework/ads/AdsManager.h"
#include "framework/ads/AdsProvidersSet.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/AnalyticsProvidersSet.h"
#include "framework/analytics/EngineAnalyticsProvider.h"
#include "framework/analytics/FirebaseAnalyticsProvider.h"
#include "framework/analytics/MyOwnAnalyticsProvider.h"
#include "framework/analytics/RemotePropertiesCommon.h"
#include "framework/network/GameClient.h"
#include "framework/network/GameClientUtils.h"
#include "framework/runtime/SystemTicker.h"
#include "framework/runtime/Tickers.h"
#include "framework/runtime/saves/SaveKeysCommon.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/runtime/saves/SaveUtils.h"
#include "framework/settings/GlobalGameSettings.h"
#include "platform/ads/AdMobSdk.h"
#include "platform/engineservices/Environment.h"
#include "startup/FirebaseInitializer.h"
#include "startup/IPermissionsRequester.h"

namespace framework
{

namespace
{
// Nobody clicks a shown advertisement in a headless run: it closes itself after this.
constexpr double k_headlessAdCloseSeconds = 3.0;
} // namespace

GlobalInstaller::GlobalInstaller(engine::Application& app, CompositionSettings settings)
    : m_app(app), m_settings(std::move(settings))
{
    // The URL goes into GameClientUtils before InstallBindings can bind the game client; without
    // one, the setter is not called.
    if (m_settings.serverApiUrl)
    {
        GameClientUtils::SetServerApiUrl(*m_settings.serverApiUrl);
    }

    platform::AdMobSdkSettings adSettings;
    adSettings.seed = m_app.seed();
    // Any mode other than Windowed counts as headless. A windowed run leaves autoCloseSeconds at
    // the struct's own default.
    if (m_app.mode() != engine::AppMode::Windowed)
    {
        adSettings.autoCloseSeconds = k_headlessAdCloseSeconds;
    }
    m_adMob = std::make_unique<platform::AdMobSdk>(adSettings);
    m_app.renderer().AddOverlay(m_adMob->Overlay());
    // The three callbacks below capture this raw pointer. It stays valid because the destructor
    // body unhooks them before the m_adMob member is destroyed.
    platform::AdMobSdk* sdk = m_adMob.get();
    // A shown advertisement takes every press; the game's buttons under it stay untouched.
    m_app.canvases().SetPointerBlocker([sdk] { return sdk->Overlay().Visible(); });
    // And every key and controller press, so that Escape closes the ad, not the panel under it.
    m_adPressLayer = m_app.input().AddModalPresses([sdk](engine::InputBinding press)
                                                   { return sdk->Overlay().HandlePress(press); },
                                                   engine::Input::k_modalOverlay);
    m_adPointerSubscription = m_app.input().PointerEvents().Add(
        [sdk](const engine::PointerEvent& event)
        {
            // Only the press itself is passed on; other phases are ignored. The blocker above
            // applies to the canvases, so the overlay needs this route of its own to receive
            // presses.
            if (event.phase == engine::PointerPhase::Down)
            {
                sdk->Overlay().HandlePointer(event.position);
            }
        });
}

GlobalInstaller::~GlobalInstaller()
{
    // An empty callback replaces the one holding the SDK pointer. RemoveOverlay below still needs
    // m_adMob to name the overlay.
    m_app.canvases().SetPointerBlocker({});
    m_app.input().RemoveModalPresses(m_adPressLayer);
    m_app.input().PointerEvents().Remove(m_adPointerSubscription);
    m_app.renderer().RemoveOverlay(m_adMob->Overlay());
}

void GlobalInstaller::InstallBindings(engine::di::Container& container)
{
    // Nothing is resolved while binding, so a group may depend on a later one:
    // MyOwnAnalyticsProvider, bound with analytics, resolves IGameClient, bound last in
    // InstallOther.
    InstallSettings(container);
    InstallAnalytics(container);
    InstallPermissions(container);
    InstallTickers(container);
    InstallAds(container);
    InstallOther(container);
}

void GlobalInstaller::InstallSettings(engine::di::Container& container)
{
    const auto& assets = m_app.paths().streamingAssets;
    // Loaded now rather than on request. The container is given the object owned here, so
    // m_globalGameSettings must not be reset while the container is in use.
    m_globalGameSettings = std::make_unique<GlobalGameSettings>(
        GlobalGameSettings::Load(assets / GlobalGameSettings::k_resourcePath));
    container.Bind<GlobalGameSettings>().FromInstance(*m_globalGameSettings).AsSingle();

    // The framework's encrypted values; the passphrase and salt come from configuration.
    SaveUtilsSettings saves;
    saves.folder = m_app.paths().persistentData;
    saves.inEditor = platform::Environment::IsEditor();
    saves.cryptography.ApplyEnvironment();
    m_saveUtils = std::make_unique<SaveUtils>(std::move(saves));
    m_saveUtils->ResetState(); // opens Saves.xml before the first scene
    container.Bind<SaveUtils>().FromInstance(*m_saveUtils).AsSingle();
    // Bound by type, so the key tables are first made on request, after the ResetState above has
    // run.
    container.Bind<SaveKeysCommon>().AsSingle();
    container.Bind<SaveKeysTarvel>().AsSingle();
    // The World's own generator is shared, not a new one, so services and the World draw from one
    // sequence.
    container.Bind<engine::Random>().FromInstance(m_app.world().random()).AsSingle();
}

void GlobalInstaller::InstallAnalytics(engine::di::Container& container)
{
    // The choice is made once, at binding time; callers see only IAnalyticsManager. The providers
    // after it are bound in both cases.
    if (platform::Environment::IsEditor())
    {
        container.Bind<IAnalyticsManager>().To<AnalyticsManagerFake>().AsSingle();
    }
    else
    {
        container.Bind<IAnalyticsManager>().To<AnalyticsManager>().AsSingle();
    }
    container.Bind<IAnalyticsProvidersSet>().To<AnalyticsProvidersSet>().AsSingle();
    container.Bind<IEngineAnalyticsProvider>().To<EngineAnalyticsProvider>().AsSingle();
    container.Bind<IMyOwnAnalyticsProvider>()
        .FromMethod(
            [this](engine::di::Container& c) -> MyOwnAnalyticsProvider*
            {
                // Built by hand because the constructor also takes the application's info. A
                // second run would destroy the earlier provider, so this relies on AsSingle
                // keeping one instance.
                m_myOwnProvider =
                    std::make_unique<MyOwnAnalyticsProvider>(c.Resolve<IGameClient>(), m_app.info());
                return m_myOwnProvider.get();
            })
        .AsSingle();
    container.Bind<IFirebaseAnalyticsProvider>().To<FirebaseAnalyticsProvider>().AsSingle();
}

void GlobalInstaller::InstallPermissions(engine::di::Container& container)
{
    container.Bind<IPermissionsRequester>().To<FakePermissionsRequester>().AsSingle();
}

void GlobalInstaller::InstallTickers(engine::di::Container& container)
{
    // A reference to the Application's World, so the lambdas' captures of it stay valid after this
    // function returns.
    engine::World& world = m_app.world();
    container.Bind<ICommonTicker>()
        .FromMethod(
            [this, &world](engine::di::Container&)
            {
                // The member keeps ownership and the container gets a raw pointer; the other three
                // World tickers below follow the same pattern.
                m_commonTicker = std::make_unique<CommonTicker>(world);
                return m_commonTicker.get();
            })
        .AsSingle();
    container.Bind<IViewGameTicker>()
        .FromMethod(
            [this, &world](engine::di::Container&)
            {
                m_viewTicker = std::make_unique<ViewGameTicker>(world);
                return m_viewTicker.get();
            })
        .AsSingle();
    container.Bind<IModelGameTicker>()
        .FromMethod(
            [this, &world](engine::di::Container&)
            {
                m_modelTicker = std::make_unique<ModelGameTicker>(world);
                return m_modelTicker.get();
            })
        .AsSingle();
    container.Bind<IUITicker>()
        .FromMethod(
            [this, &world](engine::di::Container&)
            {
                m_uiTicker = std::make_unique<UITicker>(world);
                return m_uiTicker.get();
            })
        .AsSingle();
    container.Bind<ISystemTicker>().To<SystemTicker>().AsSingle();
}

void GlobalInstaller::InstallAds(engine::di::Container& container)
{
    m_adsManagerSettings =
        std::make_unique<AdsManagerSettings>(AdsManagerSettings::ForAssets(m_app.paths().streamingAssets));
    container.Bind<AdsManagerSettings>().FromInstance(*m_adsManagerSettings).AsSingle();
    // The instance made in the constructor, so the ad services work with the same overlay that is
    // hooked into rendering and input.
    container.Bind<platform::AdMobSdk>().FromInstance(*m_adMob).AsSingle();
    container.Bind<IAdsManager>().To<AdsManager>().AsSingle();
    container.Bind<IAdMobAdsProvider>().To<AdMobAdsProvider>().AsSingle();
    container.Bind<IAdMobInterstitialAd>().To<AdMobInterstitialAd>().AsSingle();
    container.Bind<IAdMobRewardedAd>().To<AdMobRewardedAd>().AsSingle();
    container.Bind<IAdsProvidersSet>().To<AdsProvidersSet>().AsSingle();
}

void GlobalInstaller::InstallOther(engine::di::Container& container)
{
    container.Bind<IRemotePropertiesCommon>().To<RemotePropertiesCommon>().AsSingle();
    container.Bind<IGameClient>().To<GameClient>().AsSingle();
    container.Bind<IFirebaseInitializer>().To<FirebaseInitializer>().AsSingle();
}

} // namespace framework
