/*
 * Exercises the roster of heads over the real content: which heads start open, how previewing
 * leads to a buy dialog or straight to a new current head, and what a purchase charges and stores.
 * Open() builds the menu scene, after which the tests set money on prefs, call the roster as the
 * buttons would, and read the dialog, the button colours and prefs. A preview comes before
 * ConfirmBuy or Unlock, because those act on the previewed head. Reopen() stores the progress and
 * rebuilds the scene, which shows what outlives it.
 */
#include "MenuShopFixture.h"
#include "game/progression/PrefKeys.h"

#include <string>

using game::FrameColour;
using game::ProfileManager;
using menu_test::MenuShopTest;

namespace
{

class RosterTest : public MenuShopTest
{
protected:
    /// Item index of the head at Main (`legend` false) or Legend roster position `position`.
    int ItemAt(int position, bool legend = false) const
    {
        // On a roster button plInd is the item index, while on an itemList entry plInd is the
        // roster position. The two run in opposite directions, so a position must go through here
        // before it is passed to Preview.
        return legend ? roster->profBut0_2[static_cast<std::size_t>(position)].plInd
                      : roster->profBut0[static_cast<std::size_t>(position)].plInd;
    }
    int PriceAt(int position, bool legend = false) const
    {
        // Prices are listed by roster position, not by item index.
        return legend ? content().roster.moneyCoast_2[static_cast<std::size_t>(position)]
                      : content().roster.moneyCoast[static_cast<std::size_t>(position)];
    }
    /// In the players menu, as a tap on a roster button finds it.
    void EnterPlayersMenu() { menu.state = game::Menues::menuPlayers; }
};

TEST_F(RosterTest, FirstLaunchOpensMainPositionsZeroAndOneWithItem35CurrentAndOrange)
{
    Open();
    ASSERT_EQ(roster->profBut0.size(), 50u);
    ASSERT_EQ(roster->profBut0_2.size(), 50u);
    EXPECT_EQ(prefs->plLg, ProfileManager::k_main);
    EXPECT_EQ(prefs->playerIndex, 35);
    EXPECT_FALSE(roster->dialog.open) << "the first-launch head must not open the buy dialog";
    // Only Main positions 0 and 1 start open. Labels count down from the position: position 0
    // reads "#50" and position 49 reads "#1".
    for (int i = 0; i < 50; ++i)
    {
        const auto& main = roster->profBut0[static_cast<std::size_t>(i)];
        EXPECT_EQ(main.isOpened, i < 2) << "Main position " << i;
        EXPECT_EQ(main.pricePlate, i >= 2) << "Main position " << i;
        EXPECT_FALSE(roster->profBut0_2[static_cast<std::size_t>(i)].isOpened) << "Legend position " << i;
        EXPECT_EQ(main.nameLabel, "#" + std::to_string(50 - i));
    }
    // Item 35 sits at one of the two open positions, so 1 - current is the other one. Orange marks
    // the current head, blue an opened one and gray a locked one.
    const int current = content().itemList[35].plInd;
    EXPECT_EQ(roster->profBut0[static_cast<std::size_t>(current)].showcase, FrameColour::Orange);
    EXPECT_EQ(roster->profBut0[static_cast<std::size_t>(1 - current)].showcase, FrameColour::Blue);
    EXPECT_EQ(roster->profBut0[2].showcase, FrameColour::Gray);
    EXPECT_EQ(roster->profBut0[2].moneyCoast, "1,500C");
    // Filtered by the current head's country at start.
    EXPECT_FALSE(roster->showAll);
    for (const auto* group : {&roster->profBut0, &roster->profBut0_2})
    {
        for (const auto& button : *group)
        {
            EXPECT_EQ(button.shown, button.cntrInd == content().itemList[35].cntrInd);
        }
    }
    EXPECT_EQ(menu.headChanges, 1);
    EXPECT_EQ(menu.sounds, 1) << "only the country filter's sound plays in the main menu";
}

TEST_F(RosterTest, CountryFilterShowsBothAgeGroupsAndCountsOpenedOfTotal)
{
    Open();
    // Ireland: one Main head at the open position 1 and one locked Legend head.
    const int ireland = static_cast<int>(game::Names::CountryName::Ireland);
    EXPECT_EQ(roster->text_opndPlayers[static_cast<std::size_t>(ireland)], "1/2");
    EXPECT_EQ(roster->text_opndPlayers.size(), 43u);
    roster->ViewPlayersFromCountry(ireland);
    int mainShown = 0;
    int legendShown = 0;
    for (const auto& b : roster->profBut0)
    {
        mainShown += b.shown ? 1 : 0;
    }
    for (const auto& b : roster->profBut0_2)
    {
        legendShown += b.shown ? 1 : 0;
    }
    EXPECT_EQ(mainShown, 1);
    EXPECT_EQ(legendShown, 1);
    roster->ViewAllPlayers();
    for (const auto& b : roster->profBut0_2)
    {
        EXPECT_TRUE(b.shown);
    }
    int total = 0;
    for (const std::string& text : roster->text_opndPlayers)
    {
        // Takes the number after the slash, so "1/2" adds 2. Fifty Main and fifty Legend heads
        // must add up to 100 over the 43 texts.
        total += std::stoi(text.substr(text.find('/') + 1));
    }
    EXPECT_EQ(total, 100) << "every head counts once, in its own country";
}

TEST_F(RosterTest, BuyDialogTextsForALockedHead)
{
    Open();
    EnterPlayersMenu();
    const int position = 2;
    // One coin short is the closest refusal: the dialog still opens, but without its yes button.
    prefs->moneyCount = PriceAt(position) - 1;
    roster->Preview(ItemAt(position));
    EXPECT_TRUE(roster->dialog.open);
    EXPECT_EQ(roster->dialog.text, "You have not enough money on this player");
    EXPECT_FALSE(roster->dialog.yesShown);
    roster->CloseDialog();

    const int legendPosition = 0;
    // Guards the next step: if the content's price rose to 40000 or more, the dialog text could
    // differ for a reason this test is not about.
    ASSERT_LT(PriceAt(legendPosition, true), 40000);
    prefs->moneyCount = 40000;
    roster->Preview_2(ItemAt(legendPosition, true));
    EXPECT_EQ(roster->dialog.text, "Do you want to buy this head for 30,000C?");
    EXPECT_TRUE(roster->dialog.yesShown);
    // The same locked head is previewed again with no money, which replaces the dialog's earlier
    // offer with a refusal.
    prefs->moneyCount = 0;
    roster->Preview_2(ItemAt(legendPosition, true));
    EXPECT_EQ(roster->dialog.noCaption, "Back") << "the Legend refusal offers only a way back";
    EXPECT_EQ(prefs->plLg, ProfileManager::k_main) << "previewing a locked head changes nothing stored";
    EXPECT_EQ(prefs->playerIndex, 35);
}

TEST_F(RosterTest, BuyingWithExactlyThePriceLeavesZeroMakesCurrentAndCannotChargeTwice)
{
    Open();
    EnterPlayersMenu();
    const int position = 5;
    const int price = PriceAt(position);
    prefs->moneyCount = price;
    // The roster position of the head that is current before the purchase; its frame must fall
    // back from orange to blue afterwards.
    const int previous = content().itemList[35].plInd;
    roster->Preview(ItemAt(position));
    ASSERT_TRUE(roster->dialog.yesShown);
    // One confirmation does the whole purchase: it takes the money, marks the position open,
    // closes the dialog and makes the head current along with its skills.
    roster->ConfirmBuy();
    EXPECT_EQ(prefs->moneyCount, 0);
    EXPECT_TRUE(prefs->setMoney);
    EXPECT_EQ(prefs->openedPlayers[position], 1);
    EXPECT_FALSE(roster->dialog.open);
    EXPECT_EQ(prefs->playerIndex, ItemAt(position));
    EXPECT_EQ(prefs->buttonIndex, position);
    EXPECT_EQ(prefs->plLg, ProfileManager::k_main);
    EXPECT_FLOAT_EQ(prefs->skill_Speed,
                    content().itemList[static_cast<std::size_t>(ItemAt(position))].skill_Speed);
    EXPECT_EQ(roster->profBut0[position].showcase, FrameColour::Orange);
    EXPECT_EQ(roster->profBut0[static_cast<std::size_t>(previous)].showcase, FrameColour::Blue);
    EXPECT_FALSE(roster->profBut0[position].pricePlate);

    // Ten times the price is on hand, so a lack of money cannot be what prevents the second
    // charge.
    prefs->moneyCount = 10 * price;
    roster->Unlock();
    EXPECT_EQ(prefs->moneyCount, 10 * price) << "a second Unlock must not charge again";

    // Stored for the next scene.
    Reopen();
    // prefs and roster now point to the objects of the rebuilt scene, so these values have come
    // back from the preference store.
    EXPECT_EQ(prefs->openedPlayers[position], 1);
    EXPECT_EQ(prefs->playerIndex, ItemAt(position));
    EXPECT_EQ(roster->profBut0[position].showcase, FrameColour::Orange);
}

TEST_F(RosterTest, UnlockWithoutEnoughMoneyBuysNothing)
{
    Open();
    EnterPlayersMenu();
    prefs->moneyCount = PriceAt(7) - 1;
    roster->Preview(ItemAt(7));
    // Called directly, past the yes button the dialog does not offer at this price, so Unlock has
    // to check the money itself.
    roster->Unlock();
    EXPECT_EQ(prefs->moneyCount, PriceAt(7) - 1);
    EXPECT_EQ(prefs->openedPlayers[7], 0);
}

TEST_F(RosterTest, UnlockOutsideThePlayersMenuStillCharges)
{
    Open();
    // The menu state is left at the main menu on purpose here; the purchase must not depend on
    // being in the players menu.
    prefs->moneyCount = PriceAt(3);
    roster->Preview(ItemAt(3));
    roster->Unlock();
    EXPECT_EQ(prefs->moneyCount, 0);
    EXPECT_EQ(prefs->openedPlayers[3], 1);
}

TEST_F(RosterTest, TappingTheCurrentHeadChangesNoColoursButStoresItAgain)
{
    Open();
    EnterPlayersMenu();
    // A copy of the buttons, taken before the tap, to compare colours with afterwards.
    const auto before = roster->profBut0;
    // Cleared so that the tap itself must raise the request to store.
    prefs->doCh = false;
    roster->Preview(35);
    EXPECT_TRUE(prefs->doCh);
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(roster->profBut0[i].showcase, before[i].showcase) << i;
    }
    EXPECT_FALSE(roster->dialog.open);
}

