#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Image.h"

#include <memory>

namespace engine::ui
{
class Image;
class Slider;
} // namespace engine::ui

namespace game
{

/// Shows the silent speaker next to a volume slider while the slider stands exactly at 0.
class SoundVolumeScript final : public engine::Behaviour
{
public:
    void Update() override;

    engine::ui::Slider* soundSlider = nullptr;
    engine::ui::Image* soundImage = nullptr;
    /// The speaker with sound, and silent.
    std::shared_ptr<const engine::Image> sprite1;
    std::shared_ptr<const engine::Image> sprite2;
};

} // namespace game
