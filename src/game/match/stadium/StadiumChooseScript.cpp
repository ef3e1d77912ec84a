/*
 * Switches scenery by toggling the active state of objects set from outside. Awake, the choice by
 * number and the two stepping calls all end in ShowOnly, which activates the stadium at the given
 * index and hides the others. Stepping keeps its own position in stad, which the other paths
 * neither read nor change. The black background works on a separate list, sceneObjects.
 */
#include "game/match/stadium/StadiumChooseScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "game/match/Scripts.h"
#include "game/progression/AllPrefsScript.h"

#include <string>

namespace game
{

void StadiumChooseScript::Awake()
{
    const AllPrefsScript* store = scr ? scr->alPrScr : nullptr;
    if (!store)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "StadiumChooseScript: no progress store in the hub; stadium 0 shown");
    }
    const int stored = store ? store->stadium : 0;
    // The range check only decides the warning; ShowOnly still runs, and as no index matches such
    // a number, every stadium is hidden.
    if (stored < 0 || stored >= static_cast<int>(stadiums.size()))
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "StadiumChooseScript: the stored stadium " + std::to_string(stored) +
                                            " is not one of the " + std::to_string(stadiums.size()) +
                                            " stadiums; none shown");
    }
    ShowOnly(stored);
}

void StadiumChooseScript::SetStadiumHandleByNumber(int number)
{
    ShowOnly(number);
}

void StadiumChooseScript::SetStadiumHandle()
{
    const int count = static_cast<int>(stadiums.size());
    // From the initial -1 the first step lands on 0; with 18 stadiums, 17 + 1 reaches the count
    // and wraps to 0.
    stad = stad + 1 >= count ? 0 : stad + 1;
    ShowOnly(stad);
    LogPosition();
}

void StadiumChooseScript::SetStadiumBackHandle()
{
    const int count = static_cast<int>(stadiums.size());
    // Both -1 and 0 step below zero and wrap to the last, 17 of 18.
    stad = stad - 1 < 0 ? count - 1 : stad - 1;
    ShowOnly(stad);
    LogPosition();
}

void StadiumChooseScript::SetBlackBackground()
{
    for (engine::GameObject* object : sceneObjects)
    {
        if (object)
        {
            object->SetActive(false);
        }
    }
    if (backgr)
    {
        backgr->SetActive(true);
    }
}

void StadiumChooseScript::DisableBlackBackground()
{
    for (engine::GameObject* object : sceneObjects)
    {
        if (object)
        {
            object->SetActive(true);
        }
    }
    if (backgr)
    {
        backgr->SetActive(false);
    }
}

void StadiumChooseScript::ShowOnly(int number)
{
    for (int i = 0; i < static_cast<int>(stadiums.size()); ++i)
    {
        // Null entries are skipped but keep their index, so the numbers still match.
        if (engine::GameObject* stadium = stadiums[static_cast<std::size_t>(i)])
        {
            stadium->SetActive(i == number);
        }
    }
}

void StadiumChooseScript::LogPosition() const
{
    engine::Logger::Default().Write(engine::LogSeverity::Log, "Stadium = " + std::to_string(stad));
}

} // namespace game
