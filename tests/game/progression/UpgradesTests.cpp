/*
 * Checks the upgrade shop through its page model: what each purchase, refund and selection does to
 * the player's saved values and to the texts, sizes and flags the page shows. A test writes levels
 * and money straight into prefs, or goal counts and ball keys into the store, then selects
 * something so that the page is filled from those values, and finally buys or refunds. The same
 * state is then read back from prefs, the store and the page. Prices and texts come mostly from
 * the loaded content, so the expectations follow that data.
 */
#include "MenuShopFixture.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/shop/PickedBall.h"
#include "game/progression/shop/UpgradeTexts.h"

#include <string>

using game::UpgradeIndex;
using menu_test::MenuShopTest;

namespace
{

constexpr int k_speed = static_cast<int>(UpgradeIndex::Speed);
constexpr int k_kick = static_cast<int>(UpgradeIndex::Kick);
constexpr int k_balls = static_cast<int>(UpgradeIndex::Balls);
constexpr int k_income = static_cast<int>(UpgradeIndex::Income);

// Pins the text made from an upgrade and its level at both ends and at points between, where a
// wrong step size would show.
TEST(UpgradeValueText, LevelZeroAndTwentyAndBetween)
{
    struct Case
    {
        UpgradeIndex index;
        int level;
        const char* text;
    };
    // The rows imply a linear rule per upgrade: speed, kick and jump gain 2 points a level (100 +
    // 12 * 2 = 124), income gains 5 (100 + 12 * 5 = 160), shields gain 5 from zero (7 * 5 = 35),
    // and slowdown is 3 seconds plus the level. Balls have no level text, so they give an empty
    // string.
    const Case cases[] = {
        {UpgradeIndex::Speed, 0, "Speed: 100%"},
        {UpgradeIndex::Speed, 20, "Speed: 140%"},
        {UpgradeIndex::Speed, 12, "Speed: 124%"},
        {UpgradeIndex::Kick, 20, "Kick: 140%"},
        {UpgradeIndex::Jump, 0, "Jump: 100%"},
        {UpgradeIndex::Jump, 20, "Jump: 140%"},
        {UpgradeIndex::Slowdown, 0, "Slowdown for: 3s"},
        {UpgradeIndex::Slowdown, 5, "Slowdown for: 8s"},
        {UpgradeIndex::Slowdown, 20, "Slowdown for: 23s"},
        {UpgradeIndex::Shields, 0, "Shields: 0%"},
        {UpgradeIndex::Shields, 7, "Shields: 35%"},
        {UpgradeIndex::Shields, 20, "Shields: 100%"},
        {UpgradeIndex::Income, 0, "Income: 100%"},
        {UpgradeIndex::Income, 12, "Income: 160%"},
        {UpgradeIndex::Income, 20, "Income: 200%"},
        {UpgradeIndex::Balls, 3, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(game::UpgradeValueText(static_cast<int>(c.index), c.level), c.text);
    }
}

// Opens the shop and puts the menu on its upgrades screen before each test.
class ShopTest : public MenuShopTest
{
protected:
    void SetUp() override
    {
        Open();
        menu.state = game::Menues::menuUpgrades;
    }
    // Price of the step from `level` to `level + 1`, so valid arguments for a 20-level upgrade run
    // from 0 to 19. The speed table serves the other levelled upgrades too.
    int Price(int level) const { return content().upgrades.prices_Speed[static_cast<std::size_t>(level)]; }
};

TEST_F(ShopTest, EqualMoneyDoesNotBuyAndOneMoreDoes)
{
    // Money must exceed the price, not just match it: with 3,200 in hand the 3,200 step is
    // refused, and with 3,201 it goes through and leaves 1.
    prefs->moneyCount = Price(0);
    shop->Upgrade_Choose(k_speed);
    EXPECT_EQ(shop->page.buy.text, "Upgrade: 3,200C");
    EXPECT_FALSE(shop->page.buy.usable);
    EXPECT_FALSE(shop->page.buy.active);
    // Called although the button is unusable, because Buy itself has to refuse and not rely on the
    // button being disabled.
    shop->Buy();
    EXPECT_EQ(prefs->upgrSpeed, 0) << "a buy the page does not offer must do nothing";
    EXPECT_EQ(prefs->moneyCount, Price(0));

    prefs->moneyCount = Price(0) + 1;
    // The page was filled for the old balance, so the upgrade is chosen again to have the offer
    // worked out from the new one.
    shop->Upgrade_Choose(k_speed);
    EXPECT_TRUE(shop->page.buy.usable);
    EXPECT_FALSE(shop->page.refund.usable) << "nothing to refund at level 0";
    shop->Buy();
    EXPECT_EQ(prefs->upgrSpeed, 1);
    EXPECT_EQ(prefs->moneyCount, 1);
    // Both flags must be up after a purchase, besides the changed level and balance.
    EXPECT_TRUE(prefs->doCh);
    EXPECT_TRUE(prefs->setMoney);
    EXPECT_EQ(shop->page.value, "Speed: 102%");
    // Marks count from zero: level 1 lights mark 0 and leaves mark 1 dark.
    EXPECT_TRUE(shop->page.marks[0]);
    EXPECT_FALSE(shop->page.marks[1]);
    EXPECT_TRUE(shop->page.refund.usable);
}

TEST_F(ShopTest, BuyThenRefundReturnsExactlyThePricePaid)
{
    // Starting at level 7, the purchase pays entry 7 and reaches level 8. The refund must use
    // entry 7 again, not entry 8, or the balance would not return to 100000.
    prefs->upgrMoney = 7;
    prefs->moneyCount = 100000;
    shop->Upgrade_Choose(k_income);
    shop->Buy();
    EXPECT_EQ(prefs->moneyCount, 100000 - Price(7));
    EXPECT_EQ(prefs->upgrMoney, 8);
    shop->Refund();
    EXPECT_EQ(prefs->moneyCount, 100000);
    EXPECT_EQ(prefs->upgrMoney, 7);
    // The six levelled upgrades share one table.
    prefs->upgrJump = 7;
    shop->Upgrade_Choose(static_cast<int>(UpgradeIndex::Jump));
    EXPECT_EQ(shop->page.buy.text, "Upgrade: " + game::CommonUtilsPloxen::MoneyString(Price(7)));
}

TEST_F(ShopTest, LevelTwentyIsMaxedAndRefundsTheLastLevel)
{
    prefs->upgrShield = 20;
    // Five coins could not pay for a step, yet the button must say "Maxed": the top level is
    // reported ahead of any price.
    prefs->moneyCount = 5;
    shop->Upgrade_Choose(static_cast<int>(UpgradeIndex::Shields));
    EXPECT_EQ(shop->page.buy.text, "Maxed");
    EXPECT_FALSE(shop->page.buy.usable);
    EXPECT_TRUE(shop->page.refund.usable);
    EXPECT_EQ(shop->page.value, "Shields: 100%");
    for (bool reached : shop->page.marks)
    {
        EXPECT_TRUE(reached);
    }
    // The step from 19 to 20 was priced by entry 19, so that is the sum returned; entry 20 would
    // be the wrong one.
    shop->Refund();
    EXPECT_EQ(prefs->upgrShield, 19);
    EXPECT_EQ(prefs->moneyCount, 5 + Price(19));
}

TEST_F(ShopTest, PageLayoutByUpgrade)
{
    shop->Upgrade_Choose(k_kick);
    EXPECT_FALSE(shop->page.pictureShown);
    EXPECT_TRUE(shop->page.kickButtonsShown);
    EXPECT_FLOAT_EQ(shop->page.kickButtonSize, 200.0f);
    EXPECT_FLOAT_EQ(shop->page.bicycleButtonSize, 170.0f);
    // The chosen upgrade's button is drawn at 140 and the others checked here at 110; the kick
    // panel does the same with 200 and 170.
    EXPECT_FLOAT_EQ(shop->page.upgradeButtonSizes[k_kick], 140.0f);
    EXPECT_FLOAT_EQ(shop->page.upgradeButtonSizes[k_speed], 110.0f);
    shop->Upgrade_Choose(k_balls);
    EXPECT_TRUE(shop->page.ballsPage);
    EXPECT_FALSE(shop->page.marksShown);
    EXPECT_TRUE(shop->page.valueTopLeft);
    EXPECT_EQ(shop->page.name, content().upgrades.upgrNames[k_balls]);
    // The index after the last upgrade must leave the current selection alone instead of becoming
    // a new one.
    shop->Upgrade_Choose(7);
    EXPECT_EQ(shop->curr_ind, k_balls) << "an unknown upgrade is ignored";
    // A lower bound, since only the two valid selections above are certain to refresh the money
    // display.
    EXPECT_GE(menu.moneyRefreshes, 2);
}

TEST_F(ShopTest, BicycleKickStaysLockedUntilEnoughGoalsThenBuysAndRefunds)
{
    const int startGoals = content().upgrades.startGoals;
    // Three goals short of the threshold, which is the number GoalsToUnlock must report.
    store().SetInt(game::PrefKeys::k_totalGoals, startGoals - 3);
    prefs->moneyCount = 1000000;
    shop->Upgrade_Choose(k_kick);
    EXPECT_EQ(shop->GoalsToUnlock(), 3);
    shop->Set_KickPanel(1);
    EXPECT_NE(shop->page.description, "Bycicle kick.") << "the locked kick cannot be chosen";

    // Reaching the threshold exactly is enough, unlike money, which has to be above the price.
    store().SetInt(game::PrefKeys::k_totalGoals, startGoals);
    shop->Set_KickPanel(1);
    EXPECT_EQ(shop->page.description, "Bycicle kick.");
    EXPECT_EQ(shop->page.value, content().upgrades.str_BK);
    EXPECT_FALSE(shop->page.marksShown);
    EXPECT_FLOAT_EQ(shop->page.bicycleButtonSize, 200.0f);
    EXPECT_EQ(shop->page.buy.text,
              "Buy: " + game::CommonUtilsPloxen::MoneyString(content().upgrades.bkPrice));
    shop->Buy();
    // Read from the store without running a frame first, so a delayed write would fail here.
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_bicycleKick), 1) << "written at once";
    EXPECT_EQ(prefs->moneyCount, 1000000 - content().upgrades.bkPrice);
    EXPECT_EQ(prefs->upgrKick, 0) << "the kick level stays";
    EXPECT_EQ(shop->page.buy.text, "Already got");
    shop->Refund();
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_bicycleKick), 0);
    EXPECT_EQ(prefs->moneyCount, 1000000);
    shop->Set_KickPanel(0);
    EXPECT_EQ(shop->page.value, "Kick: 100%");
}

