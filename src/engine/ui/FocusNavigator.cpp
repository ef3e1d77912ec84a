/*
 * Keeps a keyboard and controller focus over the buttons of navigable canvases and turns keys and
 * pad buttons into focus moves, steps and presses. Update drives it: it reads one move and the
 * submit edges, gathers the reachable buttons afresh, replaces a lost focus, then hands over to
 * MoveFocus and Submit. m_focused holds the focused button, while m_visible tells whether the
 * focus is shown and may press; SetFocused changes the first, Focus both. m_pressed remembers the
 * held button separately, so a release finds it after the focus has moved. Layout and distances
 * are in canvas units, hit tests and the outline in output pixels.
 */
#include "engine/ui/FocusNavigator.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::ui
{

namespace
{
// Least travel along the move per unit of sideways offset: a button 100 units to the side must lie
// at least 30 units up or down to be reached by Up or Down.
constexpr float k_coneSlope = 0.3f;

Vec2 Centre(const RectF& r)
{
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Climbs the parent chain from `object`. A null `object` gives false, so a hit test that found
// nothing can be passed straight in.
bool IsSelfOrDescendant(const GameObject* object, const GameObject& ancestor)
{
    for (; object;
         object = object->transform().Parent() ? &object->transform().Parent()->gameObject() : nullptr)
    {
        if (object == &ancestor)
        {
            return true;
        }
    }
    return false;
}

/// The nearest scroll view around `object`, if any.
ScrollView* EnclosingScrollView(const GameObject& object)
{
    // Starts at the parent, so a scroll view on the object itself does not count. A disabled view
    // is passed over and the search goes on outwards.
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent())
    {
        if (auto* view = t->gameObject().GetComponent<ScrollView>(); view && view->IsActiveAndEnabled())
        {
            return view;
        }
    }
    return nullptr;
}

/// Room kept around a revealed button for its growth and outline, canvas units.
constexpr float k_revealMargin = 12.0f;
} // namespace

// Dropping the focus gives the button back its own scale, which would otherwise stay enlarged.
FocusNavigator::~FocusNavigator()
{
    SetFocused(nullptr);
}

// Lists the buttons the focus may land on, in canvas sort order and then hierarchy order.
// MoveFocus relies on that order for Next and Previous, and Update takes the front one as the
// default.
std::vector<FocusNavigator::Candidate> FocusNavigator::Candidates() const
{
    std::vector<Candidate> found;
    const float scale = m_canvases.Scale();
    for (Canvas* canvas : m_canvases.SortedCanvases())
    {
        if (!canvas->Navigable())
        {
            continue;
        }
        auto visit = [&](GameObject& object, const RectLayout& layout, const std::optional<RectF>&)
        {
            for (Button* button : object.GetComponents<Button>())
            {
                if (!button->IsActiveAndEnabled() || !button->Interactable())
                {
                    continue;
                }
                const RectF rect = layout.CanvasRect();
                if (rect.w < 1.0f || rect.h < 1.0f)
                {
                    continue; // shrunk away (a panel scaled to nothing while hidden)
                }
                // Rectangles are in canvas units but HitTest takes output pixels: at scale 1.5 a
                // centre of (400, 200) is tested at (600, 300).
                const GameObject* hit = m_canvases.HitTest(Centre(rect) * scale);
                // The hit may be a child of the button, such as its label. Any other hit means
                // something covers the centre.
                if (IsSelfOrDescendant(hit, object))
                {
                    found.push_back({button, rect});
                    continue;
                }
                // Scrolled out of its scroll view: it counts while the view itself is uncovered,
                // and taking the focus scrolls it in.
                ScrollView* view = EnclosingScrollView(object);
                if (!view)
                {
                    continue;
                }
                const RectF window = RectTransform::LayoutOf(view->gameObject()).CanvasRect();
                const Vec2 centre = Centre(rect);
                // The button's centre pulled to at least one unit inside the view's window. With a
                // window from y 100 to 400, a centre at y 520 is tested at y 399.
                const Vec2 inside{std::clamp(centre.x, window.x + 1.0f, window.x + window.w - 1.0f),
                                  std::clamp(centre.y, window.y + 1.0f, window.y + window.h - 1.0f)};
                if (IsSelfOrDescendant(m_canvases.HitTest(inside * scale), view->gameObject()))
                {
                    // Stores the real rectangle, not the clamped point, so that MoveFocus measures
                    // distances to where the button lies in the list.
                    found.push_back({button, rect});
                }
            }
        };
        WalkCanvasTree(canvas->gameObject(), canvas->RootLayout(), std::nullopt, true, visit);
    }
    return found;
}

// Moves the focus and its enlargement without touching m_visible. A single saved scale is enough
// because the old button is restored before the new one is enlarged.
void FocusNavigator::SetFocused(Button* button)
{
    Button* old = m_focused.Get();
    // Focusing the same button again must stop here: going on would scroll it into view once more
    // for no change of focus.
    if (old == button)
    {
        return;
    }
    if (old)
    {
        old->transform().SetLocalScale(m_focusedScale);
    }
    m_focused = Ref<Button>(button);
    if (button)
    {
        if (ScrollView* view = EnclosingScrollView(button->gameObject()))
        {
            // Widened by the margin on all sides: a 100 x 40 button at (50, 60) asks for 124 x 64
            // at (38, 48).
            RectF rect = RectTransform::LayoutOf(button->gameObject()).CanvasRect();
            rect.x -= k_revealMargin;
            rect.y -= k_revealMargin;
            rect.w += 2.0f * k_revealMargin;
            rect.h += 2.0f * k_revealMargin;
            view->Reveal(rect);
        }
        // The scale has to be saved before the growth is applied, as it is what the button gets
        // back on losing the focus.
        m_focusedScale = button->transform().LocalScale();
        button->transform().SetLocalScale(m_focusedScale * k_grow);
    }
}

void FocusNavigator::Focus(Button* button)
{
    SetFocused(button);
    m_visible = button != nullptr;
}

// Pointer use hides and drops the focus. m_pressed is kept, so a key still held ends in a release
// without a click.
void FocusNavigator::OnPointerDown()
{
    m_visible = false;
    SetFocused(nullptr);
}

void FocusNavigator::MoveFocus(Move move, const std::vector<Candidate>& candidates)
{
    if (candidates.empty())
    {
        return;
    }
    // The list's size stands for "not among the candidates".
    std::size_t current = candidates.size();
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        if (candidates[i].button == m_focused.Get())
        {
            current = i;
        }
    }
    // With no usable or shown focus, the first move only shows one, on the current button if there
    // is one, else on the first candidate.
    if (current == candidates.size() || !m_visible)
    {
        Focus(candidates[current == candidates.size() ? 0 : current].button);
        return;
    }
    if (move == Move::Next || move == Move::Previous)
    {
        const std::size_t n = candidates.size();
        // Wraps at both ends. Adding n before subtracting keeps the unsigned index from going
        // below zero: with 4 candidates, Previous from 0 gives 3.
        Focus(candidates[move == Move::Next ? (current + 1) % n : (current + n - 1) % n].button);
        return;
    }
    // The nearest candidate whose centre lies that way, distance across the way counting double.
    // Inside a scroll view its own buttons come first (also those scrolled out), so the focus
    // walks the whole list before it leaves at the list's edge.
    const Vec2 from = Centre(candidates[current].rect);
    const ScrollView* list = EnclosingScrollView(candidates[current].button->gameObject());
    Button* chosen = nullptr;
    // The first pass looks only inside the current scroll view and is skipped without one. The
    // second takes in all candidates, and runs only if the first chose nothing.
    for (const bool sameList : {true, false})
    {
        if (chosen || (sameList && !list))
        {
            continue;
        }
        float best = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < candidates.size(); ++i)
        {
            if (i == current || (sameList && EnclosingScrollView(candidates[i].button->gameObject()) != list))
            {
                continue;
            }
            const Vec2 d = Centre(candidates[i].rect) - from;
            float along = 0.0f;
            float across = 0.0f;
            switch (move)
            {
            case Move::Up:
                // Canvas y grows downwards, so moving up means a negative y difference.
                along = -d.y;
                across = d.x;
                break;
            case Move::Down:
                along = d.y;
                across = d.x;
                break;
            case Move::Left:
                along = -d.x;
                across = d.y;
                break;
            default:
                along = d.x;
                across = d.y;
                break;
            }
            // Within a wide cone that way: a neighbour in the same row is not "up" by a few units.
            if (along <= 1.0f || along < k_coneSlope * std::fabs(across))
            {
                continue;
            }
            // A button 100 units along and 20 across scores 140 and loses to one straight ahead at
            // 130. On equal scores the earlier candidate stays.
            const float score = along + 2.0f * std::fabs(across);
            if (score < best)
            {
                best = score;
                chosen = candidates[i].button;
            }
        }
    }
    if (chosen)
    {
        Focus(chosen);
    }
}

