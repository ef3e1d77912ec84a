/*
 * Holds the state of the heads roster and carries out previewing, buying and filtering on it.
 * Awake builds the button lists from the content and the stored flags, then previews the stored
 * head. A preview records group, item index and roster position, and the later steps act on these
 * three. An owned head becomes current at once; a locked one opens the dialog, from which
 * ConfirmBuy runs Unlock, SetSkillsAndSprite and SetShowcase. Item index and roster position are
 * different numbers: heads are looked up by the first, while flags, prices and buttons go by the
 * second.
 */
#include "game/progression/roster/ProfileManager.h"

#include "engine/log/Logger.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/ContentDatabase.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/MenuHost.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, "ProfileManager", message);
}

template <class List> bool InRange(const List& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// A position beyond the stored flags reads as 0, the same as locked, so a list shorter than the
// roster is not read past its end.
int Flag(const std::vector<int>& flags, int position)
{
    return InRange(flags, position) ? flags[static_cast<std::size_t>(position)] : 0;
}

} // namespace

ProfileManager::ProfileManager(Setup setup) : m_setup(setup)
{
    // The chain stops at the first link that is null, so the message names one link even when
    // several are missing.
    const char* missing = !m_setup.content       ? "content (the ContentDatabase)"
                          : !m_setup.prefs       ? "prefs (the scene's AllPrefsScript)"
                          : !m_setup.menu        ? "menu (the menu's IMenuHost)"
                          : !m_setup.currentHead ? "currentHead (the current-head panel)"
                                                 : nullptr;
    if (missing)
    {
        throw std::invalid_argument(std::string("ProfileManager::Setup needs ") + missing +
                                    "; the menu scene's builder must hand it over");
    }
}

// Builds one button for each roster position by searching the items for the one whose plInd is
// that position. Prices and owned flags are read by position, not by item index. A position that
// no item claims keeps hasItem false and its default values.
template <class Items>
void ProfileManager::Fill(const Items& items, const std::vector<int>& prices, const std::vector<int>& opened,
                          std::vector<ProfileSampleButton>& buttons, bool legend)
{
    const int count = static_cast<int>(items.size());
    buttons.assign(items.size(), ProfileSampleButton{});
    for (int i = 0; i < count; ++i)
    {
        ProfileSampleButton& button = buttons[static_cast<std::size_t>(i)];
        // Numbers count down along the roster: with 5 items, position 0 is "#5" and position 4 is
        // "#1".
        button.nameLabel = "#" + std::to_string(count - i);
        button.buttonInd = i;
        // Legend buttons drop their placeholder even without a head.
        button.lockedObj = !legend;
        for (int item = 0; item < count; ++item)
        {
            const auto& head = items[static_cast<std::size_t>(item)];
            if (head.plInd != i)
            {
                continue;
            }
            button.hasItem = true;
            button.lockedObj = false;
            button.isOpened = Flag(opened, i) == 1;
            button.showcase = button.showcase_2 = button.isOpened ? FrameColour::Blue : FrameColour::Gray;
            button.pricePlate = !button.isOpened;
            button.moneyCoast =
                CommonUtilsPloxen::MoneyString(InRange(prices, i) ? prices[static_cast<std::size_t>(i)] : 0);
            // The link back from position to item: if item 3 has plInd 0, button 0 stores 3 here,
            // which is the index Preview expects.
            button.plInd = item;
            button.cntrInd = head.cntrInd;
            button.skill_Speed = head.skill_Speed;
            button.skill_Kick = head.skill_Kick;
            button.skill_Jump = head.skill_Jump;
            // The first item found for a position wins; a later one with the same plInd is not
            // shown.
            break;
        }
    }
}

