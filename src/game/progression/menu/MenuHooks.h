#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class Animator;
class GameObject;
} // namespace engine

namespace game
{

class CareerManager;

// Targets of the sub-menus' animation events: each hook does one thing. They register on the
// sub-menu's animator when they wake.

/// Hook names the menu's animations raise.
struct MenuHookNames
{
    static constexpr const char* k_disableMainMenu = "DisableMainMenu";
    static constexpr const char* k_enableMainMenu = "EnableMainMenu";
    static constexpr const char* k_loadTournament = "LoadTournament";
    static constexpr const char* k_disableTournamentMenu = "DisableTournamentMenu";
    static constexpr const char* k_disableExitButton = "DisableExitButton";
    static constexpr const char* k_disablePlayersMenu = "DisablePlayersMenu";
    static constexpr const char* k_disableUpgradesMenu = "DisableUpgradesMenu";
};

/// The career menu's hooks.
class Anim_Leagues final : public engine::Behaviour
{
public:
    struct Setup
    {
        engine::Animator* animator = nullptr;
        engine::GameObject* obj_MainMenu = nullptr;
        engine::GameObject* obj_ExitButton = nullptr;
        engine::GameObject* menu = nullptr; ///< the career menu itself
        CareerManager* career = nullptr;
        /// The league being started, for LoadTournament.
        const int* league = nullptr;
    };
    /// Throws std::invalid_argument naming a missing link.
    explicit Anim_Leagues(Setup setup);
    void Awake() override;

    void DisableMainMenu();
    void EnableMainMenu();
    void LoadTournament(int _ind);
    void DisableTournamentMenu();
    void DisableExitButton();

private:
    Setup m_setup;
};

/// The heads and upgrades screens' hooks: the main menu hidden while the screen is in, the
/// screen hidden once it slid out.
class Anim_SubMenu final : public engine::Behaviour
{
public:
    struct Setup
    {
        engine::Animator* animator = nullptr;
        engine::GameObject* obj_MainMenu = nullptr;
        engine::GameObject* menu = nullptr;
        /// k_disablePlayersMenu or k_disableUpgradesMenu.
        const char* disableHook = MenuHookNames::k_disableUpgradesMenu;
    };
    explicit Anim_SubMenu(Setup setup);
    void Awake() override;

    void DisableMainMenu();
    void EnableMainMenu();
    void DisableMenu();

private:
    Setup m_setup;
};

/// The heads screen's hooks (Anim_Players) and the upgrades screen's (Anim_UpgradesMenu).
using Anim_Players = Anim_SubMenu;
using Anim_UpgradesMenu = Anim_SubMenu;

} // namespace game
