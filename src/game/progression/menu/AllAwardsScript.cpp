/*
 * Runs a modal panel of three stacked pages and records the open ones in pansActive, separately
 * from the active state of their objects. Opening a page shows the panel and sets the page's flag.
 * Closing clears the flag, and the last page leaves through the animator, whose end event calls
 * CloseAllAwardsPanel_0 to hide the objects. The dialog page is filled from the career menu or by
 * a caller of ShowDialog, and its yes button chooses its action by the flow's current menu state.
 * SetLinks and SetRoster must both have run before Awake.
 */
#include "game/progression/menu/AllAwardsScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/progression/GameManager.h"
#include "game/progression/menu/CareerManager.h"
#include "game/progression/menu/EverydayReward.h"
#include "game/progression/menu/MenuRequire.h"
#include "game/progression/roster/ProfileManager.h"

#include <algorithm>

namespace game
{

using menu_detail::Require;

AllAwardsScript::AllAwardsScript(Setup setup) : m_setup(setup)
{
    constexpr const char* k_name = "AllAwardsScript";
    Require(m_setup.anim_AllAwPan, k_name, "anim_AllAwPan");
    Require(m_setup.allAwPan, k_name, "allAwPan");
    for (engine::GameObject* page : m_setup.awPans)
    {
        Require(page, k_name, "awPans");
    }
    Require(m_setup.aw0CountText, k_name, "aw0CountText");
    Require(m_setup.yesButObj, k_name, "yesButObj");
    Require(m_setup.prevText, k_name, "prevText");
    Require(m_setup.flow, k_name, "flow");
}

void AllAwardsScript::SetLinks(CareerManager* career, EverydayReward* reward)
{
    m_setup.career = &Require(career, "AllAwardsScript", "career");
    m_setup.reward = &Require(reward, "AllAwardsScript", "reward");
}

void AllAwardsScript::SetRoster(ProfileManager* roster)
{
    m_setup.roster = &Require(roster, "AllAwardsScript", "roster");
}

void AllAwardsScript::Awake()
{
    if (!m_setup.career || !m_setup.reward)
    {
        throw std::logic_error("AllAwardsScript: call SetLinks with the career menu and the daily reward "
                               "before the menu scene wakes");
    }
    if (!m_setup.roster)
    {
        throw std::logic_error("AllAwardsScript: call SetRoster with the heads roster before the menu scene "
                               "wakes");
    }
    pansActive.fill(0);
    // The frame is optional: the constructor does not require it, and null only skips this step.
    if (m_setup.obj_Ramka)
    {
        m_setup.obj_Ramka->SetActive(true);
    }
    for (engine::GameObject* page : m_setup.awPans)
    {
        page->SetActive(false);
    }
    // CloseAllAwardsPanel only sets the trigger for the last page, so without this hook the panel
    // would stay active once its closing animation had ended.
    m_setup.anim_AllAwPan->RegisterEventHook(k_closedHook, *this, [this] { CloseAllAwardsPanel_0(); });
}

// `page` must be 0 to 2, as it is used as an index unchecked. Opening an open page again is
// harmless because the flag is set, not counted: CallAwardPanel_2 opens page 1 and ShowDialog then
// opens it once more.
void AllAwardsScript::Open(int page)
{
    m_setup.allAwPan->SetActive(true);
    m_setup.awPans[static_cast<std::size_t>(page)]->SetActive(true);
    pansActive[static_cast<std::size_t>(page)] = 1;
}

void AllAwardsScript::CallAwardPanel_1()
{
    Open(0);
    m_setup.aw0CountText->SetEnabled(true);
    m_setup.aw0CountText->SetText(CommonUtilsPloxen::MoneyString(m_setup.reward->Reward()));
}

void AllAwardsScript::CallAwardPanel_2()
{
    Open(1);
    // In any other menu state the page opens with the text and buttons it already had.
    if (m_setup.flow->_menues == Menues::menuCareer)
    {
        const CareerManager::Preview preview = m_setup.career->PreviewText();
        ShowDialog(preview.text, preview.canBuy);
    }
}

void AllAwardsScript::ShowDialog(const std::string& text, bool canBuy)
{
    Open(1);
    m_setup.prevText->SetText(text);
    m_setup.yesButObj->SetActive(canBuy);
    CentreNoButton(!canBuy);
}

void AllAwardsScript::CentreNoButton(bool alone)
{
    // The no button's label sits on the button: alone, the button moves to the middle.
    engine::Transform* button = m_setup.noButTxt ? m_setup.noButTxt->transform().Parent() : nullptr;
    auto* rect = button ? button->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect)
    {
        return;
    }
    // The x is read once, before the first move. Read later, it could be the 0 of a centred button
    // and the way back would be lost. With an x of 180, a lone button goes to 0 and the next
    // dialog with both buttons puts it back at 180.
    if (!m_noButtonX)
    {
        m_noButtonX = rect->AnchoredPosition().x;
    }
    rect->SetAnchoredPosition({alone ? 0.0f : *m_noButtonX, rect->AnchoredPosition().y});
}

void AllAwardsScript::CallAwardPanel_3()
{
    Open(2);
}

bool AllAwardsScript::PageOpen(int page) const
{
    return page >= 0 && page < k_pageCount && pansActive[static_cast<std::size_t>(page)] == 1;
}

bool AllAwardsScript::AnyOpen() const
{
    return TopPage() >= 0;
}

int AllAwardsScript::TopPage() const
{
    for (int page = k_pageCount - 1; page >= 0; --page)
    {
        if (PageOpen(page))
        {
            return page;
        }
    }
    return -1;
}

void AllAwardsScript::CloseAllAwardsPanel(int awPan)
{
    if (awPan < 0 || awPan >= k_pageCount)
    {
        return;
    }
    // Counted before the flag is cleared, so an open `awPan` is included and two or more means
    // another page remains. From {1, 1, 0}, closing page 1 hides it at once and leaves {1, 0, 0};
    // closing page 0 then takes the animated path.
    const auto open = std::count(pansActive.begin(), pansActive.end(), 1);
    if (open >= 2)
    {
        m_setup.awPans[static_cast<std::size_t>(awPan)]->SetActive(false);
        pansActive[static_cast<std::size_t>(awPan)] = 0;
        return;
    }
    m_setup.anim_AllAwPan->SetTrigger(k_closeTrigger);
    // The page's object stays active so that it can be seen during the animation, while PageOpen
    // already reports it closed.
    pansActive[static_cast<std::size_t>(awPan)] = 0;
}

void AllAwardsScript::CloseAllAwardsPanel_0()
{
    for (engine::GameObject* page : m_setup.awPans)
    {
        page->SetActive(false);
    }
    m_setup.allAwPan->SetActive(false);
}

void AllAwardsScript::YesButton_Preview()
{
    if (m_setup.flow->_menues == Menues::menuCareer)
    {
        // _lgPrev is the league that PreviewLeague stored before it opened the dialog, so the
        // league unlocked is the one whose price was shown.
        m_setup.career->UnlockLeague(m_setup.career->_lgPrev);
        CloseAllAwardsPanel(1);
    }
    else if (m_setup.flow->_menues == Menues::menuPlayers)
    {
        // Buys, makes the head current and recolours the frames, then closes the roster's dialog.
        m_setup.roster->ConfirmBuy();
        CloseAllAwardsPanel(1);
    }
}

} // namespace game
