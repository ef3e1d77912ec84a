#include "game/match/ball/BallLinks.h"

#include "engine/audio/AudioSource.h"
#include "game/match/Scripts.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/player/GroundTrigger1.h"
#include "game/match/player/PlayerMovement.h"

namespace game::ball_links
{

MatchPhase ReadMatchPhase(const Scripts* scr)
{
    const PlayerMovement* player = scr ? scr->pMov : nullptr;
    if (!player)
    {
        return {};
    }
    return {player->startGame, player->restart, player->restartTimer};
}

void SetAirDrag(Scripts* scr, float drag)
{
    if (scr && scr->grTr)
    {
        scr->grTr->ballDrag = drag;
    }
}

bool HeadKicking(const Scripts* scr, bool player)
{
    if (!scr)
    {
        return false;
    }
    if (player)
    {
        return scr->pMov && scr->pMov->kick1;
    }
    return scr->enAlg && scr->enAlg->isKick;
}

void PlayKickSound(const Scripts* scr)
{
    const LevelAudioScript* audio = scr ? scr->levAudScr : nullptr;
    if (audio && audio->isSoundOn && audio->kickSource)
    {
        audio->kickSource->Play();
    }
}

} // namespace game::ball_links
