/*
 * Shows the stored money and holds it at the cap. Update cuts the amount before comparing it with
 * the last shown value, so the text is rebuilt just when the amount differs.
 */
#include "game/progression/menu/TopPanelManager.h"

#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/menu/MenuRequire.h"

namespace game
{

TopPanelManager::TopPanelManager(Setup setup) : m_setup(setup)
{
    menu_detail::Require(m_setup.prefs, "TopPanelManager", "prefs");
    menu_detail::Require(m_setup.moneyText, "TopPanelManager", "moneyText");
}

void TopPanelManager::Awake()
{
    ShowMoney();
}

void TopPanelManager::ShowMoney()
{
    m_moneyCountPrev = m_setup.prefs->moneyCount;
    m_setup.moneyText->SetText(CommonUtilsPloxen::MoneyString(m_moneyCountPrev));
}

void TopPanelManager::Update()
{
    AllPrefsScript& prefs = *m_setup.prefs;
    if (prefs.moneyCount > k_maxMoneyCount)
    {
        prefs.moneyCount = k_maxMoneyCount;
        prefs.setMoney = true;
    }
    // When the cap is already shown, 100000500 is cut back to 100000000 and no redraw follows.
    if (prefs.moneyCount != m_moneyCountPrev)
    {
        ShowMoney();
    }
}

} // namespace game