// Press and release are separate so that the button can be held. A press needs a shown focus; a
// release goes to the button that was pressed, wherever the focus is now.
void FocusNavigator::Submit(bool down)
{
    if (down)
    {
        if (Button* button = m_focused.Get(); button && m_visible)
        {
            m_pressed = Ref<Button>(button);
            button->world().Invoke(*button, "OnPointerDown", [&] { button->Press(k_focusPointer); });
        }
        return;
    }
    if (Button* button = m_pressed.Get())
    {
        // Cleared before the handler runs, so the press is already over if that handler leads back
        // here.
        m_pressed = {};
        // Clicks only while it still holds the focus: a press that moved away cancels.
        const bool click = button == m_focused.Get();
        button->world().Invoke(*button, "OnPointerUp", [&] { button->Release(k_focusPointer, click); });
    }
}

void FocusNavigator::Update(const Input& input)
{
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    // The index order matters: 0 to 3 are up, down, left and right, and 4 submits. The edges are
    // found by comparing with the state of the previous Update.
    const std::array<bool, 5> pad{input.GetControllerButton(ControllerButton::DPadUp),
                                  input.GetControllerButton(ControllerButton::DPadDown),
                                  input.GetControllerButton(ControllerButton::DPadLeft),
                                  input.GetControllerButton(ControllerButton::DPadRight),
                                  input.GetControllerButton(ControllerButton::A)};
    const auto padDown = [&](std::size_t i)
    {
        return pad[i] && !m_padHeld[i];
    };
    const auto padUp = [&](std::size_t i)
    {
        return !pad[i] && m_padHeld[i];
    };

    Move move = Move::None;
    if (input.GetKeyDown(Key::Up) || padDown(0))
    {
        move = Move::Up;
    }
    else if (input.GetKeyDown(Key::Down) || padDown(1))
    {
        move = Move::Down;
    }
    else if (input.GetKeyDown(Key::Left) || padDown(2))
    {
        move = Move::Left;
    }
    else if (input.GetKeyDown(Key::Right) || padDown(3))
    {
        move = Move::Right;
    }
    else if (input.GetKeyDown(Key::Tab))
    {
        move = shift ? Move::Previous : Move::Next;
    }
    const bool submitDown = input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space) || padDown(4);
    const bool submitUp = input.GetKeyUp(Key::Return) || input.GetKeyUp(Key::Space) || padUp(4);
    // Stored before the early return below; otherwise a button held through idle frames would look
    // newly pressed each time.
    m_padHeld = pad;

    // Spares the tree walk and its hit tests while nothing happens. A submit release still goes on
    // with the focus hidden, since a button may be waiting for it.
    if (move == Move::None && !submitDown && !submitUp && !m_visible)
    {
        return;
    }
    const std::vector<Candidate> candidates = Candidates();
    bool focusable = false;
    for (const Candidate& c : candidates)
    {
        focusable = focusable || c.button == m_focused.Get();
    }
    if (m_visible && !focusable)
    {
        // The focused button went away (its panel closed): the first one left takes it.
        SetFocused(candidates.empty() ? nullptr : candidates.front().button);
    }
    // `focusable` still describes the focus before the replacement above, so a button that has
    // just taken over gets no step in this frame.
    Button* focused = m_visible && focusable ? m_focused.Get() : nullptr;
    // Step is called within the condition: if it returns false, the sideways key falls through to
    // an ordinary focus move.
    if ((move == Move::Left || move == Move::Right) && focused && focused->Step(move == Move::Left ? -1 : 1))
    {
        // A slider takes its sideways keys as steps.
    }
    else if (move != Move::None)
    {
        MoveFocus(move, candidates);
    }
    else if (submitDown && !m_visible && input.GetKeyDown(Key::Return) && !candidates.empty())
    {
        // Return with no focus shown first shows it; Space stays the start key.
        Focus(m_focused.Get() && focusable ? m_focused.Get() : candidates.front().button);
        // Leaves before Submit, so the Return that reveals the focus does not also press the
        // button.
        return;
    }
    // Runs after the move, so when both arrive in one frame the press lands on the newly focused
    // button.
    if (submitDown)
    {
        Submit(true);
    }
    if (submitUp)
    {
        Submit(false);
    }
}

void FocusNavigator::Draw(RenderContext& context, float scale)
{
    Button* button = m_focused.Get();
    if (!m_visible || !button || !button->IsActiveAndEnabled())
    {
        return;
    }
    const RectF r = RectTransform::LayoutOf(button->gameObject()).CanvasRect();
    const float gap = k_outlineGap * scale;
    const float w = k_outlineWidth * scale;
    // The outer edge of the frame: the button's rectangle in pixels, pushed out by gap and line
    // width on each side, hence twice their sum in size.
    const RectF outer{r.x * scale - gap - w, r.y * scale - gap - w, r.w * scale + 2.0f * (gap + w),
                      r.h * scale + 2.0f * (gap + w)};
    context.SetClip(nullptr);
    context.FillRect({outer.x, outer.y, outer.w, w}, k_outline);
    context.FillRect({outer.x, outer.y + outer.h - w, outer.w, w}, k_outline);
    // The side bars are shortened by a line width at each end, so the corners are not painted
    // twice.
    context.FillRect({outer.x, outer.y + w, w, outer.h - 2.0f * w}, k_outline);
    context.FillRect({outer.x + outer.w - w, outer.y + w, w, outer.h - 2.0f * w}, k_outline);
}

} // namespace engine::ui
