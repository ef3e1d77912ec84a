#pragma once

#include "framework/runtime/IFrameTicker.h"

namespace framework
{

// Markers that tell the kinds of frame ticker apart when they are bound in the container, so that
// the parts of an application can be paused separately. They add nothing to IFrameTicker.

/// The services' ticker.
class ICommonTicker : public virtual IFrameTicker
{
};

/// The ticker of the game world's presentation.
class IViewGameTicker : public virtual IFrameTicker
{
};

/// The ticker of the game logic.
class IModelGameTicker : public virtual IFrameTicker
{
};

/// The ticker of the user interface.
class IUITicker : public virtual IFrameTicker
{
};

} // namespace framework
