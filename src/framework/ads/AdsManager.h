#pragma once

#include "base/InitBase.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/di/Inject.h"
#include "framework/ads/EAdvertisingType.h"
#include "framework/ads/IAdsManager.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework
{

class IAdsProvider;
class IAdsProvidersSet;
class IAnalyticsManager;
class SaveKeysTarvel;
class SaveUtils;

/// Where the ads manager finds the advertising configuration.
struct AdsManagerSettings
{
    std::filesystem::path adsConfigFile;

    /// The resource "configs/ads.xml" under the assets folder `streamingAssets`.
    static AdsManagerSettings ForAssets(const std::filesystem::path& streamingAssets);
};

/// The game's entry point to full-screen advertisements. Init reads the configuration and
/// initialises the providers; a show picks a ready provider (a weighted draw among several) and
/// reports each outcome to analytics after the caller's own callback. The switch lives in the
/// framework's save file as DisableAds. Main thread only.
class AdsManager final : public InitBase, public virtual IAdsManager
{
public:
    using InjectConstructor = engine::di::Ctor<IAdsProvidersSet&, IAnalyticsManager&, SaveUtils&,
                                               SaveKeysTarvel&, engine::Random&, AdsManagerSettings&>;

    /// Everything but `settings` (copied) must outlive the manager. `random` draws the provider.
    AdsManager(IAdsProvidersSet& providersSet, IAnalyticsManager& analyticsManager, SaveUtils& saves,
               SaveKeysTarvel& keys, engine::Random& random, const AdsManagerSettings& settings);

    /// Once: reads the configuration (throws AdsDataError naming the file and the problem), calls
    /// Init(false, 100, data) on each provider in the set's order and registers it under its Source
    /// (a second provider with the same Source throws std::invalid_argument), then is initialised.
    void Init() override;
    bool RewardedAdReady() const override;
    bool InterstitialAdReady() const override;
    /// True unless DisableAds holds true. A value that cannot be read is logged and reads as true.
    bool ShowAds() const override;
    /// Writes DisableAds = !showAds to the file at once; a failed write is logged.
    void SetShowAds(bool showAds) override;
    void ShowRewardedAd(AdAction onBeforeShown, AdAction onShown, AdAction onClicked, AdAction onReward,
                        AdAction onClosed, AdAction onFailedToShow, std::string_view adsNetwork = {},
                        bool forced = false) override;
    void ShowInterstitialAd(AdAction onBeforeShown, AdAction onShown, AdAction onClicked, AdAction onClosed,
                            AdAction onFailedToShow, std::string_view adsNetwork = {},
                            bool forced = false) override;

    /// The provider that a uniform number `r` in [0, 1] picks among `candidates` by their ShowRate:
    /// the first whose share of the total, laid end to end in order, holds r (a boundary goes to the
    /// earlier one). Null when none does (all rates 0, or none given).
    static IAdsProvider* ChooseProvider(const std::vector<IAdsProvider*>& candidates, float r);

    /// The registered providers, in the set's order.
    const std::vector<std::pair<std::string, IAdsProvider*>>& Providers() const { return m_Providers; }

private:
    struct Callbacks
    {
        AdAction onBeforeShown;
        AdAction onShown;
        AdAction onClicked;
        AdAction onReward;
        AdAction onClosed;
        AdAction onFailedToShow;
    };

    std::vector<IAdsProvider*> Candidates(std::string_view adsNetwork) const;
    void Show(EAdvertisingType type, Callbacks callbacks, std::string_view adsNetwork, bool forced);
    engine::Routine ShowRoutine(std::vector<IAdsProvider*> ready, EAdvertisingType type, bool forced,
                                Callbacks callbacks);
    /// Runs `callback` (if any), then sends `analyticId` with the show's data.
    AdAction Report(AdAction callback, std::string_view analyticId, std::string source,
                    EAdvertisingType type) const;

    /// Network name to provider, in insertion order.
    std::vector<std::pair<std::string, IAdsProvider*>> m_Providers;
    IAdsProvidersSet& m_AdsProvidersSet;
    IAnalyticsManager& m_AnalyticsManager;
    SaveUtils& m_saves;
    SaveKeysTarvel& m_keys;
    engine::Random& m_random;
    AdsManagerSettings m_settings;
};

} // namespace framework