TEST_F(ShopTest, BallsBuyPickAndRefund)
{
    prefs->moneyCount = 1000000;
    shop->Upgrade_Choose(k_balls);
    // Ball 0 is owned and being played from the start, with nothing bought.
    EXPECT_EQ(shop->curr_indBall, 0);
    EXPECT_EQ(shop->page.buy.text, "Already got");
    EXPECT_FALSE(shop->page.refund.usable) << "ball 0 offers no refund";
    EXPECT_EQ(shop->page.pick.text, "Playing");
    EXPECT_EQ(game::PickedBall::Read(store()), 0);

    shop->Ball_Choose(1);
    EXPECT_FLOAT_EQ(shop->page.ballButtonSizes[1], 170.0f);
    EXPECT_EQ(shop->page.value, content().upgrades._ballUpgr[1].description);
    const int price = content().upgrades._ballUpgr[1].price;
    EXPECT_EQ(shop->page.buy.text, "Buy: " + game::CommonUtilsPloxen::MoneyString(price));
    EXPECT_FALSE(shop->page.pick.usable);
    shop->Buy();
    EXPECT_EQ(prefs->upgrBalls[1], 1);
    EXPECT_EQ(prefs->moneyCount, 1000000 - price);
    // PickedBall::Read checks ownership in the store, while the purchase marks it in prefs.
    // Without this frame the read below would still fall back to ball 0.
    Frames(1); // the owned flag reaches the store
    EXPECT_EQ(game::PickedBall::Read(store()), 1) << "a bought ball is played with";

    // PickBall acts on the ball last chosen, so each switch needs Ball_Choose first.
    shop->Ball_Choose(0);
    shop->PickBall();
    EXPECT_EQ(game::PickedBall::Read(store()), 0);
    shop->Ball_Choose(1);
    shop->PickBall();
    EXPECT_EQ(game::PickedBall::Read(store()), 1);

    shop->Refund();
    EXPECT_EQ(prefs->upgrBalls[1], 0);
    EXPECT_EQ(prefs->moneyCount, 1000000);
    // Reads the raw key, because PickedBall::Read would answer 0 for an unowned ball even if the
    // key still said 1.
    EXPECT_EQ(store().GetInt(game::PickedBall::k_key), 0) << "a refunded ball is no longer played";
}

