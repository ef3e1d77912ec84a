#pragma once

#include <array>
#include <vector>

namespace engine
{
class Animator;
class GameObject;
class Rigidbody2D;
class Scene;
class SpriteRenderer;
namespace ui
{
class Button;
class Canvas;
class RectTransform;
class Scrollbar;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class Anim_StartPanel;
class Anim_VictoryText;
class GameManager;
class KeyHints;
class Objects_Level;
class PlayerButtons;
class SettingsScreen;
class TimeManager;
class UniversalFunctionsOld;

/// What the level's other builders made that the level's interface uses. Every pointer may be
/// null: what it feeds is then left out.
struct LevelInterfaceInputs
{
    /// The touch controls' canvas and the human's buttons on it; the buttons are moved into the
    /// two control groups that the button size places.
    engine::ui::Canvas* controlsCanvas = nullptr;
    PlayerButtons* playerButtons = nullptr;
    /// The boots of the human and the two opponents.
    engine::SpriteRenderer* playerBoot = nullptr;
    engine::SpriteRenderer* enemyBoot = nullptr;
    engine::SpriteRenderer* enemyBoot1 = nullptr;
    /// Every body the pause holds and the end of the match freezes.
    std::vector<engine::Rigidbody2D*> bodies;
    /// The victory text's behaviour and its label (null: the first text on its object or below).
    Anim_VictoryText* victoryText = nullptr;
    engine::ui::Text* victoryLabel = nullptr;
    /// The clock; its `secondPerButton` becomes the between-periods panel's button.
    TimeManager* clock = nullptr;
    /// The canvas for the overlay panels; null: one is made.
    engine::ui::Canvas* mainCanvas = nullptr;
};

/// What BuildLevelInterface made; all owned by the scene.
struct LevelInterface
{
    Objects_Level* level = nullptr;
    GameManager* gameManager = nullptr;
    UniversalFunctionsOld* universalFunctions = nullptr;
    engine::ui::Canvas* mainCanvas = nullptr;

    engine::GameObject* startPanel = nullptr;
    Anim_StartPanel* startPanelHooks = nullptr;
    engine::ui::Button* playButton = nullptr;

    engine::GameObject* pauseMenu = nullptr;
    engine::ui::Button* pauseButton = nullptr;
    engine::ui::Button* continueButton = nullptr;
    /// Restarts behind a rewarded advertisement.
    engine::ui::Button* adRestartButton = nullptr;
    engine::ui::Button* quitButton = nullptr;
    std::array<engine::ui::Button*, 2> layoutButtons{};
    engine::ui::Button* tiltButton = nullptr;
    std::array<engine::ui::Button*, 3> sizeButtons{};
    engine::ui::Scrollbar* opacity = nullptr;
    /// Opens the settings panel over the pause menu; null (with `settings`) in a bare world.
    engine::ui::Button* settingsButton = nullptr;
    SettingsScreen* settings = nullptr;
    /// The keys' line at the bottom while keys or a controller play.
    KeyHints* keyHints = nullptr;

    engine::GameObject* quitPanel = nullptr;
    engine::ui::Button* quitYes = nullptr;
    engine::ui::Button* quitNo = nullptr;

    engine::GameObject* betweenPeriodsPanel = nullptr;
    engine::ui::Button* betweenPeriodsButton = nullptr;

    engine::GameObject* resultMenu = nullptr;
    /// FinishOrContinue().
    engine::ui::Button* resultButton = nullptr;
    /// The free replay, LevelRestartInLevel(); `obj_RestartButon`.
    engine::ui::Button* restartButton = nullptr;

    /// The two control groups the button size places: movement at the bottom left, actions at the
    /// bottom right.
    engine::ui::RectTransform* controls1 = nullptr;
    engine::ui::RectTransform* controls2 = nullptr;
};

/// Builds the level's interface and its controllers: the level controller, the menu flow
/// controller and the in-level ad hooks, with the overlay panels on the main canvas (start panel with
/// the sides' heads and boots and the play button; pause menu with continue, restart behind an
/// advertisement, quit, the settings panel (when the scene has an Application, the content and the
/// store) and the touch controls' options; quit question; between-periods panel; result menu with
/// continue and the restart button), the pause button, the two control groups and the key hints on
/// the controls canvas, and every button wired to its operation. The behaviours wake as the scene's
/// others do, reading the stored settings then.
LevelInterface BuildLevelInterface(engine::Scene& scene, const LevelInterfaceInputs& inputs);

} // namespace game
