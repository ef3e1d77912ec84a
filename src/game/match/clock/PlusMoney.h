#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/clock/ClockLinks.h"

namespace game
{

class Scripts;

/// Goal money. The human's goal check credits it with CreditGoal the moment the goal counts, so a
/// reload right after the goal cannot lose it. Put it on the money pop-up's object: the animation
/// of a human goal raises "Set_Money" and "Plus_Money", which only show the amount and the bank.
class PlusMoney final : public engine::Behaviour
{
public:
    void Awake() override;

    /// The amount of the goal just scored: (lg + 1)² × (game + 1)^1.5 × (50 × goals + 300) ×
    /// (100 + 5 × income level) / 100 in single precision, in this order, truncated; goals is
    /// Score::score, which already counts the new goal. The pop-up text shows "+" and the amount.
    void Set_Money();
    /// Credits `moneyForGoal`, raises the money save request and shows the new money in the bank text.
    void Plus_Money();
    /// Set_Money() then Plus_Money(): the goal just counted is paid.
    void CreditGoal();

    /// The amount Set_Money works out, for the given league, game, goal count and income level.
    static int GoalMoney(int league, int game, int goals, int incomeLevel);

    int moneyForGoal = 0;
    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    ClockLinks* links = nullptr;

private:
    ClockLinks& Links();
    /// The animation's hooks: the amount credited last and the money, shown again.
    void ShowAmount();
    void ShowBank();

    ClockLinks m_hubLinks;
};

} // namespace game