// The order matters: the buttons must exist before the preview, since SetShowcase indexes them,
// and text_opndPlayers must have its size before the counts are written, since that loop runs over
// its length.
void ProfileManager::Awake()
{
    const ContentDatabase& content = *m_setup.content;
    AllPrefsScript& prefs = *m_setup.prefs;
    Fill(content.itemList, content.roster.moneyCoast, prefs.openedPlayers, profBut0, false);
    Fill(content.itemList_2, content.roster.moneyCoast_2, prefs.openedPlayers_2, profBut0_2, true);
    cntrScrollList.clear();
    for (std::size_t k = 0; k < content.countries.size(); ++k)
    {
        cntrScrollList.push_back({static_cast<int>(k), content.countries[k].country});
    }
    text_opndPlayers.assign(cntrScrollList.size(), std::string{});
    Changed();

    // Start-up selection: the stored head; any other group previews nothing.
    const int group = prefs.plLg;
    if (group == k_main || group == k_legend)
    {
        if (group == k_legend)
        {
            Preview_2(prefs.playerIndex);
        }
        else
        {
            Preview(prefs.playerIndex);
        }
        // Preview only warns about a bad stored index and returns, so the index is checked again
        // before it is used to read the country.
        const bool known = group == k_legend ? InRange(content.itemList_2, prefs.playerIndex)
                                             : InRange(content.itemList, prefs.playerIndex);
        if (known)
        {
            const Names::CountryName country =
                group == k_legend ? content.itemList_2[static_cast<std::size_t>(prefs.playerIndex)].country
                                  : content.itemList[static_cast<std::size_t>(prefs.playerIndex)].country;
            for (const CountriesScrollItem& entry : cntrScrollList)
            {
                if (entry.cntr == country)
                {
                    ViewPlayersFromCountry(entry.cntr_int);
                    break;
                }
            }
        }
    }
    SetOpenedPlayersCountryText(false);
}

template <class Items> void ProfileManager::PreviewIn(int group, int ind, const Items& items)
{
    // Checked before any field is written, so a bad index leaves the earlier preview as it was.
    if (!InRange(items, ind))
    {
        Warn((group == k_legend ? "Preview_2(" : "Preview(") + std::to_string(ind) +
             "): no such head; pass 0 to " + std::to_string(static_cast<int>(items.size()) - 1));
        return;
    }
    previewPlayerLg = group;
    index = ind;
    // Turns the item index into the roster position, which the flags, prices and buttons are
    // indexed by.
    butInd = items[static_cast<std::size_t>(ind)].plInd;
    if (Flag(OpenFlags(group), butInd) == 1)
    {
        SetShowcase();
        SetSkillsAndSprite();
    }
    else
    {
        const int price = Prices(group)[static_cast<std::size_t>(butInd)];
        // Money equal to the price is enough: 500 against a price of 500 gets the question, 499
        // the refusal without a yes button.
        if (m_setup.prefs->moneyCount < price)
        {
            dialog.text = BuyDialog::k_notEnough;
            dialog.yesShown = false;
            if (group == k_legend)
            {
                dialog.noCaption = BuyDialog::k_back;
            }
        }
        else
        {
            dialog.text = BuyDialog::k_askPrefix + CommonUtilsPloxen::MoneyString(price) + "?";
            dialog.yesShown = true;
        }
        dialog.open = true;
        if (group == k_legend)
        {
            m_setup.menu->PlayButtonSound();
        }
    }
    if (m_setup.menu->MenuState() != Menues::mainMenu)
    {
        m_setup.menu->PlayButtonSound();
    }
    Changed();
}

void ProfileManager::Preview(int ind)
{
    PreviewIn(k_main, ind, m_setup.content->itemList);
}

void ProfileManager::Preview_2(int ind)
{
    PreviewIn(k_legend, ind, m_setup.content->itemList_2);
}

// The group stays 0 until a preview succeeds. Without this test the default index and butInd, both
// 0, would be taken for a chosen head.
bool ProfileManager::PreviewValid(const char* operation) const
{
    if (previewPlayerLg != k_main && previewPlayerLg != k_legend)
    {
        Warn(std::string(operation) + ": no head is previewed; call Preview or Preview_2 first");
        return false;
    }
    return true;
}

