/*
 * Ties a canvas to the CanvasSystem service for its lifetime: Awake registers it and OnDestroy
 * removes it. Size and scale are read from the system on each call, so layouts follow the output.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/CanvasSystem.h"

namespace engine::ui
{

Vec2 Canvas::Size() const
{
    // Without a system the reference size and a scale of 1 keep layouts usable.
    return m_system ? m_system->CanvasSize() : k_referenceSize;
}

float Canvas::Scale() const
{
    return m_system ? m_system->Scale() : 1.0f;
}

RectLayout Canvas::RootLayout() const
{
    const Vec2 size = Size();
    return RectLayout{{0.0f, 0.0f, size.x, size.y}, {}};
}

void Canvas::Awake()
{
    m_system = world().Service<CanvasSystem>();
    if (!m_system)
    {
        Logger::Default().Write(LogSeverity::Error, "UI",
                                "Canvas on \"" + gameObject().Name() +
                                    "\" found no CanvasSystem: create one and register it with "
                                    "world.SetService<ui::CanvasSystem>(&system) before canvases wake");
        return;
    }
    m_system->AddCanvas(*this);
}

void Canvas::OnDestroy()
{
    // Null when Awake found no system or the system was destroyed first, as its destructor clears
    // this pointer.
    if (m_system)
    {
        m_system->RemoveCanvas(*this);
        m_system = nullptr;
    }
}

} // namespace engine::ui
