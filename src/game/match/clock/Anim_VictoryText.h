#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/clock/ClockLinks.h"

namespace engine
{
class Animator;
}

namespace game
{

class Scripts;

/// The victory text's animation hooks. The match end sets `winState`; the animation's events
/// "Call_Animation" and "LoadNextGame" run the operations below. The animator's state "1" (career
/// victory, every random game) is expected to end with LoadNextGame(), state "0" not.
class Anim_VictoryText final : public engine::Behaviour
{
public:
    /// Takes the animator of its own object when `_anim` is empty and registers the two hooks on it.
    void Awake() override;

    /// Triggers the animator state named by `winState` ("0" or "1").
    void Call_Animation();
    /// Back to the menu in a random game or once the league's ten games are played; otherwise the
    /// tournament goes on with the next game.
    void LoadNextGame();

    /// 1: career victory or random game; 0: career defeat.
    int winState = 0;
    engine::Animator* _anim = nullptr;
    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    ClockLinks* links = nullptr;

private:
    ClockLinks& Links();

    ClockLinks m_hubLinks;
};

} // namespace game
