/*
 * Simulates an ad SDK: a load is decided at once but answered later, and a shown ad is a house
 * advertisement on an overlay. AdMobSdk forwards to a shared Core, which keeps the state under one
 * mutex and posts callbacks and ad events to a single AdWorker, where they run without that mutex.
 * Each ad gets a weak link to Core as its presenter, through which a show reaches Present; Close
 * ends the show. Initialisation must have completed before a load can succeed, and at most one ad
 * is on screen at a time.
 */
#include "platform/ads/AdMobSdk.h"

#include "platform/ads/AdWorker.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <random>
#include <utility>
#include <vector>

namespace platform
{

/// The state shared by the SDK, its loaded ads (weakly: they may outlive it) and its overlay.
class AdMobSdk::Core final : public detail::AdPresenter, public std::enable_shared_from_this<Core>
{
public:
    // The overlay's callbacks lead back into methods that lock m_mutex, and Close then calls the
    // overlay again, so the overlay must not hold its own lock while it runs them.
    explicit Core(AdMobSdkSettings settings)
        : m_settings(std::move(settings)), m_random(m_settings.seed),
          m_loadFailureRate(m_settings.loadFailureRate), m_showFailureRate(m_settings.showFailureRate),
          m_overlay([this] { Click(); }, [this] { Close(CurrentShow()); })
    {
    }

    void Present(const std::shared_ptr<FullScreenAd>& ad,
                 std::function<void(const Reward&)> onReward) override;

    template <class Ad, class Callback>
    void Load(std::string unitId, Callback onLoaded,
              std::function<std::shared_ptr<Ad>(const std::string&, ResponseInfo)> make);

    void Initialize(InitCallback onComplete)
    {
        // Capturing a plain this is enough, since the worker stops before the rest of Core is
        // destroyed.
        m_worker.Post(m_settings.initDelaySeconds,
                      [this, onComplete = std::move(onComplete)]
                      {
                          InitializationStatus status;
                          {
                              std::lock_guard lock(m_mutex);
                              // Set before onComplete runs, so a load started from inside that
                              // callback already counts as initialised.
                              m_initialized = true;
                              status.adapters = m_settings.adapterStatuses;
                          }
                          if (onComplete)
                          {
                              onComplete(status);
                          }
                      });
    }

    /// Ends show number `show` if it is still on screen.
    bool Close(std::uint64_t show)
    {
        std::shared_ptr<FullScreenAd> ad;
        {
            std::lock_guard lock(m_mutex);
            // The number check keeps a late timer from closing a newer ad. A second close of the
            // same show finds m_onScreen empty and returns false, so the closed event is raised
            // once per show.
            if (!m_onScreen || show != m_showNumber)
            {
                return false;
            }
            ad = std::exchange(m_onScreen, nullptr);
            ad->Advance(AdLifeState::Showing, AdLifeState::Used);
            m_overlay.Dismiss();
        }
        // Posted rather than called, because m_mutex is not recursive and a handler may call back
        // into the SDK. The captured pointer keeps the ad alive until the event is delivered.
        m_worker.Post(0.0, [ad] { ad->RaiseClosed(); });
        return true;
    }

    // Changes no state, so each click on the same show raises its own event.
    bool Click()
    {
        std::lock_guard lock(m_mutex);
        if (!m_onScreen)
        {
            return false;
        }
        m_worker.Post(0.0, [ad = m_onScreen] { ad->RaiseClicked(); });
        return true;
    }

    // Gives the number of the latest show even after it has ended, and 0 before the first; Close
    // therefore also checks m_onScreen.
    std::uint64_t CurrentShow()
    {
        std::lock_guard lock(m_mutex);
        return m_showNumber;
    }

