/*
 * Passes object creation to the World and collects a scene's roots by scanning its object list for
 * objects that are alive and have no parent.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine
{

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name)
{
    return m_world.CreateGameObjectIn(*this, std::move(name));
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (const auto& object : m_objects)
    {
        if (object->IsAlive() && !object->transform().Parent())
        {
            roots.push_back(object.get());
        }
    }
    return roots;
}

} // namespace engine
