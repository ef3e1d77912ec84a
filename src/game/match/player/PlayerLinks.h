#pragma once

#include "engine/core/Math.h"
#include "game/content/MatchTuning.h"

namespace engine
{
class CircleCollider2D;
class HingeJoint2D;
class Rigidbody2D;
} // namespace engine

namespace game
{

class Scripts;
struct MatchSetup;

/// What the human's controller and the ground detector read from, and ask of, the other match
/// behaviours through the scene hub. Every call takes the hub (null allowed) and treats a missing
/// behaviour as idle: no ball, no sound, no opponent, nothing to show.
namespace player_links
{

/// The ball's body and circle collider.
engine::Rigidbody2D* BallBody(const Scripts* scr);
engine::CircleCollider2D* BallCircle(const Scripts* scr);

/// World positions (m) of the centre line, the human's start and the first opponent's start.
struct KickOffMarks
{
    engine::Vec2 mid;
    engine::Vec2 playerStart;
    engine::Vec2 enemyStart;
};
/// From the level's markers; `authored` gives them while the level has no markers behaviour.
KickOffMarks ReadKickOffMarks(const Scripts* scr, const MarkersTuning& authored);

/// The second opponent's body (the first one's is found from its head circle); null without one.
engine::Rigidbody2D* SecondOpponentBody(const Scripts* scr);
/// The leg joints of the first (`num` 0) and second (`num` 1) opponent; null without one.
engine::HingeJoint2D* OpponentLegJoint(const Scripts* scr, int num);
/// Raises the jump request of the first opponent's jump sensor.
void AskFirstOpponentToJump(Scripts* scr);

/// The bonus manager's lightning mark on the human (0: not struck).
int PlayerStruckByLightning(const Scripts* scr);
/// Whether the match is a practice, whose goals do not count towards the total.
bool IsPractice(const Scripts* scr);

/// Whether the clock is in the second second of a period (remaining time strictly between its
/// period length less one second and its period length).
bool InKickOffWhistleSecond(const Scripts* scr);
/// The level audio's sound switch, and its short whistle and goal cheer (played only when on).
bool SoundOn(const Scripts* scr);
void PlayRefereeWhistle(Scripts* scr);
void PlayGoalSound(Scripts* scr);

/// Goal presentation, in the order the goal event runs it.
void ResetCameraTimer(Scripts* scr);
void SetSkyGoal(Scripts* scr);
void StartGoalFirework(Scripts* scr);
/// Raises the goal count of the human (`human`) or of the opponents and points the referee that way.
void CountGoal(Scripts* scr, bool human);
void PlayStars(Scripts* scr);
/// Writes the two goal counts into the score texts.
void RefreshScore(Scripts* scr);

/// Shows the pressed or released picture of jump (`jumpAction`) or kick on the left or right
/// action button.
void SetActionPicture(Scripts* scr, bool leftButton, bool jumpAction, bool pressed);
/// The boots of `setup` on the level controller's leg pictures of the three heads.
void ApplyBoots(Scripts* scr, const MatchSetup& setup);

} // namespace player_links

} // namespace game
