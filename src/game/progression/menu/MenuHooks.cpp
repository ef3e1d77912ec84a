/*
 * Connects named animation events to actions on the menu's objects. On waking, each behaviour
 * registers its callbacks with the animator of its screen; the events then switch the main menu
 * and the screen on or off, or start the chosen tournament. The names registered here must equal
 * those the animation graphs raise.
 */
#include "game/progression/menu/MenuHooks.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/progression/menu/CareerManager.h"
#include "game/progression/menu/MenuRequire.h"

namespace game
{

using menu_detail::Require;

Anim_Leagues::Anim_Leagues(Setup setup) : m_setup(setup)
{
    constexpr const char* k_name = "Anim_Leagues";
    Require(m_setup.animator, k_name, "animator");
    Require(m_setup.obj_MainMenu, k_name, "obj_MainMenu");
    Require(m_setup.obj_ExitButton, k_name, "obj_ExitButton");
    Require(m_setup.menu, k_name, "menu");
    Require(m_setup.career, k_name, "career");
    // Only the pointer is checked here; the number behind it is read later.
    Require(m_setup.league, k_name, "league");
}

void Anim_Leagues::Awake()
{
    engine::Animator& a = *m_setup.animator;
    a.RegisterEventHook(MenuHookNames::k_disableMainMenu, *this, [this] { DisableMainMenu(); });
    a.RegisterEventHook(MenuHookNames::k_enableMainMenu, *this, [this] { EnableMainMenu(); });
    // The league is read when the event fires, not at registration, so a choice made after waking
    // is the one loaded.
    a.RegisterEventHook(MenuHookNames::k_loadTournament, *this, [this] { LoadTournament(*m_setup.league); });
    a.RegisterEventHook(MenuHookNames::k_disableTournamentMenu, *this, [this] { DisableTournamentMenu(); });
    a.RegisterEventHook(MenuHookNames::k_disableExitButton, *this, [this] { DisableExitButton(); });
}

void Anim_Leagues::DisableMainMenu()
{
    m_setup.obj_MainMenu->SetActive(false);
}

void Anim_Leagues::EnableMainMenu()
{
    m_setup.obj_MainMenu->SetActive(true);
}

void Anim_Leagues::LoadTournament(int _ind)
{
    m_setup.career->LoadTournament(_ind);
}

void Anim_Leagues::DisableTournamentMenu()
{
    m_setup.menu->SetActive(false);
}

void Anim_Leagues::DisableExitButton()
{
    m_setup.obj_ExitButton->SetActive(false);
}

Anim_SubMenu::Anim_SubMenu(Setup setup) : m_setup(setup)
{
    constexpr const char* k_name = "Anim_SubMenu";
    Require(m_setup.animator, k_name, "animator");
    Require(m_setup.obj_MainMenu, k_name, "obj_MainMenu");
    Require(m_setup.menu, k_name, "menu");
}

void Anim_SubMenu::Awake()
{
    engine::Animator& a = *m_setup.animator;
    a.RegisterEventHook(MenuHookNames::k_disableMainMenu, *this, [this] { DisableMainMenu(); });
    a.RegisterEventHook(MenuHookNames::k_enableMainMenu, *this, [this] { EnableMainMenu(); });
    // The hook name differs between the heads and upgrades screens and must be the one in that
    // screen's graph; otherwise the screen would stay active after sliding out.
    a.RegisterEventHook(m_setup.disableHook, *this, [this] { DisableMenu(); });
}

void Anim_SubMenu::DisableMainMenu()
{
    m_setup.obj_MainMenu->SetActive(false);
}

void Anim_SubMenu::EnableMainMenu()
{
    m_setup.obj_MainMenu->SetActive(true);
}

void Anim_SubMenu::DisableMenu()
{
    m_setup.menu->SetActive(false);
}

} // namespace game
