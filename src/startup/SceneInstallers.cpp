/*
 * Swaps the scene container whenever the active scene changes and lets the installer registered
 * under the scene's name fill it. Binding comes first, then Resolve, which triggers the injection.
 * An installer must be registered before its scene becomes active, as the look-up happens only at
 * that moment.
 */
#include "startup/SceneInstallers.h"

#include "engine/app/SceneBinding.h"
#include "engine/core/World.h"
#include "startup/ApplicationInitializer.h"

#include <stdexcept>

namespace framework
{

void PreloadInstaller::InstallBindings(engine::di::Container& sceneContainer, engine::World& world)
{
    engine::BindFromScene<ApplicationInitializer>(sceneContainer, world);
}

void PreloadInstaller::Resolve(engine::di::Container& sceneContainer)
{
    // The returned object is not needed; resolving is what gets the behaviour injected.
    sceneContainer.Resolve<ApplicationInitializer>();
}

SceneContexts::SceneContexts(engine::World& world, engine::di::Container& applicationContainer)
    : m_world(world), m_application(applicationContainer)
{
    m_subscription = m_world.scenes().SubscribeActiveSceneChanged([this](engine::Scene*, engine::Scene& next)
                                                                  { OnSceneChanged(next); });
}

SceneContexts::~SceneContexts()
{
    // The subscribed lambda captures this, so it is removed before any member goes away.
    m_world.scenes().UnsubscribeActiveSceneChanged(m_subscription);
    m_current.reset();
}

void SceneContexts::Register(std::string sceneName, std::unique_ptr<SceneInstallerBase> installer)
{
    // A second installer for the same name replaces the first.
    m_installers[std::move(sceneName)] = std::move(installer);
}

void SceneContexts::OnSceneChanged(engine::Scene& scene)
{
    // The new container is built before the old one is destroyed, and a scene without an installer
    // still gets an empty one.
    m_current = std::make_unique<engine::di::Container>(&m_application);
    auto it = m_installers.find(scene.Name());
    if (it == m_installers.end())
    {
        return;
    }
    try
    {
        it->second->InstallBindings(*m_current, m_world);
        it->second->Resolve(*m_current);
    }
    catch (const std::exception& e)
    {
        // A broken composition cannot start the scene: stop with one message.
        throw std::runtime_error("installing scene \"" + scene.Name() + "\" failed: " + e.what());
    }
}

} // namespace framework
