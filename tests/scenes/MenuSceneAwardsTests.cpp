/*
 * Checks when the menu offers the daily reward, how taking it pays out, and how the awards panel
 * and the money label follow. A test sets the date and loads the menu again within one
 * application, so a visit sees what earlier ones stored. The very first visit of a profile offers
 * nothing, which is why tests that need an offer visit twice.
 */
#include "game/common/CommonUtilsPloxen.h"
#include "game/progression/menu/TopPanelManager.h"
#include "scenes/MenuScene.h"

namespace
{
using game::PrefKeys;
using menu_test::MenuScene;

class MenuAwards : public MenuScene
{
protected:
    void VisitOn(int year, int month, int day)
    {
        // The date is set before the load because the visit decides on the offer; it stays in
        // force for later loads.
        app().SetToday({year, month, day});
        Open();
    }
    int Reward() const { return m_content.rewards.reward; }
};

TEST_F(MenuAwards, TheFirstVisitOffersNothingTheNextOneOnAnyDateDoes)
{
    VisitOn(2026, 3, 14);
    EXPECT_FALSE(awards().PageOpen(0));
    EXPECT_FALSE(Shown("AllAwardsPanel"));
    VisitOn(2026, 3, 14);
    EXPECT_TRUE(awards().PageOpen(0)) << "the first visit stored no day";
    EXPECT_EQ(TextOf(Object("Amount")), game::CommonUtilsPloxen::MoneyString(Reward()));
    EXPECT_EQ(store().GetInt(PrefKeys::k_day), 14);
}

TEST_F(MenuAwards, TwoVisitsOnOneDayOfferOnceAndALaterMonthIsANewDay)
{
    VisitOn(2026, 3, 14);
    VisitOn(2026, 3, 14);
    ASSERT_TRUE(awards().PageOpen(0));
    VisitOn(2026, 3, 14);
    EXPECT_FALSE(awards().PageOpen(0)) << "same day";
    VisitOn(2026, 4, 14);
    EXPECT_TRUE(awards().PageOpen(0)) << "the same day number a month later is a new day";
    VisitOn(2026, 4, 15);
    EXPECT_TRUE(awards().PageOpen(0));
}

TEST_F(MenuAwards, AStoreWithOnlyTheDayOfTheMonthStillWorks)
{
    VisitOn(2026, 5, 20);
    // Leaves the day without the full date. The comparison then rests on the day alone: 20 against
    // 20 offers nothing, 21 against 20 does.
    store().SetInt(PrefKeys::k_day, 20);
    store().DeleteKey(game::EverydayReward::k_dateKey);
    store().Save();
    VisitOn(2026, 5, 20);
    EXPECT_FALSE(awards().PageOpen(0)) << "an older store's day matches";
    VisitOn(2026, 5, 21);
    EXPECT_TRUE(awards().PageOpen(0));
}

TEST_F(MenuAwards, TheTakeButtonGrantsOncePerOfferAndClosesThePage)
{
    VisitOn(2026, 1, 1);
    VisitOn(2026, 1, 2);
    ASSERT_TRUE(awards().PageOpen(0));
    const int before = prefs().moneyCount;
    Click("TakeButton");
    // Called directly, past the button, so the grant itself must refuse the repeat: the sum below
    // holds one reward, not two.
    reward().GetEverydayReward(); // a second press of the same offer
    Frames(2);
    EXPECT_EQ(prefs().moneyCount, before + Reward());
    EXPECT_EQ(store().GetInt(PrefKeys::k_moneyCount), before + Reward());
    EXPECT_FALSE(awards().PageOpen(0));
    // The page counts as closed at once, but the panel is hidden only when its animation has run.
    Seconds(0.4);
    EXPECT_FALSE(Shown("AllAwardsPanel")) << "the closing animation hides the panel";
    EXPECT_EQ(TextOf(Object("Money")), game::CommonUtilsPloxen::MoneyString(before + Reward()));
}

TEST_F(MenuAwards, WithTwoPagesOpenClosingOneLeavesThePanelUpWithTheOther)
{
    Open();
    // The calls count from 1 and the pages from 0: this opens page 1, the next line page 2.
    awards().CallAwardPanel_2();
    awards().CallAwardPanel_3();
    awards().CloseAllAwardsPanel(1);
    Seconds(0.4);
    EXPECT_FALSE(awards().PageOpen(1));
    EXPECT_FALSE(Shown("Dialog"));
    EXPECT_TRUE(awards().PageOpen(2));
    EXPECT_TRUE(Shown("Rate"));
    EXPECT_TRUE(Shown("AllAwardsPanel"));
    Click("LaterButton");
    Seconds(0.4);
    EXPECT_FALSE(Shown("AllAwardsPanel"));
}

TEST_F(MenuAwards, TheTopPanelCutsMoneyAboveTheCapWithinOneFrame)
{
    Open();
    prefs().moneyCount = 250000000;
    Frames(1);
    EXPECT_EQ(prefs().moneyCount, game::TopPanelManager::k_maxMoneyCount);
    EXPECT_EQ(TextOf(Object("Money")), "100,000,000C");
    // The stored value is looked at one frame after the cut, which gives the store time to take it
    // over.
    Frames(1);
    EXPECT_EQ(store().GetInt(PrefKeys::k_moneyCount), game::TopPanelManager::k_maxMoneyCount);
    prefs().moneyCount = -5;
    Frames(1);
    EXPECT_EQ(TextOf(Object("Money")), "-5C") << "shown with its sign until the store raises it";
}

} // namespace
