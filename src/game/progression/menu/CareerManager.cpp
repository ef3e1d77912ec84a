/*
 * Draws the league cards from the progress held in the shared prefs and turns a tap on a card into
 * a tournament start or an unlock dialog. The cards keep no progress of their own, so Redraw can
 * rebuild them whenever the prefs change. An unlock goes through the awards panel and back:
 * PreviewLeague stores the league in _lgPrev and opens the dialog, the panel asks PreviewText for
 * the message, and its yes button calls UnlockLeague.
 */
#include "game/progression/menu/CareerManager.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/MenuRequire.h"
#include "game/progression/menu/Objects_Menu.h"
#include "game/progression/menu/TopPanelManager.h"

#include <cmath>

namespace game
{

using menu_detail::Require;

CareerManager::CareerManager(Setup setup) : m_setup(std::move(setup))
{
    constexpr const char* k_name = "CareerManager";
    Require(m_setup.prefs, k_name, "prefs");
    Require(m_setup.flow, k_name, "flow");
    Require(m_setup.objects, k_name, "objects");
    Require(m_setup.awards, k_name, "awards");
    Require(m_setup.topPanel, k_name, "topPanel");
    Require(m_setup.text_winPercent, k_name, "text_winPercent");
    Require(m_setup.anim_LeagueMenu, k_name, "anim_LeagueMenu");
    Require(m_setup.career, k_name, "career");
    if (!m_setup.startTournament)
    {
        throw std::invalid_argument(
            "CareerManager: Setup::startTournament is missing; pass the menu's career start");
    }
    // Cards and leagues are paired by index, so equal counts let one league number, checked
    // against the cards, index both lists.
    if (m_setup.lg_UI_List.size() != m_setup.career->leagues.size())
    {
        throw std::invalid_argument("CareerManager: Setup::lg_UI_List has " +
                                    std::to_string(m_setup.lg_UI_List.size()) + " cards for " +
                                    std::to_string(m_setup.career->leagues.size()) + " leagues");
    }
    // text_cupName_2 is not required here, because DrawLeague does without it when it is null.
    for (const LeagueUiElements& card : m_setup.lg_UI_List)
    {
        Require(card.im_CirclePercent, k_name, "lg_UI_List[].im_CirclePercent");
        Require(card.im_Cup, k_name, "lg_UI_List[].im_Cup");
        Require(card.text_cupName_1, k_name, "lg_UI_List[].text_cupName_1");
        for (engine::ui::Image* mark : card.im_Wins)
        {
            Require(mark, k_name, "lg_UI_List[].im_Wins");
        }
    }
}

void CareerManager::Awake()
{
    Redraw();
}

// Rounds to the nearest whole percent: 7 wins of 60 are 11.67 and give "12%". Zero games give "0%"
// instead of a division by zero.
std::string CareerManager::WinPercentText(int wins, int games)
{
    const double percent = games > 0 ? static_cast<double>(wins) * 100.0 / games : 0.0;
    return std::to_string(static_cast<int>(std::lround(percent))) + "%";
}

void CareerManager::DrawLeague(std::size_t league)
{
    const AllPrefsScript& prefs = *m_setup.prefs;
    const LeagueUiElements& card = m_setup.lg_UI_List[league];
    // A league past the end of the prefs' list is drawn as locked rather than read out of range.
    const bool open = league < prefs.opndLeagues.size() && prefs.opndLeagues[league] == 1;
    card.im_Cup->SetSprite(open ? card.spr_CupGold : card.spr_CupGray);
    const engine::Color nameColour = open ? m_setup.career->col_Gold : m_setup.career->col_Gray;
    card.text_cupName_1->SetColor(nameColour);
    if (card.text_cupName_2)
    {
        card.text_cupName_2->SetColor(nameColour);
    }
}

void CareerManager::Redraw()
{
    const AllPrefsScript& prefs = *m_setup.prefs;
    int total = 0;
    for (std::size_t l = 0; l < m_setup.lg_UI_List.size(); ++l)
    {
        DrawLeague(l);
        int won = 0;
        for (std::size_t g = 0; g < CareerContent::k_gamesPerLeague; ++g)
        {
            // wonGames is indexed by game first and league second. A missing row or column counts
            // as a game not won.
            const bool win =
                g < prefs.wonGames.size() && l < prefs.wonGames[g].size() && prefs.wonGames[g][l] == 1;
            won += win ? 1 : 0;
            m_setup.lg_UI_List[l].im_Wins[g]->SetColor(win ? m_setup.career->col_Gold
                                                           : m_setup.career->col_Gray);
        }
        // The cast keeps the fraction: 7 wins of 10 fill 0.7 of the ring, where an integer
        // division would leave it empty until the tenth win.
        m_setup.lg_UI_List[l].im_CirclePercent->SetFillAmount(static_cast<float>(won) /
                                                              CareerContent::k_gamesPerLeague);
        total += won;
    }
    const int games = static_cast<int>(m_setup.lg_UI_List.size()) * CareerContent::k_gamesPerLeague;
    m_setup.text_winPercent->SetText(WinPercentText(total, games));
}

void CareerManager::LeagueButton(int _lg)
{
    // The sound comes before the range check, so it plays even for a number that has no card.
    m_setup.objects->Button_Sound();
    AllPrefsScript& prefs = *m_setup.prefs;
    if (_lg < 0 || _lg >= static_cast<int>(m_setup.lg_UI_List.size()))
    {
        return;
    }
    if (prefs.opndLeagues[static_cast<std::size_t>(_lg)] != 1)
    {
        PreviewLeague(_lg);
        return;
    }
    // The tournament is set up before the animation starts, because the animation ends in
    // LoadTournament, which only loads the level and ignores its league argument.
    m_setup.startTournament(_lg);
    m_setup.anim_LeagueMenu->SetTrigger("l" + std::to_string(_lg));
}

void CareerManager::PreviewLeague(int _lg)
{
    // Must be stored before the panel opens: in the career menu CallAwardPanel_2 calls PreviewText
    // at once, and that reads _lgPrev.
    _lgPrev = _lg;
    m_setup.awards->CallAwardPanel_2();
}

CareerManager::Preview CareerManager::PreviewText() const
{
    const int price = m_setup.career->leagues[static_cast<std::size_t>(_lgPrev)].lg_cost;
    // Money equal to the price is enough. For a price of 500, 500 coins offer the purchase, while
    // 499 give the refusal, which names the full price and not the missing coin, and the yes
    // button is hidden.
    if (m_setup.prefs->moneyCount < price)
    {
        return {"You have not enough money to unlock this league. You need " +
                    CommonUtilsPloxen::MoneyString(price),
                false};
    }
    return {"Do you want to unlock this league for " + CommonUtilsPloxen::MoneyString(price), true};
}

// Relies on the caller for the price check: the dialog shows its yes button only when PreviewText
// found enough money. A number without a card changes nothing.
void CareerManager::UnlockLeague(int _lg)
{
    if (_lg < 0 || _lg >= static_cast<int>(m_setup.lg_UI_List.size()))
    {
        return;
    }
    AllPrefsScript& prefs = *m_setup.prefs;
    const auto league = static_cast<std::size_t>(_lg);
    prefs.opndLeagues[league] = 1;
    prefs.doCh = true;
    prefs.moneyCount -= m_setup.career->leagues[league].lg_cost;
    prefs.setMoney = true;
    m_setup.topPanel->ShowMoney();
    // One card is enough here, since the rings and the overall percentage count won games, which
    // an unlock does not alter.
    DrawLeague(league);
}

void CareerManager::LoadTournament(int)
{
    m_setup.flow->LoadSimpleLevel();
}

} // namespace game
