#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine::ui
{
class Button;
}

namespace game
{

class PlayerMovement;
class Scripts;

/// Binds the human's on-screen controls to the human's controller (the hub's `pMov`): "Left" and
/// "Right" drive, "OverHead" is the over-head kick, and the two action buttons jump or kick as the
/// control layout (`controls` of the progress store) says. The action buttons are named after the
/// action they carry ("Jump", "Kick"), so that the keyboard's and the controller's virtual buttons of
/// those names press them; the names follow a change of layout within the frame. Buttons are set by
/// the scene's builder, `scr` among them.
class PlayerButtons final : public engine::Behaviour
{
public:
    static constexpr const char* k_left = "Left";
    static constexpr const char* k_right = "Right";
    static constexpr const char* k_jump = "Jump";
    static constexpr const char* k_kick = "Kick";
    static constexpr const char* k_overHead = "OverHead";
    /// Names of the action buttons while the layout is neither 1 nor 2 (they do nothing then).
    static constexpr const char* k_leftAction = "LeftAction";
    static constexpr const char* k_rightAction = "RightAction";

    /// Subscribes to the press and release of the buttons set so far: at creation, so that a press
    /// in the level's first frame counts, and again at the first frame for buttons set since.
    void Awake() override;
    void Start() override;
    /// Names the action buttons after the layout.
    void Update() override;
    void OnDestroy() override;

    engine::ui::Button* moveLeft = nullptr;
    engine::ui::Button* moveRight = nullptr;
    engine::ui::Button* leftAction = nullptr;
    engine::ui::Button* rightAction = nullptr;
    engine::ui::Button* overHead = nullptr;
    Scripts* scr = nullptr;

private:
    using Operation = void (PlayerMovement::*)();
    struct Binding
    {
        engine::Ref<engine::ui::Button> button;
        int pressId = 0;
        int releaseId = 0;
    };
    void Bind(Binding& binding, engine::ui::Button* button, Operation press, Operation release);
    void BindAll();
    PlayerMovement* Movement();
    void NameActions();

    Binding m_bindings[5];
    int m_namedLayout = -1;
};

} // namespace game
