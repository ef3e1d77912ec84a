/*
 * Plays fireworks by index: the two named calls pick a slot, and PlayEffect checks it, wakes the
 * effect and fires it.
 */
#include "game/match/clock/FireworkScript.h"

#include "engine/core/GameObject.h"
#include "engine/log/Logger.h"
#include "engine/render/ParticleSystem.h"

#include <string>

namespace game
{

void FireworkScript::SetActiveGoalFirework()
{
    PlayEffect(k_goalEffect);
}

void FireworkScript::SetActiveVictoryFirework()
{
    PlayEffect(k_victoryEffect);
}

void FireworkScript::PlayEffect(int index)
{
    // The size is cast to int so that a negative index compares as negative; the range is tested
    // before the list is read.
    engine::ParticleSystem* effect = index >= 0 && index < static_cast<int>(partSyst_Fireworks.size())
                                         ? partSyst_Fireworks[static_cast<std::size_t>(index)]
                                         : nullptr;
    if (!effect)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "FireworkScript on \"" + gameObject().Name() + "\" has no effect " +
                                            std::to_string(index) + ": fill partSyst_Fireworks");
        return;
    }
    // Object and component are switched on before the burst, so an effect kept hidden until now
    // can show it.
    effect->gameObject().SetActive(true);
    effect->SetEnabled(true);
    effect->Emit(effect->maxParticles);
}

} // namespace game
