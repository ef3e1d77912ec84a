#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "game/ExecutionOrders.h"
#include "game/match/levelcontrol/LevelLinks.h"
#include "game/match/levelcontrol/StartPanelObjects.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
namespace ui
{
class Canvas;
class Image;
class RectTransform;
class Scrollbar;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class Anim_VictoryText;
class Scripts;

/// The level controller: prepares the match screen from the match set-up and the stored control
/// settings (layout of the jump and kick buttons, tilt, button size, opacity), shows the game number
/// and the restart button of a career game, and offers the ways out of a match (quit, restart,
/// continue or finish the tournament). It holds the level's panels, canvases and bodies for the menu
/// flow controller and the clock. The references, `scr` among them, are set by the scene's builder. Settings
/// are written back to the preference store the moment the player changes them (tilt, size, opacity) or
/// through the progress store's save request (layout).
class Objects_Level final : public engine::Behaviour
{
public:
    /// Why here: game/ExecutionOrders.h.
    static constexpr int k_executionOrder = execution_order::k_levelController;

    /// One control size: the scale of both control groups and where they sit. Positions are the
    /// groups' anchored positions in canvas units, x from their anchoring side (the movement group
    /// at the bottom left, the action group at the bottom right) and y up from the bottom edge.
    struct ButtonsSizeLayout
    {
        float scale;
        engine::Vec2 controls1;
        engine::Vec2 controls2;
    };
    static constexpr std::array<ButtonsSizeLayout, 3> k_buttonsSizes{{
        {0.7f, {170.0f, 82.0f}, {-183.0f, 82.0f}},
        {0.85f, {187.0f, 92.0f}, {-229.0f, 92.0f}},
        {1.0f, {229.0f, 100.0f}, {-269.0f, 100.0f}},
    }};
    /// ButtonsSize's argument that re-applies the stored size.
    static constexpr int k_storedSize = -1;
    /// Seconds of game time after which the heads roster's own object goes.
    static constexpr float k_rosterRemovalDelay = 0.5f;
    static constexpr std::string_view k_quitQuestion = "You will lose this game.\nContinue?";
    static constexpr std::string_view k_gameNumberPrefix = "GAME ";

    int ExecutionOrder() const override { return k_executionOrder; }
    /// The creation step: game number and restart button, start panel, tilt, sound, size, layout,
    /// action buttons released, canvases on, quit panel hidden, over-head button, opacity.
    void Awake() override;
    /// First frame: result menu and between-periods panel hidden, the start panel's intro started
    /// ("1" with two opponents, else "0"), the roster's object scheduled for removal.
    void Start() override;

    /// Layout 1: jump on the left action button, kick on the right. Layout 2: the reverse.
    void SetControls_1();
    void SetControls_2();
    /// `isAwake` 1 (creation): applies `isTiltOn`; 0 (the tilt button): toggles it and stores "Tilt".
    /// The tilt switch's animator gets the trigger `isAwake` followed by the new state's digit.
    void EnableTilt(int isAwake);
    /// `size` 0 to 2 stores "ButtonsSize" and applies it; k_storedSize applies the stored size.
    /// Marks the chosen size and places and scales both control groups (k_buttonsSizes); other
    /// sizes only store the value.
    void ButtonsSize(int size);
    /// Applies and stores the opacity scroll bar's value (0 to 1) as the control buttons' alpha.
    void Buttons_Capacity();
    /// Asks whether to quit: the quit panel called, the pause menu sent back.
    void Exit_Button();
    /// Plays the next career game: its opponents set up, "MenuTrigger_1" = 1, the level reloaded.
    void ContinueTournament();
    /// After a victory that leaves a career game to play, ContinueTournament(); after the last
    /// career game or a random game, back to the menu as the victory text would; after a defeat,
    /// the tournament is finished (congratulations panel, bank, objects switched off).
    void FinishOrContinue();
    /// Replays the match: "MenuTrigger_1" = 1 and "Level" loaded by name.
    void LevelRestartInLevel();
    /// The released or pressed picture of jump (`jumpAction`) or kick on the left or right action
    /// button, as the human's controller shows it on a press and a release.
    void SetActionPicture(bool leftButton, bool jumpAction, bool pressed);

    // Authored references.
    Anim_VictoryText* _anim_VictText = nullptr;
    /// One per button size; the chosen one is enabled.
    std::vector<engine::ui::Image*> im_ButSize;
    engine::ui::RectTransform* tr_Controls_1 = nullptr;
    engine::ui::RectTransform* tr_Controls_2 = nullptr;
    engine::Animator* secondTimePanelAnim = nullptr;
    engine::Animator* quitPanAmim = nullptr;
    engine::Animator* pauseMenuAnim = nullptr;
    engine::Animator* resultMenuAnim = nullptr;
    engine::Animator* startPanelAnim = nullptr;
    engine::GameObject* obj_QuitPan = nullptr;
    engine::GameObject* quitPanel = nullptr;
    engine::GameObject* obj_BK_But1 = nullptr;
    engine::Animator* anim_TiltOn = nullptr;
    engine::GameObject* obj_RestartButon = nullptr;
    engine::ui::Text* text_Victory = nullptr;
    engine::ui::Text* text_GameNum = nullptr;
    engine::ui::Text* text_Result = nullptr;
    engine::ui::Text* quitText = nullptr;
    engine::ui::Text* secontTimePanelText = nullptr;
    engine::ui::Canvas* mainCanvas = nullptr;
    engine::ui::Canvas* controlsCanvas = nullptr;
    engine::ui::Image* c1RamkaIm = nullptr;
    engine::ui::Image* c2RamkaIm = nullptr;
    engine::ui::Image* leftButSprR = nullptr;
    engine::ui::Image* rightButSprR = nullptr;
    std::shared_ptr<const engine::Image> jump1Spr;
    std::shared_ptr<const engine::Image> jump2Spr;
    std::shared_ptr<const engine::Image> kick1Spr;
    std::shared_ptr<const engine::Image> kick2Spr;
    engine::SpriteRenderer* plLegSprR = nullptr;
    engine::SpriteRenderer* enLegSprR = nullptr;
    engine::SpriteRenderer* enLegSprR_1 = nullptr;
    std::vector<engine::Rigidbody2D*> allRbs;
    std::vector<engine::ui::Image*> im_ContrButtons;
    engine::ui::Scrollbar* scrBar_ButtCap = nullptr;
    StartPanelObjects startPanObjs;
    /// Read by the bank display.
    bool isMoneyWinPopulate = false;

    // State.
    bool isTiltOn = false;
    /// The last opacity applied, 0 to 1.
    float cap_val = 0.0f;

    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    LevelLinks* links = nullptr;

private:
    Scripts* Hub();
    LevelLinks& Links();
    void ShowGameNumber();
    /// The start panel's slots from the match set-up; the second opponent's only with `withSecond`.
    void FillStartPanel(bool withSecond);
    void FinishTournament();

    LevelLinks m_hubLinks;
};

} // namespace game
