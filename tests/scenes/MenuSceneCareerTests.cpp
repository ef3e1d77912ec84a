/*
 * Exercises the career menu: the win percentage, the marks and rings on the league cards, buying a
 * league and starting a tournament. Progress is mostly written to the store between two visits, so
 * that the second load picks it up; the tests then tap cards and compare the live values, the
 * store and the images. Taps land on whatever lies on top, so a test must let panels finish moving
 * and keep other pages closed before it taps.
 */
#include "scenes/MenuScene.h"

namespace
{
using game::PrefKeys;
using menu_test::MenuScene;

class MenuCareer : public MenuScene
{
protected:
    // Looks for the card first, as the mark names repeat from league to league: Mark(4, 9) is
    // "Win9" under "League4". Inactive objects are found too, so marks can be read without opening
    // the career menu. The order is league, then game, the reverse of PrefKeys::Won.
    engine::ui::Image& Mark(int league, int game)
    {
        engine::GameObject* card = Under(Object("MenuTournament"), "League" + std::to_string(league));
        EXPECT_NE(card, nullptr);
        return *Under(*card, "Win" + std::to_string(game))->GetComponent<engine::ui::Image>();
    }
    engine::ui::Image& Ring(int league)
    {
        engine::GameObject* card = Under(Object("MenuTournament"), "League" + std::to_string(league));
        return *Under(*card, "Ring")->GetComponent<engine::ui::Image>();
    }
    std::string Percent() { return TextOf(Object("WinPercent")); }
    void VisitWith(const std::function<void()>& write)
    {
        // Gets the first visit over with, so that the values are written into a profile already in
        // use and the next load reads them.
        Open();
        OpenAgain(
            [&]
            {
                write();
                // Today's reward already offered: no reward page over the career.
                store().SetInt(PrefKeys::k_day, 1);
                store().SetInt(game::EverydayReward::k_dateKey, 20260101);
                store().Save();
            });
    }
};

TEST_F(MenuCareer, ThePercentageRoundsOverAllSixtyGames)
{
    Open();
    EXPECT_EQ(Percent(), "0%");
    EXPECT_FLOAT_EQ(Ring(0).FillAmount(), 0.0f);
    VisitWith(
        [this]
        {
            for (int g = 0; g < 7; ++g)
            {
                // Spreads the seven wins over leagues 0, 1 and 2, so the total has to be summed
                // across leagues.
                store().SetInt(PrefKeys::Won(g, g % 3), 1);
            }
        });
    EXPECT_EQ(Percent(), "12%") << "7 of 60 is 11.7";
    VisitWith(
        [this]
        {
            for (int g = 0; g < 10; ++g)
            {
                for (int l = 0; l < 6; ++l)
                {
                    // The zeros matter: they clear the seven wins written above, which would
                    // otherwise make it 17 of 60, or 28%.
                    store().SetInt(PrefKeys::Won(g, l), l == 4 ? 1 : 0);
                }
            }
        });
    EXPECT_EQ(Percent(), "17%") << "one full league is 16.7";
    EXPECT_FLOAT_EQ(Ring(4).FillAmount(), 1.0f);
    EXPECT_EQ(Mark(4, 9).GetColor(), m_content.career.col_Gold);
    EXPECT_EQ(Mark(3, 9).GetColor(), m_content.career.col_Gray);
}

TEST_F(MenuCareer, UnlockingWithExactlyThePriceLeavesNoMoneyAndTurnsTheCupGold)
{
    const int price = m_content.career.leagues[2].lg_cost;
    VisitWith(
        [&]
        {
            store().SetInt(PrefKeys::k_moneyCount, price);
            // A win in a league that is still locked, to show that buying the league does not wipe
            // its marks.
            store().SetInt(PrefKeys::Won(0, 2), 1);
        });
    Click("CareerButton");
    Seconds(0.5);
    auto* cup = Under(*Under(Object("MenuTournament"), "League2"), "Cup")->GetComponent<engine::ui::Image>();
    // Taken before the purchase, since the test only asks that the cup's picture changes.
    const auto grayCup = cup->Sprite();
    Click("League2");
    ASSERT_TRUE(awards().PageOpen(1));
    EXPECT_TRUE(Shown("YesButton"));
    EXPECT_NE(TextOf(Object("Message")).find("Do you want to unlock this league for"), std::string::npos);
    Click("YesButton");
    Frames(2);
    EXPECT_EQ(prefs().moneyCount, 0);
    EXPECT_EQ(store().GetInt(PrefKeys::k_moneyCount), 0);
    EXPECT_EQ(store().GetInt("OpenedLeague_2"), 1);
    EXPECT_EQ(TextOf(Object("Money")), "0C") << "the top panel shows it at once";
    EXPECT_NE(cup->Sprite(), grayCup);
    EXPECT_EQ(Mark(2, 0).GetColor(), m_content.career.col_Gold) << "the marks stay as they were";
    EXPECT_FALSE(awards().PageOpen(1));
}

TEST_F(MenuCareer, WithoutTheMoneyTheDialogSaysSoAndHasNoYesButton)
{
    Open();
    // Called with the career menu closed: the page opens, but its message stays empty.
    career().PreviewLeague(1);
    ASSERT_TRUE(awards().PageOpen(1));
    EXPECT_EQ(TextOf(Object("Message")), "") << "outside the career menu the caller writes the dialog";
    awards().CloseAllAwardsPanel(1);
    // Waits until the panel is gone; while it is up it could take the tap meant for the career
    // button.
    Seconds(0.4);
    Click("CareerButton");
    Seconds(0.5);
    Click("League1");
    EXPECT_FALSE(Shown("YesButton"));
    EXPECT_EQ(TextOf(Object("Message")),
              "You have not enough money to unlock this league. You need 100,000C");
    // The button is hidden, so its handler is called directly: it has to check the money itself.
    awards().YesButton_Preview(); // stays: nothing bought
    EXPECT_EQ(store().GetInt("OpenedLeague_1"), 0);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), scenes::k_menuName);
}

TEST_F(MenuCareer, ATapOnAnOpenLeagueRestartsItAtGameZeroKeepingItsGoldMarks)
{
    VisitWith(
        [this]
        {
            store().SetInt(PrefKeys::Won(3, 0), 1);
            store().SetInt(PrefKeys::Won(4, 0), 1);
        });
    // Any game but 0 would do; it makes the reset to 0 below visible.
    prefs().game = 5;
    Click("CareerButton");
    Seconds(0.5);
    Click("League0");
    EXPECT_EQ(prefs().lg, 0);
    EXPECT_EQ(prefs().game, 0);
    EXPECT_EQ(store().GetInt(PrefKeys::k_canRestart), 3);
    EXPECT_EQ(prefs().stadium, 0) << "game 0 plays in stadium 0";
    EXPECT_EQ(Mark(0, 3).GetColor(), m_content.career.col_Gold);
    // The league's animation ends by opening the level for that game.
    Seconds(0.6);
    Frames(1);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), scenes::k_levelName);
    EXPECT_EQ(store().GetInt(PrefKeys::k_game), 0);
    EXPECT_EQ(store().GetInt(PrefKeys::Won(3, 0)), 1);
}

TEST_F(MenuCareer, ALockedLeagueNeverStartsATournament)
{
    Open();
    Click("CareerButton");
    Seconds(0.5);
    Click("League5");
    // Longer than the 0.6 s after which an open league has started its level, so a late start
    // would be noticed as well.
    Seconds(1.0);
    EXPECT_EQ(world().scenes().ActiveScene()->Name(), scenes::k_menuName);
    EXPECT_EQ(prefs().lg, 0);
}

} // namespace
