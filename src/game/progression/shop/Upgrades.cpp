/*
 * Runs the upgrade shop: it tracks the chosen tab, ball and kick, and describes what should be on
 * screen in a page that a view can copy. Choosing something fills the page, including whether
 * buying, refunding and picking are usable. Buy, Refund and PickBall then rely on those flags
 * instead of working the conditions out again, so the page must be current when they run. Levels,
 * owned balls and money live in AllPrefsScript, while the bicycle kick and the picked ball live in
 * the PreferenceStore. A change to the page has to be followed by a raised m_revision, since the
 * view compares that number to decide on a redraw.
 */
#include "game/progression/shop/Upgrades.h"

#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/MenuHost.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/shop/PickedBall.h"
#include "game/progression/shop/UpgradeTexts.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, "Upgrades", message);
}

constexpr int k_kickPage = static_cast<int>(UpgradeIndex::Kick);
constexpr int k_ballsPage = static_cast<int>(UpgradeIndex::Balls);

} // namespace

Upgrades::Upgrades(Setup setup) : m_setup(setup)
{
    // Names the first missing dependency only; the later methods use all four pointers without a
    // check.
    const char* missing = !m_setup.content ? "content (the upgrades of the ContentDatabase)"
                          : !m_setup.prefs ? "prefs (the scene's AllPrefsScript)"
                          : !m_setup.store ? "store (the World's PreferenceStore)"
                          : !m_setup.menu  ? "menu (the menu's IMenuHost)"
                                           : nullptr;
    if (missing)
    {
        throw std::invalid_argument(std::string("Upgrades::Setup needs ") + missing +
                                    "; the menu scene's builder must hand it over");
    }
}

// Hands out a pointer into the preferences, so Buy and Refund change the level in place. Null
// means the index has no level: the balls, or a number outside the enum.
int* Upgrades::LevelField(int ind)
{
    AllPrefsScript& p = *m_setup.prefs;
    switch (static_cast<UpgradeIndex>(ind))
    {
    case UpgradeIndex::Speed:
        return &p.upgrSpeed;
    case UpgradeIndex::Kick:
        return &p.upgrKick;
    case UpgradeIndex::Jump:
        return &p.upgrJump;
    case UpgradeIndex::Slowdown:
        return &p.upgrSlowdown;
    case UpgradeIndex::Shields:
        return &p.upgrShield;
    case UpgradeIndex::Income:
        return &p.upgrMoney;
    case UpgradeIndex::Balls:
        break;
    }
    return nullptr;
}

int Upgrades::Level(int ind) const
{
    // The cast only lets the const reader share the lookup; the field is read and not written
    // here.
    int* field = const_cast<Upgrades*>(this)->LevelField(ind);
    return field ? *field : 0;
}

bool Upgrades::BicycleKickOwned() const
{
    return m_setup.store->GetInt(PrefKeys::k_bicycleKick) != 0;
}

int Upgrades::GoalsToUnlock() const
{
    // Cut off at 0 once the goal is passed: with 50 goals needed, 42 scored leaves 8 and 60 scored
    // leaves 0, which counts as unlocked.
    return std::max(0, m_setup.content->startGoals - m_setup.store->GetInt(PrefKeys::k_totalGoals));
}

bool Upgrades::BicycleKickLocked() const
{
    return GoalsToUnlock() > 0;
}

void Upgrades::OfferBuy(int price)
{
    page.buy.text = k_buyPrefix + CommonUtilsPloxen::MoneyString(price);
    // The comparison is strict: with 500 in hand a price of 499 is usable and a price of 500 is
    // not.
    page.buy.usable = price < m_setup.prefs->moneyCount;
    page.buy.active = page.buy.usable;
}

void Upgrades::Upgrade_Choose(int ind)
{
    if (ind < 0 || ind >= UpgradesContent::k_upgradeCount)
    {
        Warn("Upgrade_Choose(" + std::to_string(ind) + "): no such upgrade; pass 0 to " +
             std::to_string(UpgradesContent::k_upgradeCount - 1));
        return;
    }
    m_setup.menu->PlayButtonSound();
    m_setup.menu->RefreshMoney();
    const UpgradesContent& content = *m_setup.content;
    // Must be set before ShowLevelled, which takes the index for its value text from here.
    curr_ind = ind;
    page.name = content.upgrNames[static_cast<std::size_t>(ind)];
    page.description = content.upgrDescriptions[static_cast<std::size_t>(ind)];
    page.picture = ind;
    // Cleared for every tab, so a usable pick left by the balls page does not linger; on the balls
    // page ShowBall fills it again.
    page.pick = {};
    if (ind == k_ballsPage)
    {
        page.valueTopLeft = true;
        page.ballsPage = true;
        page.marksShown = false;
    }
    else
    {
        page.valueTopLeft = false;
        page.ballsPage = false;
        page.marksShown = true;
    }
    if (ind == k_kickPage)
    {
        page.pictureShown = false;
        page.kickButtonsShown = true;
        page.kickButtonSize = k_kickBig;
        page.bicycleButtonSize = k_kickSmall;
    }
    else
    {
        page.pictureShown = true;
        page.kickButtonsShown = false;
    }
    page.upgradeButtonSizes.fill(k_upgradeButton);
    page.upgradeButtonSizes[static_cast<std::size_t>(ind)] = k_upgradeButtonChosen;
    if (IsLevelled(ind))
    {
        ShowLevelled(Level(ind));
        if (ind == k_kickPage)
        {
            // Opening the kick tab always starts at the ordinary kick. The flag is left alone on
            // other tabs, which is why it is tested elsewhere together with curr_ind.
            isBK_Chosen = false;
        }
    }
    if (ind == k_ballsPage)
    {
        // Reopens the ball chosen last. Ball_Choose raises the revision as well, so this path
        // raises it twice, which is harmless because only a difference matters.
        Ball_Choose(curr_indBall);
    }
    ++m_revision;
}