TEST_F(RosterTest, TappingAnOpenedHeadMakesItCurrentAtOnce)
{
    Open();
    EnterPlayersMenu();
    // The other open position, found as above with 1 - plInd. Since that head is already open, the
    // preview makes it current without a confirmation.
    const int other = ItemAt(1 - content().itemList[35].plInd);
    roster->Preview(other);
    EXPECT_EQ(prefs->playerIndex, other);
    EXPECT_EQ(
        roster->profBut0[static_cast<std::size_t>(content().itemList[static_cast<std::size_t>(other)].plInd)]
            .showcase,
        FrameColour::Orange);
    EXPECT_EQ(roster->profBut0[static_cast<std::size_t>(content().itemList[35].plInd)].showcase,
              FrameColour::Blue);
}

TEST_F(RosterTest, StoredAgeGroupOtherThanMainOrLegendPreviewsNothing)
{
    Open();
    // The edit runs after the progress store has written its values for the frame; made earlier,
    // the 3 would be overwritten by the group held in memory.
    Reopen([this] { store().SetInt(game::PrefKeys::k_playerLeague, 3); });
    // Zero means that no head is previewed, so no button turns orange.
    EXPECT_EQ(roster->previewPlayerLg, 0);
    EXPECT_FALSE(roster->dialog.open);
    for (const auto* group : {&roster->profBut0, &roster->profBut0_2})
    {
        for (const auto& button : *group)
        {
            EXPECT_NE(button.showcase, FrameColour::Orange);
        }
    }
    // Without a previewed head there is no country to filter by, unlike at first launch, where
    // showAll ends up false.
    EXPECT_TRUE(roster->showAll);
    // Nothing previewed: the dialog's operations refuse instead of buying position 0.
    prefs->moneyCount = 1000000;
    roster->Unlock();
    EXPECT_EQ(prefs->moneyCount, 1000000);
}

TEST_F(RosterTest, PreviewOfAnUnknownItemIsIgnored)
{
    Open();
    // One bad index is tried on each age group, one too high and one negative; neither may be used
    // to look up a head.
    roster->Preview(50);
    roster->Preview_2(-1);
    EXPECT_EQ(prefs->playerIndex, 35);
    EXPECT_FALSE(roster->dialog.open);
}

TEST(ProfileManagerSetup, MissingLinkIsNamed)
{
    try
    {
        // Built directly, with no scene around it. All links are null, and the constructor must
        // throw before using them, with a message that names the content link.
        game::ProfileManager manager(game::ProfileManager::Setup{});
        // Reached only when nothing was thrown; it records the failure and leaves the test.
        FAIL() << "expected std::invalid_argument";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("content"), std::string::npos) << e.what();
    }
}

} // namespace
