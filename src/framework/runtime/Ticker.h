#pragma once

#include "engine/core/Object.h"
#include "framework/runtime/IFrameTicker.h"
#include "framework/runtime/TickerProceeder.h"

#include <string>
#include <string_view>

namespace engine
{
class World;
}

namespace framework
{

/// Base of the frame-driven tickers. Each forwards to the dispatcher of its class: a TickerProceeder
/// on a root object named after the class with spaces ("CommonTicker" -> "Common Ticker"), found or
/// created on first use, surviving scene loads. Tickers of the same class therefore share one clock,
/// pause state and set of registrations. Main thread only; the World must outlive the ticker's use.
class Ticker : public virtual IFrameTicker
{
public:
    ~Ticker() override;
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    float Time() const override;
    Event<>& Paused() override { return m_PausedEvent; }
    Event<>& UnPaused() override { return m_UnPausedEvent; }
    float DeltaTime() const override;
    float FixedTime() const override;
    float FixedDeltaTime() const override;
    bool Pause() const override;
    void SetPause(bool pause) override;
    void Reset() override;
    void Register(ITickable* object) override;
    void Unregister(ITickable* object) override;
    void ClearRegisteredObjects() override;

    /// The dispatcher, looked up once; null once its object was destroyed.
    TickerProceeder* Proceeder() const;
    /// `className` with a space before every upper-case letter or digit not already after a space;
    /// empty for an empty or blank name.
    static std::string DispatcherName(std::string_view className);

protected:
    /// `className` names the dispatcher object; the dispatcher is obtained here at once.
    Ticker(engine::World& world, std::string_view className);

private:
    /// The dispatcher if alive; otherwise logs once how this happened and returns null.
    TickerProceeder* Live() const;

    engine::World& m_world;
    std::string m_className;
    mutable engine::Ref<TickerProceeder> m_TickerProceeder;
    mutable bool m_TickerManagerInstantiated = false;
    Event<> m_PausedEvent;
    Event<> m_UnPausedEvent;
    Event<>::Token m_pausedToken = Event<>::k_noToken;
    Event<>::Token m_unPausedToken = Event<>::k_noToken;
    mutable bool m_reportedLostDispatcher = false;
};

} // namespace framework
