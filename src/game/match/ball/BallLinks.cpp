#include "game/match/ball/BallLinks.h"

#include "game/match/Scripts.h"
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
    return {player->startGame, player->restart, player->restartTimer, PlayerMovement::restartDelay2};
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
    // The computer opponent's kick flag joins here once the opponent is in the level.
    return false;
}

void PlayKickSound(const Scripts* scr)
{
    // The level audio's kick sound and sound switch join here once the level has its audio.
    (void)scr;
}

} // namespace game::ball_links
