#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Scene;
class World;

/// A named object of a scene with a Transform and components. Created by World::CreateGameObject
/// (or Scene::CreateGameObject while a scene is being built); owned by its scene.
class GameObject : public Object
{
public:
    GameObject(World& world, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// Physics layer, 0 to 31.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    World& world() const { return m_world; }
    Scene& scene() const { return *m_scene; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activating wakes and enables its behaviours; deactivating disables them and stops their routines.
    void SetActive(bool active);

    /// Creates and attaches a component; a behaviour is woken at once when the object is active
    /// (while its scene is being built, after the build).
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T> T* GetComponent() const
    {
        for (const auto& c : m_components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        for (const auto& c : m_components)
        {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive())
            {
                result.push_back(t);
            }
        }
        return result;
    }
    /// Searches this object and then its children, depth first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (includeInactive || m_activeInHierarchy)
        {
            if (T* t = GetComponent<T>())
            {
                return t;
            }
        }
        for (Transform* child : m_transform.Children())
        {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive))
            {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o;
             o = o->m_transform.Parent() ? &o->m_transform.Parent()->gameObject() : nullptr)
        {
            if (T* t = o->GetComponent<T>())
            {
                return t;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Called by Transform when the parent changed.
    void OnParentChanged();

private:
    friend class World;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();

    World& m_world;
    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyQueued = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace engine
