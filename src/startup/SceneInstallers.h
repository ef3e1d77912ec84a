#pragma once

#include "engine/di/Container.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine
{
class World;
class Scene;
} // namespace engine

namespace framework
{

/// Binds what one scene adds to the application-wide container: behaviours that already exist
/// in the scene, looked up with inactive objects included, so that the container fills their
/// injected members.
class SceneInstallerBase
{
public:
    virtual ~SceneInstallerBase() = default;
    virtual void InstallBindings(engine::di::Container& sceneContainer, engine::World& world) = 0;
    /// Resolves the bound behaviours at once, so they are injected before their first frame.
    virtual void Resolve(engine::di::Container& sceneContainer) = 0;
};

/// The preload scene's installer: the start-up behaviour.
class PreloadInstaller final : public SceneInstallerBase
{
public:
    void InstallBindings(engine::di::Container& sceneContainer, engine::World& world) override;
    void Resolve(engine::di::Container& sceneContainer) override;
};

/// Gives each loaded scene its own container under the application-wide one, filled by the
/// installer registered for the scene's name, and drops it when the scene is replaced.
class SceneContexts
{
public:
    SceneContexts(engine::World& world, engine::di::Container& applicationContainer);
    ~SceneContexts();
    SceneContexts(const SceneContexts&) = delete;
    SceneContexts& operator=(const SceneContexts&) = delete;

    void Register(std::string sceneName, std::unique_ptr<SceneInstallerBase> installer);
    /// The open scene's container; null before the first load.
    engine::di::Container* Current() { return m_current.get(); }

private:
    void OnSceneChanged(engine::Scene& scene);

    engine::World& m_world;
    engine::di::Container& m_application;
    std::map<std::string, std::unique_ptr<SceneInstallerBase>, std::less<>> m_installers;
    std::unique_ptr<engine::di::Container> m_current;
    int m_subscription = 0;
};

} // namespace framework
