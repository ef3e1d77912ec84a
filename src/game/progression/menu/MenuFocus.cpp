/*
 * Moves the keyboard focus after the menu flow changes screen. Update compares the flow's current
 * screen with the last one seen and notes a pending move, then carries it out in a later or the
 * same frame, once the slide animations have left the right objects active. A newer screen change
 * replaces a move still waiting.
 */
#include "game/progression/menu/MenuFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "game/progression/menu/MenuRequire.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/screens/HeadsScreen.h"

namespace game
{

using menu_detail::Require;

MenuFocus::MenuFocus(Setup setup) : m_setup(setup)
{
    constexpr const char* k_name = "MenuFocus";
    Require(m_setup.flow, k_name, "flow");
    Require(m_setup.mainMenu, k_name, "mainMenu");
    for (engine::ui::Button* opener : m_setup.openers)
    {
        Require(opener, k_name, "openers");
    }
    // Starts at 1 because the main menu's own entry is unused and may be null.
    for (std::size_t i = 1; i < m_setup.screens.size(); ++i)
    {
        Require(m_setup.screens[i], k_name, "screens");
    }
    Require(m_setup.playersScreen, k_name, "playersScreen");
    Require(m_setup.roster, k_name, "roster");
    Require(m_setup.heads, k_name, "heads");
}

// Buttons and cells pair up by index, and the shorter list sets the limit. The orange frame marks
// the current head; its cell counts only if active and enabled. The main list is searched before
// the legend one, and null means neither has a match.
engine::ui::Button* MenuFocus::CurrentHeadCell() const
{
    const auto find = [](const std::vector<ProfileSampleButton>& buttons,
                         const std::vector<HeadButtonWidgets>& cells) -> engine::ui::Button*
    {
        for (std::size_t i = 0; i < buttons.size() && i < cells.size(); ++i)
        {
            engine::ui::Button* cell = cells[i].button;
            if (buttons[i].showcase == FrameColour::Orange && cell && cell->IsActiveAndEnabled())
            {
                return cell;
            }
        }
        return nullptr;
    };
    engine::ui::Button* cell = find(m_setup.roster->profBut0, m_setup.heads->main);
    return cell ? cell : find(m_setup.roster->profBut0_2, m_setup.heads->legend);
}

void MenuFocus::Update()
{
    const Menues now = m_setup.flow->_menues;
    if (now != m_last)
    {
        // m_last still names the screen being left, so it selects the opener and the closing
        // object. A value beyond the four entries falls back to the first opener with no screen to
        // wait for.
        const auto index = static_cast<std::size_t>(m_last);
        const bool known = index < m_setup.openers.size();
        m_opener = known ? m_setup.openers[index] : m_setup.openers[0];
        m_closing = known ? m_setup.screens[index] : nullptr;
        m_pending = now == Menues::mainMenu      ? Pending::Opener
                    : now == Menues::menuPlayers ? Pending::CurrentHead
                                                 : Pending::None;
        m_last = now;
    }
    auto* canvases = world().Service<engine::ui::CanvasSystem>();
    if (m_pending == Pending::None || !canvases)
    {
        return;
    }
    engine::ui::FocusNavigator& focus = canvases->Focus();
    if (!focus.Visible())
    {
        // Dropped rather than kept, so the focus does not jump later when it becomes visible
        // again.
        m_pending = Pending::None;
        return;
    }
    const bool mainShown = m_setup.mainMenu->ActiveInHierarchy();
    // The main menu becomes active as the slide out begins, but the closing screen goes inactive
    // only at its end, so both are tested.
    if (m_pending == Pending::Opener && mainShown && !(m_closing && m_closing->ActiveInHierarchy()))
    {
        // Once the closed screen slid away: while it still covers the button the focus cannot stay.
        engine::ui::Button* target = m_opener->IsActiveAndEnabled() ? m_opener : m_setup.openers[0];
        focus.Focus(target);
        m_pending = Pending::None;
    }
    else if (m_pending == Pending::CurrentHead && !mainShown && m_setup.playersScreen->ActiveInHierarchy())
    {
        // Once the screen slid in over the main menu; the focus scrolls the cell into view.
        if (engine::ui::Button* cell = CurrentHeadCell())
        {
            focus.Focus(cell);
        }
        // Cleared even when no cell was found: the focus then stays put and the search is not
        // repeated each frame.
        m_pending = Pending::None;
    }
}

} // namespace game
