/*
 * Forwards the level controllers' requests to the level audio, the opponents and the bonus manager
 * through the hub; each call tests the hub first and then the link it needs, so a null at either
 * step means nothing is done.
 */
#include "game/match/levelcontrol/LevelLinks.h"

#include "engine/core/GameObject.h"
#include "game/match/Scripts.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/opponent/Enemy.h"

namespace game
{

void LevelLinks::SetSoundOn(bool on)
{
    if (m_hub && m_hub->levAudScr)
    {
        m_hub->levAudScr->isSoundOn = on;
    }
}

void LevelLinks::ApplyStoredSound()
{
    if (m_hub && m_hub->levAudScr)
    {
        m_hub->levAudScr->EnableSound(1);
    }
}

void LevelLinks::PlayClick()
{
    if (m_hub && m_hub->levAudScr)
    {
        m_hub->levAudScr->Button_Sound();
    }
}

void LevelLinks::SetSecondOpponentActive(bool active)
{
    if (m_hub && m_hub->enAlg_1)
    {
        // Switches the whole game object, whereas DisableOpponents() works on the Enemy behaviours
        // alone.
        m_hub->enAlg_1->gameObject().SetActive(active);
    }
}

void LevelLinks::DisableOpponents()
{
    if (!m_hub)
    {
        return;
    }
    for (Enemy* opponent : {m_hub->enAlg, m_hub->enAlg_1})
    {
        if (opponent)
        {
            opponent->SetEnabled(false);
        }
    }
}

void LevelLinks::DisableBonusManager()
{
    if (m_hub && m_hub->bonObjMan)
    {
        m_hub->bonObjMan->SetEnabled(false);
    }
}

// No heads roster object in the level yet.
void LevelLinks::RemoveRosterObject(float /*seconds*/) {}

} // namespace game
