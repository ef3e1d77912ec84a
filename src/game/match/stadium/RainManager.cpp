#include "game/match/stadium/RainManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "game/match/Scripts.h"
#include "game/progression/PrefKeys.h"

namespace game
{

namespace
{
void Show(engine::GameObject* object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

// A dry ground is only taken away when a wet one stands in for it; otherwise heads and ball would
// fall through the pitch.
void SwapGround(engine::GameObject* dry, engine::GameObject* wet, bool raining)
{
    Show(wet, raining);
    if (wet || !raining)
    {
        Show(dry, !raining);
    }
}
} // namespace

void RainManager::Awake()
{
    SetRain_Off();
    ReadIntensity();
    if (isRainThisGame)
    {
        SetRain_On();
    }
}

void RainManager::ReadIntensity()
{
    const auto* store = world().Service<engine::PreferenceStore>();
    if (!store)
    {
        return;
    }
    // A missing setting reads 0, as every preference does.
    switch (store->GetInt(PrefKeys::k_graph))
    {
    case 0:
        rainIntensity = k_lowIntensity;
        break;
    case 1:
        rainIntensity = k_mediumIntensity;
        break;
    case 2:
        rainIntensity = k_highIntensity;
        break;
    default:
        // Another setting keeps the intensity it had.
        break;
    }
}

void RainManager::SetRain_Off()
{
    if (rainScr)
    {
        rainScr->intensity = 0.0f;
        rainScr->gameObject().SetActive(false);
    }
    SwapGround(grObj, rainGrObj, false);
    // One object may serve both the heads and the ball.
    if (gr4BallObj != grObj || rainGr4BallObj != rainGrObj)
    {
        SwapGround(gr4BallObj, rainGr4BallObj, false);
    }
    Show(rainCollObj, false);
    isRain = false;
    onOff = false;
}

void RainManager::SetRain_On()
{
    ReadIntensity();
    if (rainScr)
    {
        rainScr->intensity = rainIntensity;
        rainScr->gameObject().SetActive(true);
    }
    SwapGround(grObj, rainGrObj, true);
    if (gr4BallObj != grObj || rainGr4BallObj != rainGrObj)
    {
        SwapGround(gr4BallObj, rainGr4BallObj, true);
    }
    Show(rainCollObj, true);
    isRain = true;
    onOff = true;
}

void RainManager::SetRain_On_Off()
{
    const bool on = !onOff;
    engine::Logger::Default().Write(engine::LogSeverity::Log, on ? "Rain On = True" : "Rain On = False");
    if (on)
    {
        SetRain_On();
    }
    else
    {
        SetRain_Off();
    }
    isRain = on;
}

} // namespace game
