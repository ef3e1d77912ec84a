#pragma once

#include "engine/core/Behaviour.h"
#include "engine/input/Keys.h"
#include "game/match/levelcontrol/LevelLinks.h"

#include <string_view>

namespace engine
{
class PreferenceStore;
}

namespace game
{

class AllAwardsScript;
class AllPrefsScript;
class Buffer;
class Objects_Level;
class Objects_Menu;
class ProfileManager;
class SettingsScreen;
class Scripts;

/// What the menu half of GameManager needs of the menu scene; the menu's builder hands it over.
struct MenuFlowLinks
{
    AllPrefsScript* prefs = nullptr;
    Buffer* setup = nullptr;
    engine::PreferenceStore* store = nullptr;
    Objects_Menu* objects = nullptr;
    AllAwardsScript* awards = nullptr;
    /// The heads roster, whose opened-heads counts the heads screen refreshes when it opens.
    ProfileManager* roster = nullptr;
    /// Opens a sub-panel of the main menu's own (the language chooser) when not null; the back key
    /// closes it first.
    engine::GameObject* languagePanel = nullptr;
    /// The settings panel, likewise answering the back key first while open when not null.
    SettingsScreen* settings = nullptr;
};

/// Which menu screen is open.
enum class Menues
{
    mainMenu = 0,
    menuCareer = 1,
    menuPlayers = 2,
    menuUpgrades = 3,
};

/// The scenes in build order, and the names the scene table declares. Code tests scenes by build
/// index; loads use the name or the index as each operation says. "Cup", "Playoff" and
/// "Championship" are declared but no operation loads them.
struct SceneNames
{
    static constexpr int k_preloadIndex = 0;
    static constexpr int k_menuIndex = 1;
    static constexpr int k_levelIndex = 2;
    static constexpr std::string_view k_preload = "_preload";
    static constexpr std::string_view k_menu = "Menu";
    static constexpr std::string_view k_level = "Level";
    static constexpr std::string_view k_cup = "Cup";
    static constexpr std::string_view k_playoff = "Playoff";
    static constexpr std::string_view k_championship = "Championship";
};

/// The menu flow controller, in the menu scene and in the level scene. In the level it starts the
/// match, pauses and resumes it (time scale 0 and the level's bodies held kinematic, the time
/// scale before the pause restored exactly), opens and closes the result menu, returns to the
/// menu, chooses the next match's stadium and stands, and answers the back and start keys. The
/// level's panels and bodies are the level controller's (the hub's `objLev`); the audio, opponents
/// and bonus manager are reached through `links`. `scr` is the scene's names index, handed over by
/// the scene's builder.
class GameManager final : public engine::Behaviour
{
public:
    /// The engine's virtual buttons: the back key (Escape, a pad's B or Back) and the start key
    /// (Space, a pad's Start).
    static constexpr std::string_view k_backButton = "Back";
    static constexpr std::string_view k_startButton = "Start";
    /// The level's test shortcut WinGame1 on a debug key, for scripted runs.
    static constexpr engine::Key k_winShortcutKey = engine::Key::F9;
    /// The back key ends the between-periods pause only once the time scale is at most this.
    static constexpr float k_betweenPeriodsBackScale = 0.1f;
    /// Stadiums and stands a random game draws from: floor(r × 17.99) and floor(r × 4.9 + 1).
    static constexpr float k_randomStadiumSpan = 17.99f;
    static constexpr float k_randomStandsSpan = 4.9f;
    /// The clock value the test shortcuts leave, so that the period ends about a second later.
    static constexpr float k_shortcutClock = 2.0f;

    /// Menu scene: the creation steps of the menu half first (MenuAwake). Then the progress
    /// store's save request.
    void Awake() override;
    /// Level scene: the back key (released) and the start key (released).
    void Update() override;

