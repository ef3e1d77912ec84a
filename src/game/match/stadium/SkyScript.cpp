/*
 * Turns the stands index of the progress store into what the level shows. Awake reads the index
 * once, and the picture, the weather, the banners and the goal wave all follow that copy, so a
 * later change in the store has no effect here. Rain is only announced to the rain behaviour,
 * while snow, banners and flashes are switched directly. An index without a record leaves picture
 * and weather alone, but the walls still get their colour.
 */
#include "game/match/stadium/SkyScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Scripts.h"
#include "game/match/stadium/RainManager.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

#include <cmath>
#include <string>

namespace game
{

void SkyScript::Awake()
{
    const AllPrefsScript* store = scr ? scr->alPrScr : nullptr;
    if (!store)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "SkyScript: no progress store in the hub; stands 0 shown");
    }
    // Must be set before the two calls below, since both look up their record by it.
    m_tribunes = store ? store->tribunes : 0;
    SetTribunes();
    SetWeather();
}

SkyTribunes* SkyScript::Record()
{
    if (m_tribunes >= 0 && m_tribunes < static_cast<int>(_tribunes.size()))
    {
        return &_tribunes[static_cast<std::size_t>(m_tribunes)];
    }
    // SetTribunes and SetWeather both come through here, so the flag keeps one bad index from
    // being logged twice.
    if (!m_warnedRecord)
    {
        m_warnedRecord = true;
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "SkyScript: the stored stands " + std::to_string(m_tribunes) +
                                            " are not one of the " + std::to_string(_tribunes.size()) +
                                            " stands records; stands and weather left as built");
    }
    return nullptr;
}

void SkyScript::SetTribunes()
{
    if (SkyTribunes* record = Record(); record && stadiumSprR)
    {
        stadiumSprR->SetTexture(record->spr_tribunes.Get(world()));
    }
    // Without this return an empty list would give index -1 below.
    if (randCol.empty())
    {
        return;
    }
    // Drawn as r x (count - 0.1), so the last colour comes up as often as the others and r = 1 stays
    // inside the list.
    const float r = world().random().Value();
    // With five colours r = 0.5 gives floor(2.45) = 2, and r = 1 gives floor(4.9) = 4, the last
    // index.
    const int index = static_cast<int>(std::floor(r * (static_cast<float>(randCol.size()) - 0.1f)));
    for (engine::SpriteRenderer* wall : wallSprs)
    {
        if (wall)
        {
            wall->color = randCol[static_cast<std::size_t>(index)];
        }
    }
}

void SkyScript::SetWeather()
{
    const SkyTribunes* record = Record();
    if (!record)
    {
        return;
    }
    bool rain = false;
    bool snow = false;
    switch (record->_weather)
    {
    case Tribunes::Weather::rain:
        rain = true;
        break;
    case Tribunes::Weather::snow:
        snow = true;
        break;
    case Tribunes::Weather::rain_and_snow:
        rain = true;
        snow = true;
        break;
    case Tribunes::Weather::clear:
    case Tribunes::Weather::sun:
        break;
    default:
        // An unknown weather changes nothing.
        return;
    }
    RainManager* rainManager = scr ? scr->rainMan : nullptr;
    if (rainManager)
    {
        // This switches nothing by itself: RainManager::Awake reads the flag, so it has to be set
        // before that runs.
        rainManager->isRainThisGame = rain;
    }
    if (obj_Snow)
    {
        obj_Snow->SetActive(snow);
    }
}

void SkyScript::Start()
{
    if (auto* store = world().Service<engine::PreferenceStore>())
    {
        store->SetInt(PrefKeys::k_menuTrigger1, 0);
    }
    const bool banners = m_tribunes != 0;
    if (bannersAnim)
    {
        bannersAnim->SetEnabled(banners);
    }
    for (engine::GameObject* group : {bannerGroup1, bannerGroup2})
    {
        if (group)
        {
            group->SetActive(banners);
        }
    }
    // Flashes are only ever hidden here; with other stands they keep the state they were built
    // with.
    if (!banners && obj_Splashes)
    {
        obj_Splashes->SetActive(false);
    }
}

void SkyScript::Update()
{
    if (!isGoal || m_tribunes == 0)
    {
        return;
    }
    if (bannersAnim)
    {
        bannersAnim->ResetTrigger(k_bannerTrigger);
        bannersAnim->SetTrigger(k_bannerTrigger);
    }
    // Cleared so that one goal starts one wave instead of one in every frame.
    isGoal = false;
}

} // namespace game
