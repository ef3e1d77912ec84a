/*
 * Connects the heads roster and the shop to the rest of the menu. MenuHostLink receives what it
 * needs in two steps, because the menu objects and the top panel are made later: construct,
 * Connect, then Awake, which stops a menu wired without that second step. CurrentHeadViews passes
 * one change on to two panels. HeadsBuyDialog compares the roster's dialog with the awards page on
 * each Update and closes whichever side is still open.
 */
#include "game/progression/menu/MenuShop.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/MenuRequire.h"
#include "game/progression/menu/Objects_Menu.h"
#include "game/progression/menu/TopPanelManager.h"

#include <stdexcept>
#include <string>

namespace game
{

using menu_detail::Require;

MenuHostLink::MenuHostLink(Setup setup) : m_setup(setup)
{
    Require(m_setup.flow, "MenuHostLink", "flow");
    Require(m_setup.store, "MenuHostLink", "store");
}

void MenuHostLink::Connect(Objects_Menu* objects, TopPanelManager* topPanel)
{
    m_objects = &Require(objects, "MenuHostLink", "objects");
    m_topPanel = &Require(topPanel, "MenuHostLink", "topPanel");
}

void MenuHostLink::RequireConnected(const char* operation) const
{
    // Tested on each use as well as in Awake, so a call that arrives before Connect throws with
    // the operation's name instead of following a null pointer.
    if (!m_objects || !m_topPanel)
    {
        throw std::logic_error(std::string("MenuHostLink::") + operation +
                               ": call Connect with the menu objects and the top panel first");
    }
}

void MenuHostLink::Awake()
{
    RequireConnected("Awake");
}

Menues MenuHostLink::MenuState() const
{
    // Needs the flow from Setup alone, so the state can be read before Connect.
    return m_setup.flow->_menues;
}

void MenuHostLink::PlayButtonSound()
{
    RequireConnected("PlayButtonSound");
    // This tests the stored switch; Objects_Menu::Button_Sound then tests the audio source's own
    // mute as well.
    if (m_setup.store->GetInt(PrefKeys::k_soundOn) != 0)
    {
        m_objects->Button_Sound();
    }
}

void MenuHostLink::RefreshMoney()
{
    RequireConnected("RefreshMoney");
    m_topPanel->ShowMoney();
}

CurrentHeadViews::CurrentHeadViews(ICurrentHeadView* mainMenu, ICurrentHeadView* headsScreen)
    : m_mainMenu(&Require(mainMenu, "CurrentHeadViews", "mainMenu")),
      m_headsScreen(&Require(headsScreen, "CurrentHeadViews", "headsScreen"))
{
}

void CurrentHeadViews::MarkChanged()
{
    m_mainMenu->MarkChanged();
    m_headsScreen->MarkChanged();
}

HeadsBuyDialog::HeadsBuyDialog(Setup setup) : m_setup(setup)
{
    Require(m_setup.roster, "HeadsBuyDialog", "roster");
    Require(m_setup.awards, "HeadsBuyDialog", "awards");
    Require(m_setup.noButTxt, "HeadsBuyDialog", "noButTxt");
}

void HeadsBuyDialog::Update()
{
    ProfileManager& roster = *m_setup.roster;
    AllAwardsScript& awards = *m_setup.awards;
    // While nothing is shown, wait for the roster to open its dialog. The return below leaves the
    // closing test to a later Update.
    if (!m_shown)
    {
        if (roster.dialog.open)
        {
            awards.ShowDialog(roster.dialog.text, roster.dialog.yesShown);
            m_setup.noButTxt->SetText(roster.dialog.noCaption == BuyDialog::k_back ? str_Back : str_No);
            m_shown = true;
        }
        return;
    }
    // Either side may close first. If the page went, the roster's dialog is closed; if the
    // roster's dialog went, the page is closed; if both went, just the caption and the flag are
    // reset.
    if (!awards.PageOpen(k_dialogPage) || !roster.dialog.open)
    {
        if (roster.dialog.open)
        {
            roster.CloseDialog(); // the no button or the back key
        }
        if (awards.PageOpen(k_dialogPage))
        {
            awards.CloseAllAwardsPanel(k_dialogPage);
        }
        m_setup.noButTxt->SetText(str_No);
        m_shown = false;
    }
}

} // namespace game
