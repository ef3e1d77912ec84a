#pragma once

#include "framework/runtime/Ticker.h"
#include "framework/runtime/TickerKinds.h"

namespace engine
{
class World;
}

namespace framework
{

// The four frame tickers, one per kind; each is bound once under its marker interface. Their
// dispatcher objects are "Common Ticker", "View Game Ticker", "Model Game Ticker" and "U I Ticker".

/// The services' ticker.
class CommonTicker final : public Ticker, public virtual ICommonTicker
{
public:
    /// Finds or creates the "Common Ticker" dispatcher in `world`, which must outlive the ticker's use.
    explicit CommonTicker(engine::World& world);
};

/// The ticker of the game world's presentation.
class ViewGameTicker final : public Ticker, public virtual IViewGameTicker
{
public:
    explicit ViewGameTicker(engine::World& world);
};

/// The ticker of the game logic.
class ModelGameTicker final : public Ticker, public virtual IModelGameTicker
{
public:
    explicit ModelGameTicker(engine::World& world);
};

/// The ticker of the user interface.
class UITicker final : public Ticker, public virtual IUITicker
{
public:
    explicit UITicker(engine::World& world);
};

} // namespace framework
