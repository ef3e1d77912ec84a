/*
 * Prepares the bank display when the level is created and reveals it later. Awake fills in the
 * stored money and clears out sample rows unless the level controller claims that job; SetMoneyWin
 * then shows the text and restores normal speed.
 */
#include "game/match/clock/MoneyWinScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/match/Scripts.h"
#include "game/match/clock/ClockLinks.h"
#include "game/progression/AllPrefsScript.h"

namespace game
{

void MoneyWinScript::Awake()
{
    if (Links().MoneyWinPopulate())
    {
        return;
    }
    // The panel is on only while it is being filled and ends hidden, whatever state the scene gave
    // it.
    if (congrPan)
    {
        congrPan->SetActive(true);
    }
    const AllPrefsScript* prefs = scr ? scr->alPrScr : nullptr;
    if (moneyBankText && prefs)
    {
        moneyBankText->SetText(CommonUtilsPloxen::MoneyString(prefs->moneyCount));
    }
    else if (!prefs)
    {
        // Only a missing store is reported; a missing text is passed over.
        engine::Logger::Default().Write(engine::LogSeverity::Warning,
                                        "MoneyWinScript: no progress store in the hub; the bank text keeps "
                                        "its authored value");
    }
    for (engine::GameObject* sample : world().FindGameObjectsWithTag(k_sampleBonusTag))
    {
        world().Destroy(*sample);
    }
    if (congrPan)
    {
        congrPan->SetActive(false);
    }
}

void MoneyWinScript::SetMoneyWin()
{
    if (moneyBankText)
    {
        moneyBankText->gameObject().SetActive(true);
        moneyBankText->SetEnabled(true);
    }
    // Runs even without a bank text, so the game never stays slowed for lack of one.
    world().time().SetTimeScale(1.0f);
}

ClockLinks& MoneyWinScript::Links()
{
    m_hubLinks.SetHub(scr);
    return links ? *links : m_hubLinks;
}

} // namespace game
