/*
 * Picks an advertising network for each show request and reports the outcomes to analytics. Init
 * must run first: it loads the configuration and fills m_Providers, which the readiness checks and
 * Show draw on. A request goes from Show, which narrows the providers down to the ready ones, to
 * ShowRoutine, which settles on one and wraps the caller's callbacks. The switch that turns ads
 * off is kept in the saves, not in this class.
 */
#include "framework/ads/AdsManager.h"

#include "base/Dbg.h"
#include "base/EnumName.h"
#include "framework/ads/AdsData.h"
#include "framework/ads/AdsProviderInterfaces.h"
#include "framework/ads/AdvertisingNetworks.h"
#include "framework/ads/IAdsProvidersSet.h"
#include "framework/analytics/AnalyticIds.h"
#include "framework/analytics/IAnalyticsProvider.h"
#include "framework/runtime/Cor.h"
#include "framework/runtime/saves/SaveKeysTarvel.h"
#include "framework/runtime/saves/SaveUtils.h"

#include <exception>
#include <stdexcept>

namespace framework
{

namespace
{
/// Weight every provider gets at start-up.
constexpr float k_defaultShowRate = 100.0f;
} // namespace

AdsManagerSettings AdsManagerSettings::ForAssets(const std::filesystem::path& streamingAssets)
{
    return {streamingAssets / std::filesystem::path(AdsData::k_resourcePath)};
}

AdsManager::AdsManager(IAdsProvidersSet& providersSet, IAnalyticsManager& analyticsManager, SaveUtils& saves,
                       SaveKeysTarvel& keys, engine::Random& random, const AdsManagerSettings& settings)
    : m_AdsProvidersSet(providersSet), m_AnalyticsManager(analyticsManager), m_saves(saves), m_keys(keys),
      m_random(random), m_settings(settings)
{
}

void AdsManager::Init()
{
    // A repeated call must not register the providers again, as the check for equal sources below
    // would throw.
    if (Initialized())
    {
        return;
    }
    // The configuration is read before a provider is touched, so a bad file throws with nothing
    // registered.
    const AdsData data = AdsData::LoadFile(m_settings.adsConfigFile);
    for (IAdsProvider* provider : m_AdsProvidersSet.GetProviders())
    {
        provider->Init(false, k_defaultShowRate, data);
        const std::string source = provider->Source();
        for (const auto& [key, registered] : m_Providers)
        {
            if (key == source)
            {
                throw std::invalid_argument(
                    "AdsManager::Init: a second advertising provider has the source \"" + source +
                    "\"; each network needs its own provider");
            }
        }
        m_Providers.emplace_back(source, provider);
    }
    InitBase::Init();
}

bool AdsManager::RewardedAdReady() const
{
    for (const auto& [source, provider] : m_Providers)
    {
        if (provider->RewardedAdReady())
        {
            return true;
        }
    }
    return false;
}

bool AdsManager::InterstitialAdReady() const
{
    for (const auto& [source, provider] : m_Providers)
    {
        if (provider->InterstitialAdReady())
        {
            return true;
        }
    }
    return false;
}

bool AdsManager::ShowAds() const
{
    try
    {
        const std::optional<bool> disableAds = m_saves.GetValue(m_keys.DisableAds());
        // The save holds the opposite, "ads disabled", so a missing value counts as false and ads
        // are on.
        return !disableAds.value_or(false);
    }
    catch (const std::exception& error)
    {
        Dbg::LogError(std::string("The advertisement switch cannot be read, ads stay on: ") + error.what());
        return true;
    }
}

void AdsManager::SetShowAds(bool showAds)
{
    try
    {
        // SetShowAds(false) stores true, matching the negation in ShowAds.
        m_saves.PutValue(m_keys.DisableAds(), std::optional<bool>(!showAds));
    }
    catch (const std::exception& error)
    {
        Dbg::LogError(std::string("The advertisement switch cannot be saved: ") + error.what());
    }
}

void AdsManager::ShowRewardedAd(AdAction onBeforeShown, AdAction onShown, AdAction onClicked,
                                AdAction onReward, AdAction onClosed, AdAction onFailedToShow,
                                std::string_view adsNetwork, bool forced)
{
    Show(EAdvertisingType::Rewarded,
         {std::move(onBeforeShown), std::move(onShown), std::move(onClicked), std::move(onReward),
          std::move(onClosed), std::move(onFailedToShow)},
         adsNetwork, forced);
}

void AdsManager::ShowInterstitialAd(AdAction onBeforeShown, AdAction onShown, AdAction onClicked,
                                    AdAction onClosed, AdAction onFailedToShow, std::string_view adsNetwork,
                                    bool forced)
{
    // The empty slot is the reward; ShowRoutine reads it only for the rewarded type.
    Show(EAdvertisingType::Interstitial,
         {std::move(onBeforeShown),
          std::move(onShown),
          std::move(onClicked),
          {},
          std::move(onClosed),
          std::move(onFailedToShow)},
         adsNetwork, forced);
}

std::vector<IAdsProvider*> AdsManager::Candidates(std::string_view adsNetwork) const
{
    std::vector<IAdsProvider*> candidates;
    for (const auto& [source, provider] : m_Providers)
    {
        // The comparison is exact: "AdMob" does not find "admob". An unknown name gives an empty
        // list, and Show then only logs its warning.
        if (adsNetwork.empty() || source == adsNetwork)
        {
            candidates.push_back(provider);
        }
    }
    return candidates;
}

void AdsManager::Show(EAdvertisingType type, Callbacks callbacks, std::string_view adsNetwork, bool forced)
{
    const bool rewarded = type == EAdvertisingType::Rewarded;
    const std::vector<IAdsProvider*> candidates = Candidates(adsNetwork);
    std::vector<IAdsProvider*> ready;
    for (IAdsProvider* provider : candidates)
    {
        if (provider->Initialized() &&
            (rewarded ? provider->RewardedAdReady() : provider->InterstitialAdReady()))
        {
            ready.push_back(provider);
        }
    }
    if (!ready.empty())
    {
        // The routine has no waits: it completes inside Run.
        Cor::Run(ShowRoutine(std::move(ready), type, forced, std::move(callbacks)));
        return;
    }
    Dbg::LogWarning(rewarded ? "Rewarded ad was not ready to be shown."
                             : "Interstitial ad was not ready to be shown.");
    // None of the request's callbacks run on this path; the loads only prepare for a later
    // request.
    for (IAdsProvider* provider : candidates)
    {
        if (provider->Initialized())
        {
            rewarded ? provider->LoadRewardedAd() : provider->LoadInterstitialAd();
        }
    }
}

// The parameters are taken by value so that the coroutine owns them instead of referring to Show's
// locals.
engine::Routine AdsManager::ShowRoutine(std::vector<IAdsProvider*> ready, EAdvertisingType type, bool forced,
                                        Callbacks callbacks)
{
    if (callbacks.onBeforeShown)
    {
        callbacks.onBeforeShown();
    }
    // A single ready provider skips the draw, so it is used even with a ShowRate of 0.
    IAdsProvider* provider = ready.size() == 1 ? ready.front() : ChooseProvider(ready, m_random.Value());
    if (provider == nullptr)
    {
        co_return;
    }
    const std::string source = provider->Source();
    AdAction shown = Report(std::move(callbacks.onShown), AnalyticIds::AdShown, source, type);
    AdAction clicked = Report(std::move(callbacks.onClicked), AnalyticIds::AdClicked, source, type);
    AdAction closed = Report(std::move(callbacks.onClosed), AnalyticIds::AdClosed, source, type);
    AdAction failed = Report(std::move(callbacks.onFailedToShow), AnalyticIds::AdFailedToShow, source, type);
    if (type == EAdvertisingType::Rewarded)
    {
        AdAction reward = Report(std::move(callbacks.onReward), AnalyticIds::AdReward, source, type);
        // The switch is read at this moment and passed on together with forced; nothing in this
        // class holds the ad back because of it.
        provider->ShowRewardedAd(std::move(shown), std::move(clicked), std::move(reward), std::move(closed),
                                 std::move(failed), ShowAds(), forced);
    }
    else
    {
        provider->ShowInterstitialAd(std::move(shown), std::move(clicked), std::move(closed),
                                     std::move(failed), ShowAds(), forced);
    }
}

// Wraps a callback so that it runs first and the analytics event follows. The event is sent even
// when callback is empty, so the returned action is never empty. It owns its id and data because
// it runs after this call, but refers to the analytics manager, which must outlive it.
AdAction AdsManager::Report(AdAction callback, std::string_view analyticId, std::string source,
                            EAdvertisingType type) const
{
    AnalyticsEventData data{{std::string(AnalyticIds::ParameterAdSource), std::move(source)},
                            {std::string(AnalyticIds::ParameterAdType), std::string(EnumName(type))}};
    return [&analytics = m_AnalyticsManager, callback = std::move(callback), id = std::string(analyticId),
            data = std::move(data)]
    {
        if (callback)
        {
            callback();
        }
        analytics.SendAnalytic(id, data);
    };
}

// Gives each candidate a share of the range 0 to 1 in proportion to its ShowRate. With rates 100
// and 300 the total is 400: the first covers 0 to 0.25, the second 0.25 to 1, so r = 0.6 picks the
// second.
IAdsProvider* AdsManager::ChooseProvider(const std::vector<IAdsProvider*>& candidates, float r)
{
    float total = 0.0f;
    for (const IAdsProvider* provider : candidates)
    {
        total += provider->ShowRate();
    }
    // Written as a negation so that NaN is refused too; it also keeps the divisions below from
    // dividing by zero.
    if (!(total > 0.0f))
    {
        return nullptr;
    }
    float sum = 0.0f;
    for (IAdsProvider* provider : candidates)
    {
        const float rate = provider->ShowRate();
        // Both ends are included, so r = 0.25 in that example goes to the first.
        if (sum / total <= r && r <= (sum + rate) / total)
        {
            return provider;
        }
        sum += rate;
    }
    return nullptr;
}

} // namespace framework
