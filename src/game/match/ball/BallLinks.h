#pragma once

namespace game
{

class Scripts;

/// What the ball's behaviours read from, and write to, the other match behaviours through the
/// scene's names index. The match phase needs the human's controller (MissingLink without it); the
/// ground detector, the heads and the level audio are in every real level (CheckLevelLinks) but
/// still answered as idle without them for the partial levels of the ball's tests.
namespace ball_links
{

/// The match-phase flags of the human's controller.
struct MatchPhase
{
    bool startGame = false;
    bool restart = false;
    float restartTimer = 0.0f; ///< s into the restart sequence
};

MatchPhase ReadMatchPhase(const Scripts* scr);
/// Writes the ball's drag in the air into the ground detector (1/s).
void SetAirDrag(Scripts* scr, float drag);
/// Whether the human's head (`player`) or the first opponent is kicking.
bool HeadKicking(const Scripts* scr, bool player);
/// Plays the level's kick sound if sound is on.
void PlayKickSound(const Scripts* scr);

} // namespace ball_links

} // namespace game
