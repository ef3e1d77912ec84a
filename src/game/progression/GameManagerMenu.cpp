// The menu half of GameManager: the menu scene's creation steps, the back key there, the sub-menu
// flow and the loads into a match.

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/MenuRequire.h"
#include "game/progression/menu/Objects_Menu.h"
#include "game/progression/menu/SettingsScreen.h"
#include "game/progression/roster/ProfileManager.h"

namespace game
{

namespace
{
/// Restarts allowed once back in the menu.
constexpr int k_menuRestarts = 2;
constexpr float k_newGameFrameY = -300.0f;
} // namespace

bool GameManager::InMenu() const
{
    return gameObject().scene().BuildIndex() == SceneNames::k_menuIndex;
}

// Stores the links only after all six checks pass, so a throw leaves the earlier m_menu untouched.
// `languagePanel` and `settings` go unchecked because null is a valid value there; MenuUpdate
// tests both before use.
void GameManager::SetMenuLinks(const MenuFlowLinks& menu)
{
    using menu_detail::Require;
    Require(menu.prefs, "GameManager", "MenuFlowLinks::prefs");
    Require(menu.setup, "GameManager", "MenuFlowLinks::setup");
    Require(menu.store, "GameManager", "MenuFlowLinks::store");
    Require(menu.objects, "GameManager", "MenuFlowLinks::objects");
    Require(menu.awards, "GameManager", "MenuFlowLinks::awards");
    Require(menu.roster, "GameManager", "MenuFlowLinks::roster");
    m_menu = menu;
}

void GameManager::MenuAwake()
{
    // One test covers all the required links: SetMenuLinks assigns them together, after checking
    // each.
    if (!m_menu.prefs)
    {
        throw std::logic_error(
            "GameManager in the menu scene: the builder must call SetMenuLinks before it wakes");
    }
    // A return to the menu starts the league again from its first game.
    m_menu.prefs->game = 0;
    m_menu.prefs->doCh = true;
    m_menu.store->SetInt(PrefKeys::k_canRestart, k_menuRestarts);
    m_menu.awards->CloseAllAwardsPanel_0();
    m_menu.prefs->isRandGame = 0;
    // A match left from the pause menu can leave the time scale at 0, as Pause() sets it; the menu
    // must run at normal speed.
    world().time().SetTimeScale(1.0f);
    _menues = Menues::mainMenu;
    for (const char* name : {"ChampList", "ChampListImage"})
    {
        if (engine::GameObject* object = world().Find(name))
        {
            world().DestroyImmediate(*object);
        }
    }
}

// Each branch returns, so one release of the back key closes one layer. The layers must be tested
// before the switch: with the language list open over the main menu, the switch would quit the
// application instead.
void GameManager::MenuUpdate()
{
    const auto* input = world().Service<engine::Input>();
    if (!input || !input->GetButtonUp(k_backButton))
    {
        return;
    }
    // On the desktop the back key first closes what lies on top: an awards page, the language
    // list, the settings.
    if (m_menu.awards->AnyOpen())
    {
        m_menu.awards->CloseAllAwardsPanel(m_menu.awards->TopPage());
        return;
    }
    if (m_menu.languagePanel && m_menu.languagePanel->ActiveSelf())
    {
        m_menu.languagePanel->SetActive(false);
        return;
    }
    if (m_menu.settings && m_menu.settings->IsOpen())
    {
        m_menu.settings->Back();
        return;
    }
    switch (_menues)
    {
    case Menues::mainMenu:
        ExitGame();
        break;
    case Menues::menuCareer:
    case Menues::menuPlayers:
        DependentMenuBack();
        break;
    case Menues::menuUpgrades:
        break; // the exit button closes the upgrades screen
    }
}

// The switch reads `_menues`, so the reset has to stay after it; resetting first would turn
// closing any sub-menu into a quit. From menuPlayers, the first back key closes the heads screen
// and the next one quits.
void GameManager::DependentMenuBack()
{
    switch (_menues)
    {
    case Menues::mainMenu:
        ExitGame();
        break;
    case Menues::menuCareer:
        m_menu.objects->Menu_Tournaments(false);
        break;
    case Menues::menuPlayers:
        m_menu.objects->Menu_Players(false);
        break;
    case Menues::menuUpgrades:
        m_menu.objects->Menu_Upgrades(false);
        break;
    }
    _menues = Menues::mainMenu;
}

// Changes nothing on the progress store: `isRandGame` is still 0 from MenuAwake unless a caller
// has set it since.
void GameManager::LoadSimpleLevel()
{
    world().scenes().LoadScene(SceneNames::k_level);
}

void GameManager::LoadRandomLevel()
{
    // Has to be 1 before SetStadium, which chooses between the random draw and the career table by
    // it. The load comes last, when the stadium and sides are set.
    m_menu.prefs->isRandGame = 1;
    SetStadium();
    m_menu.setup->SetRandomData();
    world().scenes().LoadScene(SceneNames::k_levelIndex);
}

void GameManager::MenuProfilePlayers()
{
    firstCallProfPl = true;
    m_menu.roster->SetOpenedPlayersCountryText(false);
    // From here the back key leads to Menu_Players(false) instead of quitting.
    _menues = Menues::menuPlayers;
}

void GameManager::ExitGame()
{
    if (auto* app = world().Service<engine::Application>())
    {
        app->Quit();
    }
}

// Does nothing while no links are set. The restart count written by MenuAwake is erased too, until
// the menu scene wakes again.
void GameManager::DeleteAllPrefs()
{
    if (m_menu.store)
    {
        m_menu.store->DeleteAll();
    }
}

// A frame at (120, 40) ends at (120, -300); one without a RectTransform stays where it is.
void GameManager::GoToMenuNewGame(engine::GameObject& frame)
{
    if (auto* rect = frame.GetComponent<engine::ui::RectTransform>())
    {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, k_newGameFrameY});
    }
}

} // namespace game
