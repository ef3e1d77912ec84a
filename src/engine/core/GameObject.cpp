/*
 * Keeps the cached active-in-hierarchy flag in step with the object's own switch and its
 * ancestors, and hands new components to the World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine
{

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : m_world(world), m_scene(&scene), m_name(std::move(name)), m_transform(*this)
{
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
    {
        return;
    }
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged()
{
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    Transform* parent = m_transform.Parent();
    bool now = m_activeSelf && (!parent || parent->gameObject().ActiveInHierarchy());
    if (now != m_activeInHierarchy)
    {
        // Stored before the World is notified and before the walk below, because each child
        // computes its own state from this cached flag.
        m_activeInHierarchy = now;
        if (IsAlive())
        {
            m_world.OnActiveChanged(*this, now);
        }
    }
    for (Transform* child : m_transform.Children())
    {
        child->gameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    // Set before the World hears of the component, since its world() and transform() go through
    // this pointer.
    component->m_gameObject = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    m_world.OnComponentAttached(*this, ref);
}

} // namespace engine