void ProfileManager::Unlock()
{
    if (!PreviewValid("Unlock"))
    {
        return;
    }
    AllPrefsScript& prefs = *m_setup.prefs;
    // A reference to the stored flags, so setting an entry below records the ownership in the
    // progress store itself.
    std::vector<int>& flags = OpenFlags(previewPlayerLg);
    // Always the position's price: a purchase from outside the players menu is not free.
    const int price = Prices(previewPlayerLg)[static_cast<std::size_t>(butInd)];
    // Flag gives 0 both for a locked head and for a position outside the list; InRange separates
    // the two before the write. A head already owned is not charged again. With 500 money and a
    // price of 300, 200 is left.
    if (prefs.moneyCount >= price && Flag(flags, butInd) == 0 && InRange(flags, butInd))
    {
        prefs.moneyCount -= price;
        prefs.setMoney = true;
        ProfileSampleButton& button = Buttons(previewPlayerLg)[static_cast<std::size_t>(butInd)];
        button.isOpened = true;
        button.pricePlate = false;
        flags[static_cast<std::size_t>(butInd)] = 1;
    }
    prefs.doCh = true;
    // The purchase may have raised a country's owned count, so the counts are written again.
    SetOpenedPlayersCountryText(false);
    Changed();
}

void ProfileManager::SetSkillsAndSprite()
{
    if (!PreviewValid("SetSkillsAndSprite"))
    {
        return;
    }
    AllPrefsScript& prefs = *m_setup.prefs;
    if (Flag(OpenFlags(previewPlayerLg), butInd) == 1)
    {
        // The view is told before the new values are stored, so an implementation must redraw
        // later instead of reading the store inside MarkChanged.
        m_setup.currentHead->MarkChanged();
        // buttonIndex gets the roster position and playerIndex the item index; Awake passes
        // playerIndex back to Preview, so the two must not be swapped.
        prefs.buttonIndex = butInd;
        prefs.playerIndex = index;
        // Generic, so the same copy serves the items of both lists.
        auto take = [&](const auto& item)
        {
            prefs.skill_Speed = item.skill_Speed;
            prefs.skill_Kick = item.skill_Kick;
            prefs.skill_Jump = item.skill_Jump;
        };
        if (previewPlayerLg == k_legend)
        {
            take(m_setup.content->itemList_2[static_cast<std::size_t>(index)]);
        }
        else
        {
            take(m_setup.content->itemList[static_cast<std::size_t>(index)]);
        }
    }
    prefs.doCh = true;
}

void ProfileManager::SetShowcase()
{
    if (!PreviewValid("SetShowcase"))
    {
        return;
    }
    std::vector<ProfileSampleButton>& previewed = Buttons(previewPlayerLg);
    // An orange frame means this head was already painted as current, so the repainting is
    // skipped; the group is still stored below.
    if (previewed[static_cast<std::size_t>(butInd)].showcase != FrameColour::Orange)
    {
        for (ProfileSampleButton& button : previewed)
        {
            if (button.buttonInd == butInd)
            {
                button.showcase = button.showcase_2 = FrameColour::Orange;
            }
            else if (button.isOpened)
            {
                // Owned frames return to blue, which clears the previous orange one. Locked frames
                // match neither branch and keep their colour.
                button.showcase = button.showcase_2 = FrameColour::Blue;
            }
        }
        // The current head may have been in the other age group, so its orange has to be cleared
        // there too.
        for (ProfileSampleButton& button : Buttons(previewPlayerLg == k_main ? k_legend : k_main))
        {
            if (button.isOpened)
            {
                button.showcase = button.showcase_2 = FrameColour::Blue;
            }
        }
    }
    m_setup.prefs->plLg = previewPlayerLg;
    m_setup.prefs->doCh = true;
    Changed();
}

void ProfileManager::SetPlayerShowcaseInProfile()
{
    const int position = m_setup.prefs->playerIndex;
    if (!InRange(profBut0, position))
    {
        Warn("SetPlayerShowcaseInProfile: playerIndex " + std::to_string(position) +
             " is not a Main position");
        return;
    }
    profBut0[static_cast<std::size_t>(position)].showcase = FrameColour::Orange;
    Changed();
}

