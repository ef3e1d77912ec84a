#pragma once

#include "engine/core/Object.h"

namespace engine
{

class GameObject;
class Transform;
class World;

/// Something attached to a GameObject. Owned by its GameObject; created with AddComponent.
class Component : public Object
{
public:
    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    World& world() const;

    /// Called by the GameObject when the component is about to be destroyed; before OnDestroy.
    virtual void OnComponentDestroy() {}

private:
    friend class GameObject;
    GameObject* m_gameObject = nullptr;
};

} // namespace engine
