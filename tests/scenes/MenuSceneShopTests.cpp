/*
 * Buys heads and upgrades through the menu's own buttons and dialogs, then checks every place a
 * purchase shows up: the money, the ownership flags, the captions and colours, and the saved keys.
 * OpenWith prepares a profile with a chosen balance and goal count, and the tests then enter a
 * screen and let its slide finish. Legend heads have two indexes, the position in the roster and
 * the item shown there, and the tests convert between them with LegendPosition. Prices and
 * ownership go by position, the current head by item.
 */
#include "engine/ui/ScrollView.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/Names.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/screens/HeadsScreen.h"
#include "game/progression/shop/Upgrades.h"
#include "scenes/MenuScene.h"

// The heads roster and the upgrades shop as the real menu shows them: the purchases by keyboard
// and by taps, the buy dialog on the awards panel, the back key, and the bicycle kick's lock.
namespace
{
using game::Menues;
using game::PrefKeys;

class MenuShop : public menu_test::MenuScene
{
protected:
    /// A second visit with `money` (no daily reward in the way, the test day is the 1st).
    void OpenWith(int money, int totalGoals = 0)
    {
        // The first visit uses up the fresh-profile start, which deletes every key; only values
        // written after it survive.
        Open();
        OpenAgain(
            [&]
            {
                store().SetInt(PrefKeys::k_moneyCount, money);
                store().SetInt(PrefKeys::k_totalGoals, totalGoals);
                store().SetInt(PrefKeys::k_day, 1);
                store().Save();
            });
        Seconds(0.5);
    }
    game::ProfileManager& roster() { return Behaviour<game::ProfileManager>(); }
    game::Upgrades& shop() { return Behaviour<game::Upgrades>(); }
    game::HeadsScreenView& heads() { return Behaviour<game::HeadsScreenView>(); }
    /// The roster position of Legend item `item`.
    int LegendPosition(int item)
    {
        const auto& buttons = roster().profBut0_2;
        for (std::size_t i = 0; i < buttons.size(); ++i)
        {
            // Buttons without an item are skipped, so their plInd cannot produce a false match.
            if (buttons[i].hasItem && buttons[i].plInd == item)
            {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << "no Legend button shows item " << item;
        // The failure is already recorded; 0 merely gives the caller an index to carry on with.
        return 0;
    }
    /// The texts of every current-head panel's name (the main menu's and the heads screen's).
    std::vector<std::string> PanelNames()
    {
        std::vector<std::string> names;
        // Several panels use the same object name, so a lookup by name would not tell them apart.
        // The names come back in scene order, with the heads screen's panel last, which the
        // purchase test relies on.
        for (const auto& object : world().scenes().ActiveScene()->Objects())
        {
            if (object->Name() == "CurrentName")
            {
                names.push_back(TextOf(*object));
            }
        }
        return names;
    }
};

// The first launch's head is Main item 35; the locked Legend head of its country stands beside it
// in the filtered grid.
constexpr int k_legendOfTheFirstCountry = 40;

TEST_F(MenuShop, ALockedHeadIsBoughtByKeyboardOnTheAwardsDialogAndBecomesCurrentEverywhere)
{
    OpenWith(1500000);
    const int position = LegendPosition(k_legendOfTheFirstCountry);
    // The price list is indexed by position, not by the item number 40.
    const int price = m_content.roster.moneyCoast_2[static_cast<std::size_t>(position)];
    const std::string cell = "Head_2_" + std::to_string(position);

    Click("HeadsButton");
    Seconds(0.5);
    ASSERT_EQ(flow()._menues, Menues::menuPlayers);
    EXPECT_EQ(TextOf(Object("Country_Puerto_Rico")).substr(0, 3), "1/2") << "opened/total of both groups";
    Tap(engine::Key::Return); // shows the focus
    // Down enters the filtered grid and Right moves on to the Legend head beside the owned one.
    Tap(engine::Key::Down);
    Tap(engine::Key::Right);
    ASSERT_EQ(Focused(), cell);
    Tap(engine::Key::Return);
    Frames(2);
    ASSERT_TRUE(awards().PageOpen(1)) << "the purchase asks on the awards panel";
    EXPECT_EQ(TextOf(*Under(Object("Dialog"), "Message")),
              "Do you want to buy this head for " + game::CommonUtilsPloxen::MoneyString(price) + "?");
    EXPECT_EQ(Focused(), "YesButton") << "the focus moves into the dialog";
    Tap(engine::Key::Down);
    Tap(engine::Key::Up);
    EXPECT_TRUE(Focused() == "YesButton" || Focused() == "NoButton") << "and stays there: " << Focused();
    // Down and Up may leave the focus on either of the two buttons, so it is brought back to Yes
    // before the purchase is confirmed.
    if (Focused() != "YesButton")
    {
        Tap(engine::Key::Left);
    }
    Tap(engine::Key::Return);
    Seconds(0.4);

    EXPECT_FALSE(awards().AnyOpen());
    EXPECT_FALSE(roster().dialog.open);
    EXPECT_EQ(prefs().moneyCount, 1500000 - price);
    // The current head is a pair, the group in plLg and the item in playerIndex, while the
    // ownership flag below goes by position.
    EXPECT_EQ(prefs().plLg, game::ProfileManager::k_legend);
    EXPECT_EQ(prefs().playerIndex, k_legendOfTheFirstCountry);
    EXPECT_EQ(prefs().openedPlayers_2[static_cast<std::size_t>(position)], 1);
    EXPECT_EQ(heads().legend[static_cast<std::size_t>(position)].showcase->GetColor(),
              m_content.roster.col_Orange);
    EXPECT_FALSE(heads().legend[static_cast<std::size_t>(position)].pricePlate->ActiveSelf());
    const std::string name = m_content.itemList_2[k_legendOfTheFirstCountry].name;
    // Only the heads screen's panel is checked while that screen is open; the main menu's panel is
    // compared after the return.
    EXPECT_EQ(PanelNames().back(), name) << "the heads screen's panel";
    EXPECT_EQ(TextOf(Object("Country_Puerto_Rico")).substr(0, 3), "2/2");
    // The ownership flag reaches the store through the frames that follow, so it cannot be read
    // straight after the purchase.
    Frames(2);
    EXPECT_EQ(store().GetInt("OpenedPlayers_2_" + std::to_string(position)), 1) << "stored";

    Tap(engine::Key::Escape);
    Seconds(0.5);
    EXPECT_EQ(flow()._menues, Menues::mainMenu);
    EXPECT_EQ(PanelNames(), (std::vector<std::string>{name, name})) << "the main menu's panel too";
}

TEST_F(MenuShop, WithoutTheMoneyTheBackKeyClosesTheDialogThenTheScreenAndNoReadsNoAgain)
{
    OpenWith(0);
    const int position = LegendPosition(k_legendOfTheFirstCountry);
    Click("HeadsButton");
    Seconds(0.5);
    Click("Head_2_" + std::to_string(position));
    ASSERT_TRUE(awards().PageOpen(1));
    EXPECT_EQ(TextOf(*Under(Object("Dialog"), "Message")), "You have not enough money on this player");
    // With no money there is nothing to confirm, so the dialog offers only the way back.
    EXPECT_FALSE(Shown("YesButton"));
    EXPECT_EQ(TextOf(Object("NoButton")), "BACK") << "a Legend head's dialog goes back";

    Tap(engine::Key::Escape);
    Seconds(0.4);
    EXPECT_FALSE(awards().AnyOpen());
    EXPECT_FALSE(roster().dialog.open) << "the roster's dialog closed with the page";
    EXPECT_EQ(flow()._menues, Menues::menuPlayers) << "the first back closes only the dialog";
    // Closing the dialog must not count as a purchase.
    EXPECT_EQ(prefs().openedPlayers_2[static_cast<std::size_t>(position)], 0);
    Tap(engine::Key::Escape);
    Seconds(0.5);
    EXPECT_EQ(flow()._menues, Menues::mainMenu);

    // The same dialog button serves leagues and heads, so the "BACK" set for the Legend head must
    // not leak into the league's dialog.
    Click("CareerButton");
    Seconds(0.5);
    Click("League1");
    ASSERT_TRUE(awards().PageOpen(1));
    EXPECT_EQ(TextOf(Object("NoButton")), "NO") << "the league's dialog keeps its own caption";
}

TEST_F(MenuShop, TheFocusScrollsTheGridToTheHeadItReachesAndTheStripToTheCountry)
{
    OpenWith(0);
    Click("HeadsButton");
    Seconds(0.5);
    auto* grid = heads().grid;
    ASSERT_NE(grid, nullptr);
    // Measured once, because the window stays in place while the cells move behind it.
    const engine::RectF window = engine::ui::RectTransform::LayoutOf(grid->gameObject()).CanvasRect();
    auto* strip = heads().strip;
    // The content moves to negative x as the strip scrolls right, so 0 is its start.
    EXPECT_LT(strip->ContentPosition().x, -1000.0f) << "the strip shows the first launch's country";
    Tap(engine::Key::Return);
    ASSERT_EQ(Focused(), "Country_All") << "scrolled out, it still takes the focus";
    EXPECT_EQ(strip->ContentPosition().x, 0.0f) << "and the strip scrolls back to it";
    // Pressing this button drops the country filter, which gives the grid enough rows to scroll.
    Tap(engine::Key::Return);
    ASSERT_TRUE(roster().showAll);
    for (int row = 0; row < 6; ++row)
    {
        Tap(engine::Key::Down);
        const std::string focused = Focused();
        // A result of 0 from rfind with start 0 means that the name begins with the prefix.
        ASSERT_EQ(focused.rfind("Head_", 0), 0u) << "row " << row << ": " << focused;
        const engine::RectF cell = engine::ui::RectTransform::LayoutOf(Object(focused)).CanvasRect();
        EXPECT_GE(cell.y, window.y - 1.0f) << focused;
        EXPECT_LE(cell.y + cell.h, window.y + window.h + 1.0f) << focused;
    }
    EXPECT_LT(grid->ContentPosition().y, -400.0f) << "the grid scrolled down by rows";

    // Along the strip to its far end.
    for (int i = 0; i < 12; ++i)
    {
        // Twelve presses are enough to climb back over the six rows, and the loop stops at the
        // first country button it meets.
        Tap(engine::Key::Up);
        if (Focused().rfind("Country_", 0) == 0)
        {
            break;
        }
    }
    ASSERT_EQ(Focused().rfind("Country_", 0), 0u) << Focused();
    // The strip holds the countries plus the "all" button, so this many presses reach the end from
    // any start, and at least one falls on the last button, where the focus must stay.
    for (std::size_t i = 0; i < m_content.countries.size() + 1; ++i)
    {
        Tap(engine::Key::Right);
    }
    EXPECT_EQ(Focused(), "Country_" + std::string(game::ToString(m_content.countries.back().country)));
    EXPECT_LT(strip->ContentPosition().x, -1000.0f);
    Tap(engine::Key::Return);
    EXPECT_FALSE(roster().showAll) << "the last country's filter";
}

TEST_F(MenuShop, AnUpgradeIsBoughtAndRefundedTheBackKeyDoesNothingAndTheScreenKeepsItsChoice)
{
    OpenWith(50000);
    // The first entry is the price of the first level, the one bought from level 0.
    const int price = m_content.upgrades.prices_Speed.front();
    Click("UpgradesButton");
    Seconds(0.5);
    ASSERT_EQ(flow()._menues, Menues::menuUpgrades);
    EXPECT_EQ(TextOf(Object("Buy")), "Upgrade: " + game::CommonUtilsPloxen::MoneyString(price));
    Click("Buy");
    EXPECT_EQ(shop().Level(0), 1);
    EXPECT_EQ(prefs().moneyCount, 50000 - price);
    // One level adds two percent to the base of 100.
    EXPECT_EQ(TextOf(Object("Percent")), "Speed: 102%");
    EXPECT_EQ(TextOf(Object("Money")), game::CommonUtilsPloxen::MoneyString(50000 - price)) << "top panel";
    // The refund returns the full price, so the balance is exactly what it was.
    Click("Refund");
    EXPECT_EQ(shop().Level(0), 0);
    EXPECT_EQ(prefs().moneyCount, 50000);
    // Bought again, because after the refund there would be no level to find in the store.
    Click("Buy");
    Frames(2);
    EXPECT_EQ(store().GetInt("UpgradeSpeed"), 1);

    // Picks an upgrade other than the first, so reopening the screen can show that the choice was
    // kept and not reset.
    Click("Upgrade_2");
    Tap(engine::Key::Escape);
    Seconds(0.5);
    EXPECT_EQ(flow()._menues, Menues::menuUpgrades) << "the back key does nothing in upgrades";
    Click("ExitButton");
    Seconds(0.5);
    EXPECT_EQ(flow()._menues, Menues::mainMenu);
    Click("UpgradesButton");
    Seconds(0.5);
    EXPECT_EQ(shop().curr_ind, 2);
    EXPECT_EQ(TextOf(Object("UpgradeName")), m_content.upgrades.upgrNames[2]) << "the last upgrade shown";
}

TEST_F(MenuShop, TheBicycleKickStaysLockedBelowTheGoalsAndIsBoughtOnceTheyAreScored)
{
    struct Case
    {
        int goals;
        bool open;
    };
    // The two cases sit on either side of the limit: one goal short stays locked, and exactly
    // startGoals unlocks.
    for (const Case c :
         {Case{m_content.upgrades.startGoals - 1, false}, Case{m_content.upgrades.startGoals, true}})
    {
        // The balance covers the price in both cases, so the goals alone decide the lock, and one
        // coin is left after the purchase.
        OpenWith(m_content.upgrades.bkPrice + 1, c.goals);
        Click("UpgradesButton");
        Seconds(0.5);
        Click("Upgrade_1");
        auto* bicycle = Object("BicycleKick").GetComponent<engine::ui::Button>();
        ASSERT_NE(bicycle, nullptr);
        EXPECT_EQ(bicycle->Interactable(), c.open) << c.goals;
        EXPECT_EQ(Under(Object("BicycleKick"), "Lock")->ActiveInHierarchy(), !c.open) << c.goals;
        Tap(engine::Key::Return);
        for (int i = 0; i < 12; ++i)
        {
            Tap(engine::Key::Tab);
            // In the open case this holds whatever has the focus; the check matters only while the
            // kick is locked.
            EXPECT_TRUE(c.open || Focused() != "BicycleKick") << "a locked kick takes no focus";
        }
        if (!c.open)
        {
            continue;
        }
        Click("BicycleKick");
        EXPECT_EQ(TextOf(Object("Buy")),
                  "Buy: " + game::CommonUtilsPloxen::MoneyString(m_content.upgrades.bkPrice));
        Click("Buy");
        // Read without stepping a frame, unlike the speed level in the test above, because this
        // purchase has to reach the store directly.
        EXPECT_EQ(store().GetInt(PrefKeys::k_bicycleKick), 1) << "written at once";
        EXPECT_EQ(prefs().moneyCount, 1);
        EXPECT_EQ(TextOf(Object("Buy")), "Already got");
    }
}

} // namespace
