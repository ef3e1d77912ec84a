/*
 * Swaps the button's sprite on press and release; without an image, looked up in Awake when `img`
 * is unset, both calls do nothing.
 */
#include "game/match/levelcontrol/PlayButtonScript.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace game
{

void PlayButtonScript::Awake()
{
    if (!img)
    {
        img = gameObject().GetComponent<engine::ui::Image>();
    }
}

void PlayButtonScript::ButtonDown()
{
    if (img)
    {
        img->SetSprite(spr1Down);
    }
}

void PlayButtonScript::ButtonUp()
{
    if (img)
    {
        img->SetSprite(spr1Up);
    }
}

} // namespace game
