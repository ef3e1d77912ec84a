/*
 * Switches the menu between its main screen and the sub-menus, and applies the sound switch. The
 * three sub-menu methods go through SubMenu, which records the open screen in the flow, changes
 * the exit caption and fires the animator triggers. The stored preferences are shared with other
 * menu code: the sound value decides the mute state that Button_Sound tests later, and the review
 * value decides whether Start opens the rating page.
 */
#include "game/progression/menu/Objects_Menu.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/MenuRequire.h"
#include "game/progression/shop/Upgrades.h"

namespace game
{

using menu_detail::Require;

Objects_Menu::Objects_Menu(Setup setup) : m_setup(std::move(setup))
{
    // The links tested here are later used without a check. currPrPan is not among them: it may be
    // null, and Awake tests for that.
    constexpr const char* k_name = "Objects_Menu";
    Require(m_setup.soundIm, k_name, "soundIm");
    Require(m_setup.mainThemeSource, k_name, "mainThemeSource");
    Require(m_setup.buttonsSource, k_name, "buttonsSource");
    Require(m_setup.text_ExitButton, k_name, "text_ExitButton");
    Require(m_setup.obj_MainMenu, k_name, "obj_MainMenu");
    Require(m_setup.anim_MainMenu, k_name, "anim_MainMenu");
    Require(m_setup.obj_MenuTournament, k_name, "obj_MenuTournament");
    Require(m_setup.anim_MenuTournament, k_name, "anim_MenuTournament");
    Require(m_setup.obj_MenuPlayers, k_name, "obj_MenuPlayers");
    Require(m_setup.anim_MenuPlayers, k_name, "anim_MenuPlayers");
    Require(m_setup.obj_MenuUpgrades, k_name, "obj_MenuUpgrades");
    Require(m_setup.anim_MenuUpgrades, k_name, "anim_MenuUpgrades");
    Require(m_setup.flow, k_name, "flow");
    Require(m_setup.awards, k_name, "awards");
    Require(m_setup.shop, k_name, "shop");
    Require(m_setup.prefs, k_name, "prefs");
    Require(m_setup.store, k_name, "store");
    if (!m_setup.openUrl)
    {
        throw std::invalid_argument(
            "Objects_Menu: Setup::openUrl is missing; pass the engine's open-URL call");
    }
}

void Objects_Menu::Awake()
{
    if (m_setup.currPrPan)
    {
        m_setup.currPrPan->SetActive(true);
    }
    // Menu_Upgrades reads both indices each time it runs, so the first opening shows entry 0 of
    // each list.
    m_setup.shop->curr_ind = 0;
    m_setup.shop->curr_indBall = 0;
    // Passing true applies the stored switch without flipping it.
    EnableSound(true);
}

void Objects_Menu::Start()
{
    // The comparison is strict: with the default of 20 the page first opens at 21.
    // OpenGameInMarket stores the value that ends these requests.
    if (m_setup.prefs->pldG > m_setup.reviewAfterMatches &&
        m_setup.store->GetInt(PrefKeys::k_reviewDone) == 0)
    {
        m_setup.awards->CallAwardPanel_3();
    }
}

void Objects_Menu::SetExitText(bool back)
{
    // The captions are read at each call, so a changed language appears on the button at the next
    // switch.
    m_setup.text_ExitButton->SetText(back ? str_Back : str_Exit);
}

void Objects_Menu::SubMenu(bool on, engine::GameObject* object, engine::Animator* animator, int state,
                           bool inTrigger)
{
    // Opening records the screen, sends the main menu out and activates the sub-menu's object
    // before its trigger. Closing restores the exit caption and sends the sub-menu out; here it
    // neither deactivates the object nor changes the flow's state.
    if (on)
    {
        m_setup.flow->_menues = static_cast<Menues>(state);
        SetExitText(true);
        m_setup.anim_MainMenu->SetTrigger(k_outTrigger);
        object->SetActive(true);
        if (inTrigger)
        {
            animator->SetTrigger(k_inTrigger);
        }
        return;
    }
    SetExitText(false);
    animator->SetTrigger(k_outTrigger);
}

void Objects_Menu::Menu_Tournaments(bool on)
{
    SubMenu(on, m_setup.obj_MenuTournament, m_setup.anim_MenuTournament, static_cast<int>(Menues::menuCareer),
            true);
}

void Objects_Menu::Menu_Players(bool on)
{
    SubMenu(on, m_setup.obj_MenuPlayers, m_setup.anim_MenuPlayers, static_cast<int>(Menues::menuPlayers),
            true);
    if (on)
    {
        // Runs after SubMenu, so the flow already holds menuPlayers.
        m_setup.flow->MenuProfilePlayers();
    }
}

void Objects_Menu::Menu_Upgrades(bool on)
{
    Upgrades& shop = *m_setup.shop;
    // Both choices are made again on closing as well as on opening, before the screen is switched.
    shop.Ball_Choose(shop.curr_indBall);
    shop.Upgrade_Choose(shop.curr_ind);
    // The upgrades screen gets no trigger when it opens: its default state slides it in.
    SubMenu(on, m_setup.obj_MenuUpgrades, m_setup.anim_MenuUpgrades, static_cast<int>(Menues::menuUpgrades),
            false);
}

void Objects_Menu::Menu_Info(bool on)
{
    SetExitText(on);
}

void Objects_Menu::EnableSound(bool isStart)
{
    int soundOn = m_setup.store->GetInt(PrefKeys::k_soundOn);
    if (!isStart)
    {
        // Any non-zero value counts as on and flips to 0, so the stored result is 0 or 1.
        soundOn = soundOn == 0 ? 1 : 0;
        m_setup.store->SetInt(PrefKeys::k_soundOn, soundOn);
    }
    const bool mute = soundOn == 0;
    m_setup.mainThemeSource->SetMute(mute);
    m_setup.buttonsSource->SetMute(mute);
    m_setup.soundIm->SetSprite(mute ? m_setup.spr_SoundOff : m_setup.spr_SoundOn);
}

void Objects_Menu::OpenGameInMarket()
{
    m_setup.openUrl(m_setup.storePage);
    // Stored whenever the page was requested, whether or not the player then rates the game.
    m_setup.store->SetInt(PrefKeys::k_reviewDone, 1);
}

void Objects_Menu::Button_Sound()
{
    engine::AudioSource& click = *m_setup.buttonsSource;
    if (!click.Mute() && click.IsActiveAndEnabled())
    {
        click.Play();
    }
}

} // namespace game
