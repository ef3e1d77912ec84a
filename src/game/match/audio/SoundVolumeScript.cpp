/*
 * Each frame it picks sprite2 at slider value 0, else sprite1, and hands it over only when the
 * pointer differs.
 */
#include "game/match/audio/SoundVolumeScript.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game
{

void SoundVolumeScript::Update()
{
    if (!soundSlider || !soundImage)
    {
        return;
    }
    const std::shared_ptr<const engine::Image>& wanted = soundSlider->Value() == 0.0f ? sprite2 : sprite1;
    if (soundImage->Sprite() != wanted)
    {
        soundImage->SetSprite(wanted);
    }
}

} // namespace game
