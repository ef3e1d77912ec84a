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
    const PlayerMovement& player = Need(scr, &Scripts::pMov, "the ball (BallScript)",
                                        "human's controller PlayerMovement (Scripts::pMov)");
    return {player.startGame, player.restart, player.restartTimer};
}

void SetAirDrag(Scripts* scr, float drag)
{
    // Idle without it only in the partial levels of the ball's tests; the real level has it.
    if (scr && scr->grTr)
    {
        scr->grTr->ballDrag = drag;
    }
}

bool HeadKicking(const Scripts* scr, bool player)
{
    // Idle without them only in the kick zones' tests; the real level has both heads.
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
    // Idle without it only in the kick zones' tests; the real level has its audio.
    const LevelAudioScript* audio = scr ? scr->levAudScr : nullptr;
    if (audio && audio->isSoundOn && audio->kickSource)
    {
        audio->kickSource->Play();
    }
}

} // namespace game::ball_links
