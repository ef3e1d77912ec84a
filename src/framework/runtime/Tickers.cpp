/*
 * Each constructor hands its class name to Ticker as a literal; changing a literal moves that
 * ticker to another dispatcher object.
 */
#include "framework/runtime/Tickers.h"

namespace framework
{

CommonTicker::CommonTicker(engine::World& world) : Ticker(world, "CommonTicker") {}

ViewGameTicker::ViewGameTicker(engine::World& world) : Ticker(world, "ViewGameTicker") {}

ModelGameTicker::ModelGameTicker(engine::World& world) : Ticker(world, "ModelGameTicker") {}

UITicker::UITicker(engine::World& world) : Ticker(world, "UITicker") {}

} // namespace framework
