/*
 * Binds the scene's UniversalFunctionsOld, then resolves it only for the injection this brings, so
 * InstallBindings has to run before Resolve.
 */
#include "game/match/ads/LevelInstaller.h"

#include "engine/app/SceneBinding.h"
#include "game/match/ads/UniversalFunctionsOld.h"

namespace game
{

void LevelInstaller::InstallBindings(engine::di::Container& sceneContainer, engine::World& world)
{
    engine::BindFromScene<UniversalFunctionsOld>(sceneContainer, world);
}

void LevelInstaller::Resolve(engine::di::Container& sceneContainer)
{
    sceneContainer.Resolve<UniversalFunctionsOld>();
}

} // namespace game