    /// Time scale 1, the match started (the human's `startGame`), the start panel hidden.
    void StartGame();
    /// Opens the pause menu; keeps the time scale in `currTimeScale`, then time scale 0 and the
    /// level's bodies held.
    void Pause();
    /// Closes the pause menu; the time scale kept by Pause() back and the bodies released.
    void PauseBack();
    /// From the quit question back to the pause menu.
    void PauseQuitBack();
    /// The match is over: `gamePaused`, the opponents, the human's controller and the bonus
    /// manager switched off, the result menu shown.
    void MenuResult();
    /// Closes the result menu (its animator's flag "call" off); time scale 1.
    void MenuResultBack();
    /// Loads "Menu" by name and raises the progress store's save request.
    void GoToMenu();
    /// Chooses the next match's `stadium` and `tribunes` on the progress store: at random in a
    /// random game, else the career table for the stored `game` and the league `lg` as the stands.
    void SetStadium();
    /// Every body of the level controller's `allRbs` kinematic when `tScale` is 0, else dynamic.
    void Rigidbodies_TimeScale(float tScale);
    /// Every body of `allRbs` frozen in position and rotation, for good.
    void Rigidbodies_TimeScale_0();
    /// Time scale 1.
    void IsInPause();
    /// Level test shortcuts: the goal counts (6:0, 0:3, 1:1 human first), the score texts
    /// refreshed and the clock at k_shortcutClock.
    void WinGame1();
    void LooseGame();
    void TieGame();

    /// The desktop: losing the focus or being minimised during a running match opens the pause menu,
    /// as the back key does; only the player resumes (nothing happens when the focus comes back).
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    /// What the back key does in the level; the pause button runs it as well. During the
    /// between-periods pause it ends the pause; in a running match it opens the pause menu, returns
    /// from the quit question or resumes; once the result is up it runs the result menu's CONTINUE,
    /// or, on the finished tournament's panel, returns to the menu.
    void BackInLevel();
    /// What the start key (Space, Enter, a pad's Start) does in the level: starts the match from
    /// the start panel, ends the between-periods pause, resumes from the pause menu, confirms the
    /// quit question, and answers the result as the back key does.
    void StartInLevel();

    // The menu half (GameManagerMenu.cpp).

    /// Menu scene: the links to the menu's behaviours; the builder sets them before the scene wakes.
    /// Throws std::invalid_argument naming what is missing.
    void SetMenuLinks(const MenuFlowLinks& menu);
    /// Closes the open sub-menu, or quits from the main menu; then `_menues` = mainMenu.
    void DependentMenuBack();
    /// Loads "Level" by name for the career game already set up.
    void LoadSimpleLevel();
    /// A random game: `isRandGame` 1, the stadium, the carrier's random sides, the level by index.
    void LoadRandomLevel();
    /// Opens the heads screen: `_menues` = menuPlayers (the heads list itself is the roster's).
    void MenuProfilePlayers();
    /// Quits the application.
    void ExitGame();
    /// Empties the preference store (the progress store's fields stay; its next save writes them).
    void DeleteAllPrefs();
    /// Moves `frame` to vertical position -300, keeping its horizontal position.
    void GoToMenuNewGame(engine::GameObject& frame);

    /// The pause menu is open.
    bool pauseInLevel = false;
    /// The match is over and the result menu is up.
    bool gamePaused = false;
    Menues _menues = Menues::mainMenu;
    /// The time scale kept while the game stands still (the pause here, the between-periods pause
    /// of the clock).
    float currTimeScale = 1.0f;
    /// The heads screen was opened once.
    bool firstCallProfPl = false;

    /// The scene's names index (the level's or the menu's); handed over by its builder.
    Scripts* scr = nullptr;
    /// Level scene: the settings panel over the pause menu (null: none). While it is open the back
    /// key and the pause button go to it and the start key to nothing (Return presses its rows).
    SettingsScreen* settings = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    LevelLinks* links = nullptr;

private:
    Scripts* Hub();
    LevelLinks& Links();
    Objects_Level* Level();
    bool InLevel() const;
    bool MatchStarted();
    bool BetweenPeriods();
    /// Before kick-off, with the quit question up.
    bool KickOffQuitShown();
    void EndBetweenPeriods();
    void ResultInLevel();
    void EnableMainCanvas(bool enabled);
    void SetShortcutResult(int human, int opponents);
    void PauseForTheDesktop(const char* why);
    bool InMenu() const;
    void MenuAwake();
    void MenuUpdate();

    LevelLinks m_hubLinks;
    MenuFlowLinks m_menu;
};

} // namespace game