// All levelled upgrades share one price table, indexed by the level already reached. At level 3
// the offer costs prices_Speed[3], marks 0 to 2 are lit and a refund is possible; at level 0 there
// is nothing to refund.
void Upgrades::ShowLevelled(int level)
{
    const UpgradesContent& content = *m_setup.content;
    if (level < k_maxLevel)
    {
        page.refund = {k_refund, level > 0, level > 0};
        // A stored level below 0 is priced as level 0, which keeps the index inside the table.
        const int price = content.prices_Speed[static_cast<std::size_t>(std::max(level, 0))];
        page.buy.text = k_upgradePrefix + CommonUtilsPloxen::MoneyString(price);
        page.buy.usable = price < m_setup.prefs->moneyCount;
        page.buy.active = page.buy.usable;
    }
    else
    {
        // At the top level no price is looked up, as there is no next step to sell.
        page.buy = {k_maxed, false, false};
        page.refund = {k_refund, true, true};
    }
    for (int i = 0; i < k_maxLevel; ++i)
    {
        page.marks[static_cast<std::size_t>(i)] = i < level;
    }
    page.value = UpgradeValueText(curr_ind, level);
}

void Upgrades::Ball_Choose(int ind)
{
    if (ind < 0 || ind >= UpgradesContent::k_ballCount)
    {
        Warn("Ball_Choose(" + std::to_string(ind) + "): no such ball; pass 0 to " +
             std::to_string(UpgradesContent::k_ballCount - 1));
        return;
    }
    curr_indBall = ind;
    ShowBall();
    ++m_revision;
}

// Any number may be passed, including one straight from the store; a number outside the list
// counts as not owned.
bool Upgrades::OwnedBall(int ball) const
{
    const auto& owned = m_setup.prefs->upgrBalls;
    return ball >= 0 && static_cast<std::size_t>(ball) < owned.size() && owned[static_cast<std::size_t>(ball)] == 1;
}

void Upgrades::ShowBall()
{
    // Indexes without a check, since Ball_Choose lets only valid numbers into curr_indBall.
    const BallUpgrade& ball = m_setup.content->_ballUpgr[static_cast<std::size_t>(curr_indBall)];
    page.ballButtonSizes.fill(k_ballButton);
    page.ballButtonSizes[static_cast<std::size_t>(curr_indBall)] = k_ballButtonChosen;
    page.value = ball.description;
    const auto& owned = m_setup.prefs->upgrBalls;
    const bool isOwned = static_cast<std::size_t>(curr_indBall) < owned.size() &&
                         owned[static_cast<std::size_t>(curr_indBall)] == 1;
    if (isOwned)
    {
        page.buy = {k_alreadyGot, false, false};
        // Ball 0 cannot be sold, so there is a ball left to fall back on.
        const bool refundable = curr_indBall != 0;
        page.refund = {k_refund, refundable, refundable};
        // The stored pick counts while the ball is owned here (the store may not have the flag yet).
        const int stored = m_setup.store->GetInt(PickedBall::k_key);
        // If ball 2 is stored but no longer owned, ball 0 shows as picked, the same fallback
        // PickedBall::Read makes.
        const bool picked = stored == curr_indBall || (curr_indBall == 0 && !OwnedBall(stored));
        page.pick = {picked ? k_picked : k_pick, !picked, !picked};
    }
    else
    {
        OfferBuy(ball.price);
        page.refund = {k_refund, false, false};
        page.pick = {k_pick, false, false};
    }
}

void Upgrades::Set_KickPanel(int ind)
{
    if (ind == 0)
    {
        Upgrade_Choose(k_kickPage);
        return;
    }
    if (ind != 1)
    {
        Warn("Set_KickPanel(" + std::to_string(ind) + "): pass 1 for the bicycle kick or 0 for the kick");
        return;
    }
    // Tested here too, because the button's own state is only as fresh as the view's last redraw.
    if (BicycleKickLocked())
    {
        Warn("Set_KickPanel(1): the bicycle kick is still locked (" + std::to_string(GoalsToUnlock()) +
             " goals to go)");
        return;
    }
    m_setup.menu->PlayButtonSound();
    isBK_Chosen = true;
    ShowBicycleKick();
    ++m_revision;
}

