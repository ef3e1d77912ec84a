#pragma once

namespace game
{

class PlayerMovement;
class Scripts;

/// What happens on a goal, in this order: the camera's timer since the last goal back to 0, the
/// stadium's goal banners, the goal fireworks; for a goal of the human the bank text and the money
/// pop-up's animation (which credits the goal money); the goal counted on the match's Score with
/// the referee pointing that way; for a goal of the human outside practice "TotalGoals" raised in
/// the store; the goal banner, the stars, the cheer and the referee's whistle (when the sound is
/// on), and the score texts. The kick-off that follows is the controller's own restart.
/// Subscribes all of it to `player.onGoal`; `hub` is the level's names index, read at each goal.
void ConnectGoalEvent(PlayerMovement& player, Scripts* hub);

} // namespace game
