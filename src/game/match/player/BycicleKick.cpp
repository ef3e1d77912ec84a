/*
 * Turns the saved goal total into either an opened kick or a countdown, once, in Awake; goals
 * scored afterwards do not change the overlay.
 */
#include "game/match/player/BycicleKick.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/progression/PrefKeys.h"

#include <string>

namespace game
{

void BycicleKick::Awake()
{
    auto* store = world().Service<engine::PreferenceStore>();
    // Without a store the overlay keeps the state it was built with.
    if (!store)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning, "BycicleKick",
                                        "no preference store: register the World's engine::PreferenceStore "
                                        "service before the upgrades menu is built");
        return;
    }
    const int total = store->GetInt(PrefKeys::k_totalGoals);
    // Reaching the target exactly is enough: with `startGoals` 50, a total of 50 opens the kick
    // and 49 shows "1".
    if (total >= startGoals)
    {
        store->SetInt(PrefKeys::k_isBicycleKickOpened, 1);
        if (obj_BK)
        {
            obj_BK->SetActive(false);
        }
        return;
    }
    if (text_BK_0)
    {
        text_BK_0->SetText(std::to_string(startGoals - total));
    }
    if (text_BK)
    {
        text_BK->SetText(k_caption);
    }
}

} // namespace game
