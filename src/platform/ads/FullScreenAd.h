#pragma once

#include "platform/ads/AdTypes.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform
{

class FullScreenAd;

namespace detail
{
/// What a loaded ad asks of the SDK that made it: to put it on screen.
class AdPresenter
{
public:
    virtual ~AdPresenter() = default;
    /// `onReward` is empty for interstitials.
    virtual void Present(const std::shared_ptr<FullScreenAd>& ad,
                         std::function<void(const Reward&)> onReward) = 0;
};
} // namespace detail

/// Handlers of a loaded ad's events. Each runs on the SDK's worker thread; empty ones are skipped.
struct FullScreenAdEvents
{
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;
    std::function<void()> onAdClicked;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
};

/// Where a loaded ad is in its life: it can be shown once.
enum class AdLifeState
{
    Loaded,
    Showing,
    Used,
};

/// A loaded full-screen advertisement, handed out by a load's completion callback. Shared between the
/// SDK and its holder; it may outlive the SDK, after which showing it does nothing.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd>
{
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& AdUnitId() const { return m_unitId; }
    const ResponseInfo& GetResponseInfo() const { return m_response; }
    /// True while the ad is loaded and has not been shown yet. Any thread.
    bool CanShowAd() const;
    AdLifeState LifeState() const;

    /// Replaces the event handlers; any thread, also from inside a callback.
    void SetEvents(FullScreenAdEvents events);

    // Raised by the SDK on its worker thread.
    void RaiseOpened();
    void RaiseClosed();
    void RaiseFailed(const AdError& error);
    void RaiseClicked();
    void RaisePaid(const AdValue& value);
    void RaiseImpression();

    /// Moves the ad along its life; false when it was not in `from`. For the SDK.
    bool Advance(AdLifeState from, AdLifeState to);

protected:
    FullScreenAd(std::string unitId, ResponseInfo response, std::weak_ptr<detail::AdPresenter> presenter);

    /// Asks the SDK to show the ad; the outcome arrives as events.
    void PresentSelf(std::function<void(const Reward&)> onReward);

private:
    FullScreenAdEvents Events() const;

    std::string m_unitId;
    ResponseInfo m_response;
    std::weak_ptr<detail::AdPresenter> m_presenter;
    mutable std::mutex m_mutex;
    FullScreenAdEvents m_events;
    AdLifeState m_state = AdLifeState::Loaded;
};

/// A rewarded advertisement: grants its reward once watched to the end of its countdown.
class RewardedAd final : public FullScreenAd
{
public:
    RewardedAd(std::string unitId, ResponseInfo response, std::weak_ptr<detail::AdPresenter> presenter,
               Reward reward);

    const Reward& GetRewardItem() const { return m_reward; }
    /// Main thread. Shows the ad; `onUserEarnedReward` (may be empty) runs on the worker thread when
    /// the reward is granted. Showing an ad that cannot be shown raises the failed event.
    void Show(std::function<void(const Reward&)> onUserEarnedReward);

private:
    Reward m_reward;
};

/// An interstitial advertisement.
class InterstitialAd final : public FullScreenAd
{
public:
    InterstitialAd(std::string unitId, ResponseInfo response, std::weak_ptr<detail::AdPresenter> presenter);

    /// Main thread. Shows the ad; showing an ad that cannot be shown raises the failed event.
    void Show();
};

} // namespace platform
