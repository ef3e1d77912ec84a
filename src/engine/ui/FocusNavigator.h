#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"

#include <array>
#include <vector>

namespace engine::ui
{

class Button;
class CanvasSystem;

/// Keyboard and controller focus over the canvases' buttons, the desktop's way to press them.
///
/// A button can take the focus while it is active, interactable, on a navigable canvas and the
/// topmost hit at its centre (so a modal panel's backdrop keeps the focus inside the panel).
/// Arrows and the d-pad move the focus to the nearest button that way (left and right step a
/// focused button that has step handlers, Button::OnStep, a slider); Tab (Shift+Tab) walks the
/// buttons in drawing order; Return, Space or a pad's A press the focused button while held and
/// click it on release. The first navigation key only shows the focus (on the first button in
/// drawing order); a pointer press hides it again. While shown, a focus that can no longer be
/// taken (its panel closed) moves to the first button that can. The focused button grows by
/// k_grow and wears a thick warm-yellow outline.
class FocusNavigator
{
public:
    static constexpr PointerId k_focusPointer = -3;
    static constexpr Color k_outline = Color::Hex(0xffd23f);
    /// Outline width and gap outside the button, canvas units.
    static constexpr float k_outlineWidth = 6.0f;
    static constexpr float k_outlineGap = 4.0f;
    static constexpr float k_grow = 1.06f;

    explicit FocusNavigator(CanvasSystem& canvases) : m_canvases(canvases) {}
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    /// Reads this frame's keys and controller buttons (after the Input's dispatch).
    void Update(const Input& input);
    /// A pointer went down: the focus hides.
    void OnPointerDown();
    /// Draws the outline around the focused button.
    void Draw(RenderContext& context, float scale);

    Button* Focused() const { return m_focused.Get(); }
    bool Visible() const { return m_visible; }
    /// Shows the focus on `button` (null hides it).
    void Focus(Button* button);

private:
    struct Candidate
    {
        Button* button = nullptr;
        RectF rect; ///< canvas units
    };
    enum class Move
    {
        None,
        Up,
        Down,
        Left,
        Right,
        Next,
        Previous,
    };

    std::vector<Candidate> Candidates() const;
    void MoveFocus(Move move, const std::vector<Candidate>& candidates);
    void SetFocused(Button* button);
    void Submit(bool down);

    CanvasSystem& m_canvases;
    Ref<Button> m_focused;
    Vec2 m_focusedScale{1.0f, 1.0f};
    bool m_visible = false;
    Ref<Button> m_pressed;
    std::array<bool, 5> m_padHeld{}; ///< up, down, left, right, A as last seen
};

} // namespace engine::ui
