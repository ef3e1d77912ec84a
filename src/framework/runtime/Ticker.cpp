/*
 * Connects a ticker to the dispatcher object that tickers with the same class name share in one
 * World. The constructor finds or creates that object and relays its pause events; later calls
 * reach it through a cached reference. Calls that need a living dispatcher go through Live(),
 * which logs its loss once, while Unregister and ClearRegisteredObjects pass over that loss
 * silently. Frame and step lengths come straight from the World.
 */
#include "framework/runtime/Ticker.h"

#include "base/Dbg.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cctype>

namespace framework
{

Ticker::Ticker(engine::World& world, std::string_view className) : m_world(world), m_className(className)
{
    // Never null here, since this first call finds or creates the dispatcher. Through these
    // subscriptions a pause made on one ticker raises the events of every ticker on the same
    // dispatcher.
    TickerProceeder* proceeder = Proceeder();
    m_pausedToken = proceeder->Paused().Subscribe([this] { m_PausedEvent.Raise(); });
    m_unPausedToken = proceeder->UnPaused().Subscribe([this] { m_UnPausedEvent.Raise(); });
}

Ticker::~Ticker()
{
    // The dispatcher outlives tickers; its handlers must not call into this one once it is gone.
    if (TickerProceeder* proceeder = m_TickerProceeder.Get())
    {
        proceeder->Paused().Unsubscribe(m_pausedToken);
        proceeder->UnPaused().Unsubscribe(m_unPausedToken);
    }
}

std::string Ticker::DispatcherName(std::string_view className)
{
    const bool blank = std::all_of(className.begin(), className.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    // all_of is true for an empty range, so this also keeps front() below from being called on an
    // empty name.
    if (blank)
    {
        return {};
    }
    std::string name;
    name.reserve(className.size() * 2);
    name.push_back(className.front());
    for (std::size_t i = 1; i < className.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(className[i]);
        if ((std::isupper(c) || std::isdigit(c)) && className[i - 1] != ' ')
        {
            name.push_back(' ');
        }
        name.push_back(className[i]);
    }
    return name;
}

TickerProceeder* Ticker::Proceeder() const
{
    if (m_TickerManagerInstantiated)
    {
        return m_TickerProceeder.Get();
    }
    // Set before the lookup and never cleared, so a destroyed dispatcher gives null from then on,
    // not a silent replacement with no registrations.
    m_TickerManagerInstantiated = true;
    const std::string name = DispatcherName(m_className);
    engine::GameObject* host = m_world.Find(name);
    // An object with a parent is passed over even when its name matches, and a new one is made in
    // its place.
    if (!host || host->transform().Parent())
    {
        host = &m_world.CreateGameObject(name);
    }
    TickerProceeder* proceeder = host->GetComponent<TickerProceeder>();
    if (!proceeder)
    {
        proceeder = &host->AddComponent<TickerProceeder>();
    }
    m_world.DontDestroyOnLoad(*host);
    m_TickerProceeder = proceeder;
    return proceeder;
}

TickerProceeder* Ticker::Live() const
{
    TickerProceeder* proceeder = Proceeder();
    if (!proceeder && !m_reportedLostDispatcher)
    {
        m_reportedLostDispatcher = true;
        Dbg::LogError(m_className + ": the dispatcher object '" + DispatcherName(m_className) +
                      "' was destroyed; it must live as long as the ticker, so do not destroy it");
    }
    return proceeder;
}

float Ticker::Time() const
{
    const TickerProceeder* proceeder = Live();
    return proceeder ? proceeder->Time() : 0.0f;
}

float Ticker::DeltaTime() const
{
    // Not taken from the dispatcher, so neither its pause state nor its loss affects this value.
    return m_world.time().DeltaTime();
}

float Ticker::FixedTime() const
{
    const TickerProceeder* proceeder = Live();
    return proceeder ? proceeder->FixedTime() : 0.0f;
}

float Ticker::FixedDeltaTime() const
{
    return m_world.time().FixedDeltaTime();
}

bool Ticker::Pause() const
{
    const TickerProceeder* proceeder = Live();
    return proceeder && proceeder->Pause();
}

void Ticker::SetPause(bool pause)
{
    if (TickerProceeder* proceeder = Live())
    {
        proceeder->SetPause(pause);
    }
}

void Ticker::Reset()
{
    if (TickerProceeder* proceeder = Live())
    {
        proceeder->Reset();
    }
}

void Ticker::Register(ITickable* object)
{
    if (!object)
    {
        return;
    }
    if (TickerProceeder* proceeder = Live())
    {
        proceeder->Register(object);
    }
}

void Ticker::Unregister(ITickable* object)
{
    // Nothing is registered with a dispatcher that is gone (the scenes' objects go first at quit).
    if (TickerProceeder* proceeder = Proceeder())
    {
        proceeder->Unregister(object);
    }
}

void Ticker::ClearRegisteredObjects()
{
    if (TickerProceeder* proceeder = Proceeder())
    {
        proceeder->ClearRegisteredObjects();
    }
}

} // namespace framework
