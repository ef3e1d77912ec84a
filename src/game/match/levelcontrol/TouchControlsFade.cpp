/*
 * Moves one shown share towards 0 or 1 each frame, depending on whether keys are in use, and
 * writes it into the alpha of the level's touch buttons.
 */
#include "game/match/levelcontrol/TouchControlsFade.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/log/Logger.h"
#include "engine/ui/Image.h"
#include "game/match/levelcontrol/Objects_Level.h"

#include <algorithm>

namespace game
{

void TouchControlsFade::Update()
{
    const engine::Input* input = world().Service<engine::Input>();
    if (!level || !input)
    {
        if (!m_warned)
        {
            m_warned = true;
            engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                            "TouchControlsFade: set `level` and register the Input service; "
                                            "the touch buttons stay as they are");
        }
        return;
    }
    const float target = input->PlayingWithKeys() ? 0.0f : 1.0f;
    if (m_shown == target)
    {
        return;
    }
    const float step = time().UnscaledDeltaTime() / k_fadeSeconds;
    // The clamp lands exactly on the target, which the equality test above relies on to stop. A
    // 0.03 s frame moves the share by 0.1, so 1 becomes 0.9.
    m_shown = target > m_shown ? std::min(target, m_shown + step) : std::max(target, m_shown - step);
    for (engine::ui::Image* image : level->im_ContrButtons)
    {
        if (image)
        {
            image->SetAlpha(level->cap_val * m_shown);
        }
    }
}

} // namespace game
