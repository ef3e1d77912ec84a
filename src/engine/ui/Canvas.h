#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>

namespace engine::ui
{

class CanvasSystem;

/// Size of the reference canvas that layouts are authored for, canvas units.
constexpr Vec2 k_referenceSize{1280.0f, 720.0f};

/// Root of an interface tree: the object's children are laid out over the whole canvas, drawn
/// and hit-tested while the canvas is enabled and active. Canvases draw in ascending SortOrder
/// (equal orders in creation order). A Canvas below another Canvas is drawn by its own, not by
/// the one above. Needs the CanvasSystem service (found in Awake).
class Canvas : public Behaviour
{
public:
    int SortOrder() const { return m_sortOrder; }
    void SetSortOrder(int order) { m_sortOrder = order; }
    /// Whether the keyboard and controller focus visits this canvas's buttons (on by default;
    /// off for touch controls that have keys of their own).
    bool Navigable() const { return m_navigable; }
    void SetNavigable(bool navigable) { m_navigable = navigable; }

    /// The system that draws this canvas; null when none was registered.
    CanvasSystem* System() const { return m_system; }
    /// Size of the canvas in canvas units (the reference size grown to the output's aspect).
    Vec2 Size() const;
    /// Scale of canvas units to output pixels.
    float Scale() const;
    RectLayout RootLayout() const;

    void Awake() override;
    void OnDestroy() override;

private:
    friend class CanvasSystem;
    CanvasSystem* m_system = nullptr;
    int m_sortOrder = 0;
    bool m_navigable = true;
    std::uint64_t m_sequence = 0;
};

} // namespace engine::ui
