#pragma once

#include "startup/SceneInstallers.h"

namespace game
{

/// The level scene's installer: binds the level's UniversalFunctionsOld, found in the scene, so that
/// the container fills its ads manager. Register it for the scene "Level" with the composition's
/// SceneContexts.
class LevelInstaller final : public framework::SceneInstallerBase
{
public:
    void InstallBindings(engine::di::Container& sceneContainer, engine::World& world) override;
    void Resolve(engine::di::Container& sceneContainer) override;
};

} // namespace game
