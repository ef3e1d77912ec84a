#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/clock/ClockLinks.h"

namespace game
{

class Scripts;

/// Goal money. Put it on the money pop-up's object: it registers Set_Money and Plus_Money with
/// that object's Animator, whose animation of a human goal raises them in that order.
class PlusMoney final : public engine::Behaviour
{
public:
    void Awake() override;

    /// The amount of the goal just scored: (lg + 1)² × (game + 1)^1.5 × (50 × goals + 300) ×
    /// (100 + 5 × income level) / 100 in single precision, in this order, truncated; goals is
    /// the match's `Score::score`, which already counts the new goal. The pop-up text shows "+" and the
    /// amount.
    void Set_Money();
    /// Credits `moneyForGoal`, raises the money save request and shows the new money in the bank text.
    void Plus_Money();

    /// The amount Set_Money works out, for the given league, game, goal count and income level.
    static int GoalMoney(int league, int game, int goals, int incomeLevel);

    int moneyForGoal = 0;
    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    ClockLinks* links = nullptr;

private:
    ClockLinks& Links();

    ClockLinks m_hubLinks;
};

} // namespace game
