#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine
{

class GameObject;
class World;

/// A loaded scene: its objects, owned here. Scenes are made by the World from the builder
/// registered under their name; the persistent scene holds the objects that survive loads.
class Scene
{
public:
    Scene(World& world, std::string name, int buildIndex)
        : m_world(world), m_name(std::move(name)), m_buildIndex(buildIndex)
    {
    }
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return m_name; }
    /// Build index; -1 for the persistent scene.
    int BuildIndex() const { return m_buildIndex; }
    World& world() const { return m_world; }

    /// Creates an object in this scene.
    GameObject& CreateGameObject(std::string name);
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_objects; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class World;
    World& m_world;
    std::string m_name;
    int m_buildIndex;
    std::vector<std::unique_ptr<GameObject>> m_objects;
};

} // namespace engine
