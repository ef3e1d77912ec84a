#pragma once

#include "platform/ads/AdMobSdkSettings.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdOverlay.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform
{

/// Stand-in for the advertising SDK of the "admob" network. It initialises, loads rewarded and
/// interstitial ads by unit id, and shows them as a full-screen house advertisement drawn by its
/// overlay. Like the real SDK, results arrive later and on another thread: every completion callback
/// and every ad event runs on the SDK's worker thread. What it does (delays, failure rates, adapter
/// statuses, countdown, auto-close) comes from AdMobSdkSettings.
///
/// Calls come from the main thread, except the queries marked "any thread". Never destroy the SDK
/// from one of its own callbacks. Loaded ads may outlive the SDK; showing them then does nothing.
class AdMobSdk
{
public:
    using InitCallback = std::function<void(const InitializationStatus&)>;
    /// Exactly one of the two arguments is set.
    using RewardedLoadCallback = std::function<void(std::shared_ptr<RewardedAd>, const LoadAdError*)>;
    using InterstitialLoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, const LoadAdError*)>;

    explicit AdMobSdk(AdMobSdkSettings settings = {});
    /// Stops the worker: callbacks not yet delivered are dropped.
    ~AdMobSdk();
    AdMobSdk(const AdMobSdk&) = delete;
    AdMobSdk& operator=(const AdMobSdk&) = delete;

    /// Whether the app pauses while a full-screen ad is shown. Applies on iOS only; stored.
    void SetAppPauseOnBackground(bool pause);
    bool AppPauseOnBackground() const;
    /// Options for later requests; stored and not interpreted.
    void SetRequestConfiguration(RequestConfiguration configuration);
    RequestConfiguration GetRequestConfiguration() const;

    /// Starts the initialisation; `onComplete` (may be empty) gets the adapter statuses after the
    /// configured delay. A later call reports again once the first has completed.
    void Initialize(InitCallback onComplete);
    /// True once the initialisation has completed. Any thread.
    bool Initialized() const;

    /// Loads an ad for `unitId`; `onLoaded` gets the ad or a LoadAdError after the configured delay.
    /// Loads fail with "internal error" before the initialisation completed, "invalid request" for
    /// an empty unit id, and "no fill" at the configured failure rate.
    void LoadRewardedAd(std::string unitId, const AdRequest& request, RewardedLoadCallback onLoaded);
    void LoadInterstitialAd(std::string unitId, const AdRequest& request, InterstitialLoadCallback onLoaded);

    /// The house advertisement; register it with the renderer and pass it pointer presses.
    HouseAdOverlay& Overlay();
    /// Closes the ad on screen as its close button would, countdown or not (the back key); false
    /// when none is shown.
    bool CloseShownAd();
    /// Clicks the ad on screen as a press on its card would; false when none is shown.
    bool ClickShownAd();

    /// Change the rates for later loads and shows. Any thread.
    void SetLoadFailureRate(float rate);
    void SetShowFailureRate(float rate);

    /// Unit ids of the load requests so far, in order. Any thread.
    std::vector<std::string> LoadRequests() const;
    /// The ads handed out by loads so far that are still alive, in load order, so that a test can
    /// raise any of their events itself, from any thread and in any order. Any thread.
    std::vector<std::shared_ptr<FullScreenAd>> LoadedAds() const;
    /// Blocks until no callback is pending or running (delayed ones included), at most
    /// `timeoutSeconds`; true when idle.
    bool WaitIdle(double timeoutSeconds = 5.0);
    /// The thread that runs the callbacks.
    std::thread::id WorkerThreadId() const;

private:
    class Core;
    std::shared_ptr<Core> m_core;
};

} // namespace platform
