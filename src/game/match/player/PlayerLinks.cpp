/*
 * Gives the human's controller and match set-up narrow access to the rest of the level through the
 * hub, so that callers need not know or check each object behind it. Queries fall back to null,
 * zero, false or the authored values when a link is absent, and commands then do nothing.
 * CountGoal is the exception, because a goal cannot be counted without a score. Nothing is cached:
 * each call follows the hub's pointers again, so links made later are picked up.
 */
#include "game/match/player/PlayerLinks.h"

#include "engine/app/ArtTextures.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/match/Scripts.h"
#include "game/match/audio/LevelAudioScript.h"
#include "game/match/ball/BallScript.h"
#include "game/match/bonus/BonusObjManager.h"
#include "game/match/camera/CameraSize.h"
#include "game/match/clock/FireworkScript.h"
#include "game/match/clock/GoalPanelScript.h"
#include "game/match/clock/Score.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/level/Markers.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/opponent/Enemy.h"
#include "game/match/opponent/JumpScript.h"
#include "game/match/player/PlayerMovement.h"
#include "game/match/practice/Practice.h"
#include "game/match/setup/MatchSetup.h"
#include "game/match/stadium/SkyScript.h"

#include <utility>

namespace game::player_links
{

engine::Rigidbody2D* BallBody(const Scripts* scr)
{
    const BallScript* ball = scr ? scr->ballScr : nullptr;
    if (!ball)
    {
        return nullptr;
    }
    // The ball fills its references at its creation; before that its object holds them.
    return ball->_rb ? ball->_rb : ball->gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::CircleCollider2D* BallCircle(const Scripts* scr)
{
    const BallScript* ball = scr ? scr->ballScr : nullptr;
    if (!ball)
    {
        return nullptr;
    }
    // Same fallback as in BallBody: the component is looked up on the object while the ball's own
    // reference is still null.
    return ball->_col ? ball->_col : ball->gameObject().GetComponent<engine::CircleCollider2D>();
}

// Markers are replaced one by one, so a level that has only a middle marker still gets both
// authored start positions.
KickOffMarks ReadKickOffMarks(const Scripts* scr, const MarkersTuning& authored)
{
    KickOffMarks marks{authored.midTr, authored.plStartTr, authored.enStartTr};
    // Each marker the level has takes the place of its authored position.
    if (const Markers* levelMarks = scr ? scr->marks : nullptr)
    {
        if (levelMarks->midTr)
        {
            marks.mid = levelMarks->midTr->Position();
        }
        if (levelMarks->plStartTr)
        {
            marks.playerStart = levelMarks->plStartTr->Position();
        }
        if (levelMarks->enStartTr)
        {
            marks.enemyStart = levelMarks->enStartTr->Position();
        }
    }
    return marks;
}

engine::Rigidbody2D* SecondOpponentBody(const Scripts* scr)
{
    const Enemy* second = scr ? scr->enAlg_1 : nullptr;
    if (!second)
    {
        return nullptr;
    }
    // As with the ball, the body can be found before the opponent has filled its own reference.
    return second->_rb ? second->_rb : second->gameObject().GetComponent<engine::Rigidbody2D>();
}

engine::HingeJoint2D* OpponentLegJoint(const Scripts* scr, int num)
{
    // Number 0 is the first opponent; any other number selects the second. There is no component
    // lookup here, so the result is null until the opponent's `legHJ` is set.
    const Enemy* opponent = scr ? (num == 0 ? scr->enAlg : scr->enAlg_1) : nullptr;
    return opponent ? opponent->legHJ : nullptr;
}

void AskFirstOpponentToJump(Scripts* scr)
{
    if (JumpScript* sensor = scr ? scr->jScr : nullptr)
    {
        // This only raises the sensor's flag; no jump is made in this call.
        sensor->jump = true;
    }
}

int PlayerStruckByLightning(const Scripts* scr)
{
    // The manager's integer is passed on unchanged, and 0 also stands for a level without a bonus
    // manager.
    return scr && scr->bonObjMan ? scr->bonObjMan->isPlayerFast : 0;
}

bool IsPractice(const Scripts* scr)
{
    const Practice* practice = scr ? scr->practScr : nullptr;
    return practice && practice->isPractice;
}

bool InKickOffWhistleSecond(const Scripts* scr)
{
    const TimeManager* clock = scr ? scr->tM : nullptr;
    // Both ends are excluded: with a beginTime of 60, a time0 of 59.5 is inside, while exactly 59
    // or 60 is not.
    return clock && clock->time0 > clock->beginTime - 1.0f && clock->time0 < clock->beginTime;
}

bool SoundOn(const Scripts* scr)
{
    return scr && scr->levAudScr && scr->levAudScr->isSoundOn;
}

void PlayRefereeWhistle(Scripts* scr)
{
    engine::AudioSource* whistle = scr && scr->levAudScr ? scr->levAudScr->refereeWhistleSource : nullptr;
    // SoundOn is asked at the moment of playing, so a changed sound setting counts from the next
    // whistle.
    if (whistle && SoundOn(scr))
    {
        whistle->Play();
    }
}

void PlayGoalSound(Scripts* scr)
{
    engine::AudioSource* cheer = scr && scr->levAudScr ? scr->levAudScr->goalSource : nullptr;
    if (cheer && SoundOn(scr))
    {
        cheer->Play();
    }
}

void ResetCameraTimer(Scripts* scr)
{
    if (scr && scr->camSize)
    {
        scr->camSize->tim = 0.0f;
    }
}

void SetSkyGoal(Scripts* scr)
{
    if (SkyScript* sky = scr ? scr->skyScr : nullptr)
    {
        sky->isGoal = true;
    }
}

void StartGoalFirework(Scripts* scr)
{
    if (FireworkScript* fireworks = scr ? scr->fwScr : nullptr)
    {
        fireworks->SetActiveGoalFirework();
    }
}

// Adds one goal for the human or the opponents and starts the matching referee animation. It
// changes only the number; showing it takes a separate call to RefreshScore.
void CountGoal(Scripts* scr, bool human)
{
    // The score is dereferenced right below, so this relies on MissingLink not returning.
    if (!scr || !scr->scoreScr)
    {
        MissingLink("the human's controller (PlayerMovement)", "Score (Scripts::scoreScr)");
    }
    Score& score = *scr->scoreScr;
    GoalPanelScript* panel = scr->goalPanScr;
    if (human)
    {
        // The panel is optional: without it the goal still counts, only the animation is left out.
        if (panel)
        {
            panel->RefereeAnimRight();
        }
        score.score += 1;
    }
    else
    {
        score.score1 += 1;
        if (panel)
        {
            panel->RefereeAnimLeft();
        }
    }
}

void PlayStars(Scripts* scr)
{
    if (GoalPanelScript* panel = scr ? scr->goalPanScr : nullptr)
    {
        panel->PlayStarsAnim();
    }
}

void RefreshScore(Scripts* scr)
{
    if (Score* score = scr ? scr->scoreScr : nullptr)
    {
        // Brings the display up to date from the stored numbers, so call it after CountGoal.
        score->SetScore();
    }
}

void SetActionPicture(Scripts* scr, bool leftButton, bool jumpAction, bool pressed)
{
    if (Objects_Level* level = scr ? scr->objLev : nullptr)
    {
        level->SetActionPicture(leftButton, jumpAction, pressed);
    }
}

void ApplyBoots(Scripts* scr, const MatchSetup& setup)
{
    const Objects_Level* level = scr ? scr->objLev : nullptr;
    if (!level)
    {
        return;
    }
    // Each renderer is paired with the boot of its own side. The pairs point into `setup`, which
    // is enough as they are used only within this call.
    const std::pair<engine::SpriteRenderer*, const engine::art::BootRequest*> boots[] = {
        {level->plLegSprR, &setup.human.boot},
        {level->enLegSprR, &setup.opponents[0].boot},
        {level->enLegSprR_1, &setup.opponents[1].boot},
    };
    for (const auto& [renderer, picture] : boots)
    {
        // A level without a second opponent may leave that renderer null; the other boots are
        // still applied.
        if (!renderer)
        {
            continue;
        }
        // The hub cannot be null here, since `level` was reached through it. If no texture comes
        // back, the renderer keeps the picture it had.
        if (engine::TextureHandle texture = engine::UploadArt(scr->world(), *picture))
        {
            renderer->SetTexture(std::move(texture));
        }
    }
}

} // namespace game::player_links