// Works in two steps: strip number to country, then country to its index in the content, which is
// what the buttons' cntrInd is compared with. An unknown number leaves cntr_0 as it was.
void ProfileManager::SetCountry(int cntr_int)
{
    for (const CountriesScrollItem& entry : cntrScrollList)
    {
        if (entry.cntr_int == cntr_int)
        {
            cntr_0 = entry.cntr;
            break;
        }
    }
    const auto& countries = m_setup.content->countries;
    for (std::size_t i = 0; i < countries.size(); ++i)
    {
        if (countries[i].country == cntr_0)
        {
            cntrInd_0 = static_cast<int>(i);
        }
    }
}

void ProfileManager::ViewPlayersFromCountry(int cntr_int)
{
    m_setup.menu->PlayButtonSound();
    // Remembers the chosen strip entry separately, because SetOpenedPlayersCountryText overwrites
    // cntr_0 and cntrInd_0 but leaves this field and the shown flags alone.
    cntr_int0 = cntr_int;
    SetCountry(cntr_int);
    showAll = false;
    for (auto* buttons : {&profBut0, &profBut0_2})
    {
        for (ProfileSampleButton& button : *buttons)
        {
            button.shown = button.cntrInd == cntrInd_0;
        }
    }
    Changed();
}

void ProfileManager::ViewAllPlayers()
{
    m_setup.menu->PlayButtonSound();
    showAll = true;
    for (auto* buttons : {&profBut0, &profBut0_2})
    {
        for (ProfileSampleButton& button : *buttons)
        {
            button.shown = true;
        }
    }
    Changed();
}

void ProfileManager::SetOpenedPlayersCountryText(bool oneCountry)
{
    if (oneCountry)
    {
        return;
    }
    for (std::size_t k = 0; k < text_opndPlayers.size(); ++k)
    {
        // Uses the shared lookup fields for each entry in turn, so after the loop they hold the
        // last strip entry's country, not the filtered one.
        SetCountry(static_cast<int>(k));
        int total = 0;
        int opened = 0;
        for (const auto* buttons : {&profBut0, &profBut0_2})
        {
            for (const ProfileSampleButton& button : *buttons)
            {
                if (button.cntrInd == cntrInd_0)
                {
                    ++total;
                    opened += button.isOpened ? 1 : 0;
                }
            }
        }
        // Both age groups count together: 2 owned of 4 Main heads and 1 of 3 Legend heads give
        // "3/7".
        text_opndPlayers[k] = std::to_string(opened) + "/" + std::to_string(total);
    }
    Changed();
}

void ProfileManager::ConfirmBuy()
{
    // CloseDialog clears only the open flag, so yesShown can still be true from an earlier
    // question; both have to be tested.
    if (!dialog.open || !dialog.yesShown)
    {
        Warn("ConfirmBuy: the buy dialog offers no purchase now");
        return;
    }
    Unlock();
    // Only a head that is now owned becomes current and orange.
    if (Flag(OpenFlags(previewPlayerLg), butInd) == 1)
    {
        SetSkillsAndSprite();
        SetShowcase();
    }
    // The dialog closes whether or not the purchase went through.
    CloseDialog();
}

void ProfileManager::CloseDialog()
{
    dialog.open = false;
    Changed();
}

// Any group other than k_legend gets the Main list, as in OpenFlags and Prices, so the public
// methods that use the previewed group check PreviewValid first.
std::vector<ProfileSampleButton>& ProfileManager::Buttons(int group)
{
    return group == k_legend ? profBut0_2 : profBut0;
}

std::vector<int>& ProfileManager::OpenFlags(int group)
{
    return group == k_legend ? m_setup.prefs->openedPlayers_2 : m_setup.prefs->openedPlayers;
}

const std::vector<int>& ProfileManager::Prices(int group) const
{
    return group == k_legend ? m_setup.content->roster.moneyCoast_2 : m_setup.content->roster.moneyCoast;
}

} // namespace game