TEST_F(ShopTest, PickedBallThatIsNotOwnedPlaysBallZero)
{
    // The picked key alone is not enough: 2 reads as 0 until the ownership flag for ball 2 is set,
    // and 9, which names no ball, reads as 0 as well.
    store().SetInt(game::PickedBall::k_key, 2);
    EXPECT_EQ(game::PickedBall::Read(store()), 0);
    store().SetInt(game::PrefKeys::UpgradeBall(2), 1);
    EXPECT_EQ(game::PickedBall::Read(store()), 2);
    store().SetInt(game::PickedBall::k_key, 9);
    EXPECT_EQ(game::PickedBall::Read(store()), 0);
    EXPECT_EQ(game::PickedBall::Look(1), engine::art::BallKind::Golden);
    EXPECT_EQ(game::PickedBall::Look(2), engine::art::BallKind::Night);
}

TEST_F(ShopTest, RefundNearTheMoneyLimitDoesNotWrap)
{
    prefs->upgrSpeed = 3;
    // Just 647 below the largest 32-bit signed value, so a refund above 647 would overflow if it
    // were simply added.
    prefs->moneyCount = 2147483000;
    shop->Upgrade_Choose(k_speed);
    shop->Refund();
    EXPECT_EQ(prefs->upgrSpeed, 2);
    EXPECT_GT(prefs->moneyCount, 0);
}

} // namespace
