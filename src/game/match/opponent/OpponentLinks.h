#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class Rigidbody2D;
}

namespace game
{

class Scripts;

/// What the computer opponents read from the other match behaviours through the scene's names
/// index. The human's controller, the ball, the clock, the score, the ground detector and the jump
/// sensor are in every level: a call without the one it reads stops with MissingLink. The markers
/// and the bonus manager are optional (the authored places, no lightning).
namespace opponent_links
{

/// The human controller's match-phase flags.
struct MatchPhase
{
    bool restart = false;
    bool freezeOnStart = false;
};
MatchPhase ReadMatchPhase(const Scripts* scr);

/// The match's goal counts; throws (MissingLink) when the level has no Score.
struct Goals
{
    int human = 0;
    int opponents = 0;
};
Goals ReadGoals(const Scripts* scr);

/// The human's head and the ball.
engine::Rigidbody2D* PlayerBody(const Scripts* scr);
engine::Rigidbody2D* BallBody(const Scripts* scr);

/// The clock's periods left (the current one included; 0 in golden-goal time)
/// and whether it is in golden-goal time.
int MatchPeriods(const Scripts* scr);
bool IsGoldenGoal(const Scripts* scr);

/// Ground flags of the first (`num` 0) or second opponent, and whether the ground detector's
/// object is active.
bool OpponentGrounded(const Scripts* scr, int num);
bool GroundDetectorActive(const Scripts* scr);

/// World positions (m) of the centre line, the goalkeeper's place and the defence place.
struct DefenceMarks
{
    engine::Vec2 mid;
    engine::Vec2 gkState;
    engine::Vec2 defPos;
};
/// From the level's markers; `authored` gives those the level does not have.
DefenceMarks ReadDefenceMarks(const Scripts* scr, const MarkersTuning& authored);

/// The bonus manager's lightning mark on the first opponent (0: not struck, 2: struck).
int OpponentStruckByLightning(const Scripts* scr);
/// The first opponent is struck by lightning, as its jump sensor was told.
bool FirstOpponentStruck(const Scripts* scr);
/// The bonus manager's opponent kick reach at normal size (m); `authored` while the level has no
/// bonus manager.
float NormalKickReach(const Scripts* scr, float authored);

} // namespace opponent_links

} // namespace game
