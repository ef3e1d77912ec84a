#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>

namespace engine
{
class GameObject;
class World;
struct Image;
namespace ui
{
class Button;
}
} // namespace engine

namespace game
{

/// The art cache's picture for `request`; null without a cache (tests build scenes without one).
std::shared_ptr<const engine::Image> ArtPicture(engine::World& world, const engine::art::ArtRequest& request);

/// Makes `object` (`size` canvas units) the game's pressable button: a painted `face` that sinks
/// while pressed (a plain `face` colour without pictures); a click runs `clicked`.
engine::ui::Button& MakeSinkingButton(engine::GameObject& object, engine::Color face, engine::Vec2 size,
                                      std::function<void()> clicked);

} // namespace game
