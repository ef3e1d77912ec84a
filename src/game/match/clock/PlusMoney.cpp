/*
 * Works out the reward for a goal, adds it to the player's money and shows both figures.
 * CreditGoal does the accounting in one go, while the animation's events merely redraw the
 * amounts. Money therefore doesn't depend on the animation playing, and a replayed event pays
 * nothing twice.
 */
#include "game/match/clock/PlusMoney.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/common/Money.h"
#include "game/match/Scripts.h"
#include "game/match/clock/ClockLinks.h"
#include "game/match/clock/Score.h"
#include "game/progression/AllPrefsScript.h"

#include <cmath>
#include <string>

namespace game
{

namespace
{
// The caller must still test the result; the operation's name only goes into the warning.
AllPrefsScript* Prefs(Scripts* scr, const char* operation)
{
    AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    if (!prefs)
    {
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        std::string("PlusMoney::") + operation +
                                            ": no progress store in the hub; add an AllPrefsScript to the "
                                            "level scene");
    }
    return prefs;
}
} // namespace

void PlusMoney::Awake()
{
    if (auto* animator = gameObject().GetComponent<engine::Animator>())
    {
        // The event names match the accounting methods, but the hooks lead to the display ones.
        // Pointing them at Set_Money and Plus_Money would credit the goal again.
        animator->RegisterEventHook("Set_Money", *this, [this] { ShowAmount(); });
        animator->RegisterEventHook("Plus_Money", *this, [this] { ShowBank(); });
    }
}

// League and game count from 0, hence the + 1. League 1, game 3, 2 goals and income level 2 give 4
// * 8 * 400 * 110 / 100 = 14080.
int PlusMoney::GoalMoney(int league, int game, int goals, int incomeLevel)
{
    float amount = std::pow(static_cast<float>(league + 1), 2.0f);
    amount *= std::pow(static_cast<float>(game + 1), 1.5f);
    amount *= static_cast<float>(50 * goals + 300);
    amount *= static_cast<float>(100 + 5 * incomeLevel);
    amount /= 100.0f;
    return money::FromReal(amount);
}

void PlusMoney::Set_Money()
{
    const AllPrefsScript* prefs = Prefs(scr, "Set_Money");
    if (!prefs)
    {
        return;
    }
    // Uses the score as it stands, so the goal has to be counted first to raise its own reward.
    moneyForGoal = GoalMoney(prefs->lg, prefs->game, Links().MatchScore().score, prefs->upgrMoney);
    if (engine::ui::Text* popup = Links().MoneyPopupText())
    {
        popup->SetText("+" + CommonUtilsPloxen::MoneyString(moneyForGoal));
    }
}

void PlusMoney::Plus_Money()
{
    AllPrefsScript* prefs = Prefs(scr, "Plus_Money");
    if (!prefs)
    {
        return;
    }
    // moneyForGoal is not cleared afterwards, so a second call would pay the same amount again.
    prefs->moneyCount = money::Add(prefs->moneyCount, moneyForGoal);
    prefs->setMoney = true;
    if (engine::ui::Text* bank = Links().BankText())
    {
        bank->SetText(CommonUtilsPloxen::MoneyString(prefs->moneyCount));
    }
}

void PlusMoney::CreditGoal()
{
    // The amount has to be set first; the other way round the previous goal's amount would be
    // credited.
    Set_Money();
    Plus_Money();
}

// Repeats the stored amount without recalculating, so it matches what was credited even if the
// score has moved on.
void PlusMoney::ShowAmount()
{
    if (engine::ui::Text* popup = Links().MoneyPopupText())
    {
        popup->SetText("+" + CommonUtilsPloxen::MoneyString(moneyForGoal));
    }
}

// Reads the store directly instead of through Prefs(), so a missing one logs no warning here.
void PlusMoney::ShowBank()
{
    const AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    engine::ui::Text* bank = Links().BankText();
    if (prefs && bank)
    {
        bank->SetText(CommonUtilsPloxen::MoneyString(prefs->moneyCount));
    }
}

ClockLinks& PlusMoney::Links()
{
    m_hubLinks.SetHub(scr);
    return links ? *links : m_hubLinks;
}

} // namespace game
