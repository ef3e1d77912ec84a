#pragma once

#include "engine/core/World.h"
#include "engine/di/Container.h"

namespace engine
{

/// Binds the behaviour T found in the open scenes (inactive objects included) to the interfaces
/// `I...` (to T itself when none are given). It is looked up on first request, and the container
/// then fills its injected members once.
template <class T, class... I> void BindFromScene(di::Container& container, World& world)
{
    auto find = [&world](di::Container&) -> T*
    {
        return world.FindObjectOfType<T>(true);
    };
    if constexpr (sizeof...(I) == 0)
    {
        container.Bind<T>().FromMethod(find).AsSingle();
    }
    else
    {
        container.Bind<I...>().FromMethod(find).AsSingle();
    }
}

} // namespace engine
