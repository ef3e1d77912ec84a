/*
 * Holds a loaded ad's life state and event handlers, and forwards requests to show it to the
 * presenter that made it. Both Show methods go through PresentSelf, which hands the ad itself to
 * the presenter; outcomes come back through the Raise methods, and Advance moves the life state.
 * The mutex guards the handlers and the state, while the other members are set once at
 * construction.
 */
#include "platform/ads/FullScreenAd.h"

#include "engine/log/Logger.h"

#include <utility>

namespace platform
{

FullScreenAd::FullScreenAd(std::string unitId, ResponseInfo response,
                           std::weak_ptr<detail::AdPresenter> presenter)
    : m_unitId(std::move(unitId)), m_response(std::move(response)), m_presenter(std::move(presenter))
{
}

bool FullScreenAd::CanShowAd() const
{
    std::lock_guard lock(m_mutex);
    // The weak pointer is checked too, so a loaded ad stops being showable once its SDK is gone.
    // The answer may be outdated as soon as the lock is released.
    return m_state == AdLifeState::Loaded && !m_presenter.expired();
}

AdLifeState FullScreenAd::LifeState() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

void FullScreenAd::SetEvents(FullScreenAdEvents events)
{
    std::lock_guard lock(m_mutex);
    m_events = std::move(events);
}

FullScreenAdEvents FullScreenAd::Events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

// Handlers run outside the lock, on a copy, so that they may replace the handlers or query the ad.
void FullScreenAd::RaiseOpened()
{
    if (auto handler = Events().onAdFullScreenContentOpened)
    {
        handler();
    }
}

void FullScreenAd::RaiseClosed()
{
    if (auto handler = Events().onAdFullScreenContentClosed)
    {
        handler();
    }
}

void FullScreenAd::RaiseFailed(const AdError& error)
{
    if (auto handler = Events().onAdFullScreenContentFailed)
    {
        handler(error);
    }
}

void FullScreenAd::RaiseClicked()
{
    if (auto handler = Events().onAdClicked)
    {
        handler();
    }
}

void FullScreenAd::RaisePaid(const AdValue& value)
{
    if (auto handler = Events().onAdPaid)
    {
        handler(value);
    }
}

void FullScreenAd::RaiseImpression()
{
    if (auto handler = Events().onAdImpressionRecorded)
    {
        handler();
    }
}

bool FullScreenAd::Advance(AdLifeState from, AdLifeState to)
{
    std::lock_guard lock(m_mutex);
    // Check and change share one lock, so when two threads both try to go from Loaded to Showing,
    // one gets true and the other false.
    if (m_state != from)
    {
        return false;
    }
    m_state = to;
    return true;
}

void FullScreenAd::PresentSelf(std::function<void(const Reward&)> onReward)
{
    // The strong pointer keeps the presenter alive until Present returns.
    const std::shared_ptr<detail::AdPresenter> presenter = m_presenter.lock();
    if (!presenter)
    {
        engine::Logger::Default().Write(
            engine::LogSeverity::Warning, "ADSK",
            "Show: the advertising SDK that loaded this ad is gone; load a new ad");
        return;
    }
    // shared_from_this needs the ad to be owned by a shared_ptr already; otherwise it throws
    // std::bad_weak_ptr.
    presenter->Present(shared_from_this(), std::move(onReward));
}

RewardedAd::RewardedAd(std::string unitId, ResponseInfo response,
                       std::weak_ptr<detail::AdPresenter> presenter, Reward reward)
    : FullScreenAd(std::move(unitId), std::move(response), std::move(presenter)), m_reward(std::move(reward))
{
}

void RewardedAd::Show(std::function<void(const Reward&)> onUserEarnedReward)
{
    // A present reward callback marks the rewarded kind, so wrap an empty one.
    PresentSelf(
        [callback = std::move(onUserEarnedReward)](const Reward& reward)
        {
            if (callback)
            {
                callback(reward);
            }
        });
}

InterstitialAd::InterstitialAd(std::string unitId, ResponseInfo response,
                               std::weak_ptr<detail::AdPresenter> presenter)
    : FullScreenAd(std::move(unitId), std::move(response), std::move(presenter))
{
}

void InterstitialAd::Show()
{
    PresentSelf({});
}

} // namespace platform
