#pragma once

#include "composition/GlobalInstaller.h"
#include "engine/core/FrameSystem.h"
#include "startup/SceneInstallers.h"

#include <memory>

namespace engine
{
class Application;
}

namespace framework
{

/// The composition root of the game: binds the global services into the application-wide
/// container, gives the scenes their installers, and registers the debug options. Create it
/// after the scenes are registered and before the first scene loads; it lives for the whole run.
class GameComposition
{
public:
    GameComposition(engine::Application& app, CompositionSettings settings);
    ~GameComposition();
    GameComposition(const GameComposition&) = delete;
    GameComposition& operator=(const GameComposition&) = delete;

    /// Call once the first scene has loaded: the key tables start from the opened save file.
    void OnFirstSceneLoaded();

    SceneContexts& scenes() { return *m_sceneContexts; }
    GlobalInstaller& installer() { return *m_installer; }
    /// The container of the global services; the engine's own bindings are its parent's.
    engine::di::Container& container() { return *m_container; }

private:
    engine::Application& m_app;
    // Destroyed in reverse: the scenes' containers, then the services, then what they use.
    /// Counts frames for the stand-ins' headless answers.
    std::unique_ptr<engine::FrameSystem> m_standInPump;
    std::unique_ptr<GlobalInstaller> m_installer;
    std::unique_ptr<engine::di::Container> m_container;
    std::unique_ptr<SceneContexts> m_sceneContexts;
};

} // namespace framework
