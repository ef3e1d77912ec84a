/*
 * Reaches the transform and World through the owning GameObject, so Attach must come first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine
{

Transform& Component::transform() const
{
    return m_gameObject->transform();
}

World& Component::world() const
{
    return m_gameObject->world();
}

} // namespace engine