    // Guarded by m_mutex unless noted.
    AdMobSdkSettings m_settings;
    // Taken before the overlay's and the worker's own locks, both of which are used while it is
    // held.
    mutable std::mutex m_mutex;
    std::mt19937 m_random;
    // The live rates start from the settings and can be changed by the setters, while m_settings
    // keeps its constructed values.
    float m_loadFailureRate;
    float m_showFailureRate;
    bool m_initialized = false;
    bool m_pauseOnBackground = false;
    RequestConfiguration m_requestConfiguration;
    std::vector<std::string> m_loadRequests;
    std::vector<std::weak_ptr<FullScreenAd>> m_loadedAds;
    std::uint64_t m_responseCount = 0;
    // Owns the ad while it is shown, so the show survives the caller dropping its pointer.
    std::shared_ptr<FullScreenAd> m_onScreen;
    /// Counts shows, so that a delayed close or reward of an earlier show finds it over.
    std::uint64_t m_showNumber = 0;
    HouseAdOverlay m_overlay; ///< has its own lock
    AdWorker m_worker;        ///< has its own lock; last, so that it stops before the rest goes

private:
    /// One draw per decision, whatever the rate, so that outcomes depend only on the seed and the calls.
    bool Draw(float rate)
    {
        // Needs m_mutex held, as the generator is shared. The value lies in [0, 1), so rate 0
        // never fails and rate 1 always does; at rate 0.25 a draw of 0.1 fails and 0.25 passes.
        const double value = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
        return value < static_cast<double>(rate);
    }
};

void AdMobSdk::Core::Present(const std::shared_ptr<FullScreenAd>& ad,
                             std::function<void(const Reward&)> onReward)
{
    std::lock_guard lock(m_mutex);
    // Drawn before the checks, so a show refused below uses up a draw too and the later sequence
    // does not depend on why it was refused.
    const bool failed = Draw(m_showFailureRate);
    if (ad->LifeState() != AdLifeState::Loaded)
    {
        m_worker.Post(0.0,
                      [ad]
                      {
                          ad->RaiseFailed(AdError(ad_error_codes::k_adReused,
                                                  "The ad has already been shown; load a new one",
                                                  k_adErrorDomain));
                      });
        return;
    }
    // This refusal leaves the ad in the Loaded state, so it can be shown again once the other one
    // has closed.
    if (m_onScreen)
    {
        m_worker.Post(0.0,
                      [ad]
                      {
                          ad->RaiseFailed(AdError(ad_error_codes::k_notReady,
                                                  "Another full-screen ad is already showing",
                                                  k_adErrorDomain));
                      });
        return;
    }
    if (failed)
    {
        // A failed show uses the ad up; another attempt gets the reused error above.
        ad->Advance(AdLifeState::Loaded, AdLifeState::Used);
        const bool asLoadError = m_settings.showErrorIsLoadError;
        m_worker.Post(
            0.0,
            [ad, asLoadError]
            {
                constexpr const char* k_message = "The ad could not be presented";
                // The setting chooses the error's type; the load variant also carries a copy of
                // the ad's response info.
                if (asLoadError)
                {
                    auto response = std::make_shared<const ResponseInfo>(ad->GetResponseInfo());
                    ad->RaiseFailed(
                        LoadAdError(ad_error_codes::k_showFailed, k_message, k_adErrorDomain, response));
                }
                else
                {
                    ad->RaiseFailed(AdError(ad_error_codes::k_showFailed, k_message, k_adErrorDomain));
                }
            });
        return;
    }

    ad->Advance(AdLifeState::Loaded, AdLifeState::Showing);
    m_onScreen = ad;
    // Timers started below remember this number and compare it when they fire.
    const std::uint64_t show = ++m_showNumber;
    const bool rewarded = static_cast<bool>(onReward);
    m_overlay.Present(rewarded, m_settings.houseAdTitle, m_settings.countdownSeconds);
    // One job raises all three events, which fixes their order and keeps events of other jobs from
    // falling between them.
    m_worker.Post(0.0,
                  [ad, value = m_settings.paidValue]
                  {
                      ad->RaiseOpened();
                      ad->RaiseImpression();
                      ad->RaisePaid(value);
                  });
    if (rewarded)
    {
        // Granted once the countdown has run out, if the ad is still on screen then.
        m_worker.Post(
            m_settings.countdownSeconds,
            [weak = weak_from_this(), show, reward = m_settings.reward, onReward = std::move(onReward)]
            {
                // The link is weak because Core owns the worker that holds this job; a strong one
                // would be a cycle.
                const std::shared_ptr<Core> core = weak.lock();
                if (!core)
                {
                    return;
                }
                {
                    std::lock_guard lock(core->m_mutex);
                    // If show 1 is closed early and show 2 is up when the timer of show 1 fires,
                    // m_onScreen is set but 2 != 1, so no reward is given. Likewise, closing after
                    // 3 seconds of a 5 second countdown forfeits the reward.
                    if (!core->m_onScreen || core->m_showNumber != show)
                    {
                        return;
                    }
                }
                // Runs after the lock is released, so the handler may call the SDK. The reward
                // does not end the show; the ad stays up until something closes it.
                onReward(reward);
            });
    }
    if (m_settings.autoCloseSeconds)
    {
        m_worker.Post(*m_settings.autoCloseSeconds,
                      [weak = weak_from_this(), show]
                      {
                          if (const std::shared_ptr<Core> core = weak.lock())
                          {
                              core->Close(show);
                          }
                      });
    }
}

template <class Ad, class Callback>
void AdMobSdk::Core::Load(std::string unitId, Callback onLoaded,
                          std::function<std::shared_ptr<Ad>(const std::string&, ResponseInfo)> make)
{
    std::unique_ptr<LoadAdError> error;
    std::shared_ptr<Ad> ad;
    {
        std::lock_guard lock(m_mutex);
        // Recorded before any check, so failed loads are listed too.
        m_loadRequests.push_back(unitId);
        // Drawn for each load, even one that fails for another reason, to keep the random sequence
        // in step with the calls.
        const bool noFill = Draw(m_loadFailureRate);
        // The counter also rises for failed loads: with seed 7 the third load gets "house-7-3".
        ResponseInfo response{"house-" + std::to_string(m_settings.seed) + "-" +
                                  std::to_string(++m_responseCount),
                              "HouseAdapter"};
        // The outcome is fixed at the call. A load made before initialisation completes fails even
        // if it completes during the load delay.
        if (!m_initialized)
        {
            error = std::make_unique<LoadAdError>(
                ad_error_codes::k_internalError,
                "Internal error: the SDK is not initialised; call Initialize and "
                "wait for its completion before loading",
                k_adErrorDomain, nullptr);
        }
        else if (unitId.empty())
        {
            error = std::make_unique<LoadAdError>(ad_error_codes::k_invalidRequest,
                                                  "Invalid request: the ad unit id is empty", k_adErrorDomain,
                                                  nullptr);
        }
        else if (noFill)
        {
            error = std::make_unique<LoadAdError>(ad_error_codes::k_noFill, "No fill.", k_adErrorDomain,
                                                  std::make_shared<const ResponseInfo>(response));
        }
        else
        {
            // make runs with m_mutex held, so it must only build the ad and not call the SDK.
            ad = make(unitId, std::move(response));
            // Dropping dead entries on each successful load keeps the list from growing with every
            // ad ever made.
            std::erase_if(m_loadedAds,
                          [](const std::weak_ptr<FullScreenAd>& each) { return each.expired(); });
            m_loadedAds.push_back(ad);
        }
    }
    // The job owns the ad and the error. An ad the callback does not keep expires with the job,
    // and the error pointer is valid only during the callback. The error moves into a shared_ptr
    // so that the lambda stays copyable.
    m_worker.Post(m_settings.loadDelaySeconds,
                  [onLoaded = std::move(onLoaded), ad = std::move(ad),
                   error = std::shared_ptr<LoadAdError>(std::move(error))]
                  {
                      if (onLoaded)
                      {
                          onLoaded(ad, error.get());
                      }
                  });
}

AdMobSdk::AdMobSdk(AdMobSdkSettings settings) : m_core(std::make_shared<Core>(std::move(settings))) {}

AdMobSdk::~AdMobSdk()
{
    // Stops the worker while Core is still held here. Otherwise a timed job that had just locked
    // its weak pointer could be the last owner and destroy Core, worker included, on the worker's
    // own thread.
    m_core->m_worker.Stop();
}

void AdMobSdk::SetAppPauseOnBackground(bool pause)
{
    std::lock_guard lock(m_core->m_mutex);
    m_core->m_pauseOnBackground = pause;
}

bool AdMobSdk::AppPauseOnBackground() const
{
    std::lock_guard lock(m_core->m_mutex);
    return m_core->m_pauseOnBackground;
}

void AdMobSdk::SetRequestConfiguration(RequestConfiguration configuration)
{
    std::lock_guard lock(m_core->m_mutex);
    m_core->m_requestConfiguration = std::move(configuration);
}

RequestConfiguration AdMobSdk::GetRequestConfiguration() const
{
    std::lock_guard lock(m_core->m_mutex);
    return m_core->m_requestConfiguration;
}

void AdMobSdk::Initialize(InitCallback onComplete)
{
    m_core->Initialize(std::move(onComplete));
}

bool AdMobSdk::Initialized() const
{
    std::lock_guard lock(m_core->m_mutex);
    return m_core->m_initialized;
}

void AdMobSdk::LoadRewardedAd(std::string unitId, const AdRequest&, RewardedLoadCallback onLoaded)
{
    // Weak, so that an ad kept by the game does not keep Core alive after the SDK is gone.
    std::weak_ptr<detail::AdPresenter> presenter = m_core;
    // Read without the lock, which is sound because nothing writes m_settings after construction.
    Reward reward = m_core->m_settings.reward;
    m_core->Load<RewardedAd>(
        std::move(unitId), std::move(onLoaded),
        [presenter, reward](const std::string& id, ResponseInfo response)
        { return std::make_shared<RewardedAd>(id, std::move(response), presenter, reward); });
}

void AdMobSdk::LoadInterstitialAd(std::string unitId, const AdRequest&, InterstitialLoadCallback onLoaded)
{
    std::weak_ptr<detail::AdPresenter> presenter = m_core;
    m_core->Load<InterstitialAd>(
        std::move(unitId), std::move(onLoaded),
        [presenter](const std::string& id, ResponseInfo response)
        { return std::make_shared<InterstitialAd>(id, std::move(response), presenter); });
}

HouseAdOverlay& AdMobSdk::Overlay()
{
    // The reference is good only as long as the SDK lives.
    return m_core->m_overlay;
}

bool AdMobSdk::CloseShownAd()
{
    // Reads the number and closes in two locked steps. If the show ends in between, Close sees the
    // change and returns false instead of closing a newer ad.
    return m_core->Close(m_core->CurrentShow());
}

bool AdMobSdk::ClickShownAd()
{
    return m_core->Click();
}

void AdMobSdk::SetLoadFailureRate(float rate)
{
    std::lock_guard lock(m_core->m_mutex);
    // Out-of-range rates are pulled in, so 1.5 becomes 1. Loads already waiting for their answer
    // keep their outcome.
    m_core->m_loadFailureRate = std::clamp(rate, 0.0f, 1.0f);
}

void AdMobSdk::SetShowFailureRate(float rate)
{
    std::lock_guard lock(m_core->m_mutex);
    m_core->m_showFailureRate = std::clamp(rate, 0.0f, 1.0f);
}

std::vector<std::string> AdMobSdk::LoadRequests() const
{
    std::lock_guard lock(m_core->m_mutex);
    return m_core->m_loadRequests;
}

std::vector<std::shared_ptr<FullScreenAd>> AdMobSdk::LoadedAds() const
{
    std::lock_guard lock(m_core->m_mutex);
    std::vector<std::shared_ptr<FullScreenAd>> alive;
    for (const std::weak_ptr<FullScreenAd>& ad : m_core->m_loadedAds)
    {
        if (std::shared_ptr<FullScreenAd> locked = ad.lock())
        {
            // The returned pointers are owning, so the ads live at least as long as the caller
            // keeps the list.
            alive.push_back(std::move(locked));
        }
    }
    return alive;
}

bool AdMobSdk::WaitIdle(double timeoutSeconds)
{
    // m_mutex is not held while waiting, since pending jobs may need it. Called from a callback,
    // this could only time out, as that callback itself counts as running.
    return m_core->m_worker.WaitIdle(timeoutSeconds);
}

std::thread::id AdMobSdk::WorkerThreadId() const
{
    return m_core->m_worker.ThreadId();
}

} // namespace platform
