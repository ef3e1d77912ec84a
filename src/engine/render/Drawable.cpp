/*
 * Registers a drawable with the World's renderer when it is enabled and takes it out again when
 * disabled; without a renderer it logs a warning and stays unregistered.
 */
#include "engine/render/Drawable.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/render/Renderer.h"

namespace engine
{

void Drawable::OnEnable()
{
    Renderer* renderer = world().Service<Renderer>();
    if (!renderer)
    {
        Logger::Default().Write(LogSeverity::Warning,
                                TypeName(typeid(*this)) + " on '" + gameObject().Name() +
                                    "' is not drawn: the World has no Renderer service "
                                    "(call world.SetService<Renderer>(&renderer) before creating it)");
        return;
    }
    renderer->Register(*this);
}

void Drawable::OnDisable()
{
    // The renderer's destructor clears this pointer, so a late disable does nothing.
    if (m_renderer)
    {
        m_renderer->Unregister(*this);
    }
}

} // namespace engine
