/*
 * Answers look-ups for the match's canvases, texts and panels: each getter asks the base
 * ClockLinks first and uses this object's own field when that gives null. MenuResult and
 * FreezeBodies run the base step and then act on the level's own objects too.
 */
#include "game/match/level/LevelClockLinks.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/Scripts.h"
#include "game/match/player/PlayerMovement.h"

namespace game
{

namespace
{
// The result is null when both are null, so callers must allow for that.
template <class T> T* Either(T* fromHub, T* own)
{
    return fromHub ? fromHub : own;
}
} // namespace

engine::ui::Canvas* LevelClockLinks::MainCanvas() const
{
    return Either(ClockLinks::MainCanvas(), mainCanvas);
}

engine::ui::Canvas* LevelClockLinks::ControlsCanvas() const
{
    return Either(ClockLinks::ControlsCanvas(), controlsCanvas);
}

engine::Animator* LevelClockLinks::BetweenPeriodsPanel() const
{
    return Either(ClockLinks::BetweenPeriodsPanel(), betweenPanel);
}

engine::ui::Text* LevelClockLinks::BetweenPeriodsText() const
{
    return Either(ClockLinks::BetweenPeriodsText(), betweenText);
}

engine::ui::Text* LevelClockLinks::VictoryText() const
{
    return Either(ClockLinks::VictoryText(), victoryText);
}

engine::ui::Text* LevelClockLinks::ResultText() const
{
    return Either(ClockLinks::ResultText(), resultText);
}

Anim_VictoryText* LevelClockLinks::VictoryTextAnimation() const
{
    return Either(ClockLinks::VictoryTextAnimation(), victoryAnimation);
}

void LevelClockLinks::MenuResult()
{
    ClockLinks::MenuResult();
    if (resultPanel)
    {
        resultPanel->SetActive(true);
    }
    // The hub is looked up at call time, because its entries are filled only after the level's
    // parts are built.
    if (Scripts* hub = Hub(); hub && hub->pMov)
    {
        hub->pMov->SetEnabled(false);
    }
}

void LevelClockLinks::FreezeBodies()
{
    ClockLinks::FreezeBodies();
    for (engine::Rigidbody2D* body : bodies)
    {
        if (body)
        {
            body->SetConstraints(engine::RigidbodyConstraints2D::FreezeAll);
        }
    }
}

} // namespace game