// Overwrites only the parts that differ from the ordinary kick. The name, the tab sizes and the
// kick page flags stay as Upgrade_Choose left them, so the kick tab has to be open already.
void Upgrades::ShowBicycleKick()
{
    page.kickButtonSize = k_kickSmall;
    page.bicycleButtonSize = k_kickBig;
    page.description = k_bicycleDescription;
    page.valueTopLeft = true;
    page.value = m_setup.content->str_BK;
    page.marksShown = false;
    if (BicycleKickOwned())
    {
        page.buy = {k_alreadyGot, false, false};
        page.refund = {k_refund, true, true};
    }
    else
    {
        OfferBuy(m_setup.content->bkPrice);
        page.refund = {k_refund, false, false};
    }
}

void Upgrades::Redraw()
{
    // Going through Upgrade_Choose here would clear isBK_Chosen and throw the player back to the
    // ordinary kick after buying or refunding the bicycle kick.
    if (curr_ind == k_kickPage && isBK_Chosen)
    {
        ShowBicycleKick();
        ++m_revision;
    }
    else
    {
        Upgrade_Choose(curr_ind);
    }
    m_setup.prefs->doCh = true;
    m_setup.prefs->setMoney = true;
}

void Upgrades::Spend(int price)
{
    m_setup.prefs->moneyCount -= price;
}

void Upgrades::Earn(int price)
{
    // Saturating: a refund never wraps the money round.
    const long long sum = static_cast<long long>(m_setup.prefs->moneyCount) + price;
    // The sum is formed in a wider type, so it can pass the int range before it is cut: 2147483640
    // plus 100 ends as 2147483647.
    m_setup.prefs->moneyCount = static_cast<int>(std::min<long long>(sum, INT_MAX));
}

void Upgrades::Buy()
{
    // This flag is the only test of price, level limit and ownership before money is taken.
    if (!page.buy.usable)
    {
        Warn("Buy: the page offers no purchase (" + page.buy.text + ")");
        return;
    }
    m_setup.menu->PlayButtonSound();
    const UpgradesContent& content = *m_setup.content;
    // The kick tab has a level field as well, so the bicycle kick must be ruled out explicitly, or
    // buying it would raise the kick level.
    if (int* level = LevelField(curr_ind); level && !(curr_ind == k_kickPage && isBK_Chosen))
    {
        // Paid before the level goes up, because the price of the next step is stored under the
        // current level: going from 3 to 4 costs prices_Speed[3].
        Spend(content.prices_Speed[static_cast<std::size_t>(*level)]);
        *level += 1;
    }
    else if (curr_ind == k_kickPage && isBK_Chosen)
    {
        m_setup.store->SetInt(PrefKeys::k_bicycleKick, 1);
        Spend(content.bkPrice);
    }
    else if (curr_ind == k_ballsPage)
    {
        m_setup.prefs->upgrBalls[static_cast<std::size_t>(curr_indBall)] = 1;
        Spend(content._ballUpgr[static_cast<std::size_t>(curr_indBall)].price);
        // A bought ball is the one to play with.
        m_setup.store->SetInt(PickedBall::k_key, curr_indBall);
    }
    // Runs after the purchase, so that the next price, the marks and the refund state are worked
    // out from the new values.
    Redraw();
}

void Upgrades::Refund()
{
    if (!page.refund.usable)
    {
        Warn("Refund: the page offers no refund");
        return;
    }
    m_setup.menu->PlayButtonSound();
    const UpgradesContent& content = *m_setup.content;
    if (int* level = LevelField(curr_ind); level && !(curr_ind == k_kickPage && isBK_Chosen))
    {
        *level -= 1;
        // The level is lowered first, so the index matches the one Buy used: dropping from 4 to 3
        // returns prices_Speed[3], the full price of that step.
        Earn(content.prices_Speed[static_cast<std::size_t>(*level)]);
    }
    else if (curr_ind == k_kickPage && isBK_Chosen)
    {
        m_setup.store->SetInt(PrefKeys::k_bicycleKick, 0);
        Earn(content.bkPrice);
    }
    else if (curr_ind == k_ballsPage)
    {
        m_setup.prefs->upgrBalls[static_cast<std::size_t>(curr_indBall)] = 0;
        Earn(content._ballUpgr[static_cast<std::size_t>(curr_indBall)].price);
        // A ball that was just sold cannot stay the picked one, so the choice goes back to ball 0.
        if (m_setup.store->GetInt(PickedBall::k_key) == curr_indBall)
        {
            m_setup.store->SetInt(PickedBall::k_key, 0);
        }
    }
    Redraw();
}

void Upgrades::PickBall()
{
    // ShowBall makes the pick usable only for a ball that is owned and not picked already.
    if (curr_ind != k_ballsPage || !page.pick.usable)
    {
        Warn("PickBall: the balls page shows no owned ball to pick");
        return;
    }
    m_setup.menu->PlayButtonSound();
    m_setup.store->SetInt(PickedBall::k_key, curr_indBall);
    // Rebuilds the ball's page so the button turns to the picked caption and stops taking clicks.
    ShowBall();
    ++m_revision;
}

} // namespace game
