#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine::ui
{

/// A pointer as interface widgets see it; positions in canvas units.
struct PointerData
{
    PointerId id = k_mousePointer;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta; ///< since the previous event of this pointer
};

/// Pointer calls of a widget behaviour (Button, Slider, Scrollbar, ScrollView). A pointer going
/// down over a raycast target goes to the nearest enabled handler on that object or above it
/// that accepts presses, and the nearest that accepts drags; both keep the pointer until it goes
/// up. When they differ (a button in a scroll view), moving past the drag threshold cancels the
/// press and starts the drag.
class PointerHandler
{
public:
    virtual ~PointerHandler() = default;
    virtual bool AcceptsPress() const { return false; }
    virtual bool AcceptsDrag() const { return false; }
    virtual void OnPointerDown(const PointerData& /*pointer*/) {}
    /// `inside`: the pointer went up over this widget.
    virtual void OnPointerUp(const PointerData& /*pointer*/, bool /*inside*/) {}
    /// The press was taken over by a drag: release without a click.
    virtual void OnPointerCancel(const PointerData& /*pointer*/) {}
    /// A pointer went down over the widget that may become a drag.
    virtual void OnPotentialDrag(const PointerData& /*pointer*/) {}
    virtual void OnBeginDrag(const PointerData& /*pointer*/) {}
    virtual void OnDrag(const PointerData& /*pointer*/) {}
    virtual void OnEndDrag(const PointerData& /*pointer*/) {}
};

} // namespace engine::ui
