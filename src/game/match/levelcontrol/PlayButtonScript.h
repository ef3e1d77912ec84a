#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Image.h"

#include <memory>

namespace engine::ui
{
class Image;
}

namespace game
{

/// Press feedback of a button: its image shows `spr1Down` while pressed and `spr1Up` once released.
/// The builder binds ButtonDown and ButtonUp to the button's press and release.
class PlayButtonScript final : public engine::Behaviour
{
public:
    /// Takes the image of its own object when `img` is empty.
    void Awake() override;

    void ButtonDown();
    void ButtonUp();

    std::shared_ptr<const engine::Image> spr1Down;
    std::shared_ptr<const engine::Image> spr1Up;
    engine::ui::Image* img = nullptr;
};

} // namespace game
