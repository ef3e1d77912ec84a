#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/progression/PrefKeys.h"
#include "scenes/CareerSimulation.h"
#include "scenes/GameScenes.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// The career autopilot plays through the real menu and level from a fresh data folder: the same
// seed gives the same report, and what the report says was bought is what the store holds.
namespace
{

/// A fresh application on an empty data folder with the game's scenes, in the menu. `money` is
/// stored before the first menu opening, whose reset keeps it (in memory) as the starting money.
struct FreshGame
{
    explicit FreshGame(int money = 0)
        : content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        app.world().SetService<game::ContentDatabase>(&content);
        scenes::RegisterGameScenes(app.app());
        app.app().prefs().SetInt(game::PrefKeys::k_moneyCount, money);
        app.world().scenes().LoadScene(scenes::k_menuName);
        app.world().ApplyPendingLoad();
    }
    std::string Run(const scenes::CareerOptions& options, scenes::CareerReport& report)
    {
        std::ostringstream out;
        report = scenes::RunCareer(app.app(), options, out);
        return out.str();
    }
    game::ContentDatabase content; // outlives the application, which holds it as a service
    testing_support::TestApp app;
};

scenes::CareerOptions FewMatches(game::CareerStrategy strategy)
{
    scenes::CareerOptions options;
    options.seed = 5;
    options.strategy = strategy;
    options.matchLimit = 4;
    options.matchesPerDay = 1; // a daily reward at every menu visit after the first
    return options;
}

TEST(CareerSimulation, TheSameSeedGivesTheSameReportAndTheStoreHoldsWhatItSays)
{
    const scenes::CareerOptions options = FewMatches(game::CareerStrategy::UpgradesFirst);
    scenes::CareerReport first;
    scenes::CareerReport second;
    std::string firstText;
    std::string secondText;
    int storedSpeed = 0;
    int storedKick = 0;
    int storedJump = 0;
    // Enough for speed, kick and jump 1 and speed 2 at the first visit (a level needs more money
    // than its price).
    const std::vector<int> prices =
        game::ContentDatabase::Load(content_test::ShippedContentFolder()).upgrades.prices_Speed;
    const int startMoney = 3 * prices[0] + prices[1] + 1;
    {
        FreshGame game(startMoney);
        firstText = game.Run(options, first);
        engine::PreferenceStore& store = game.app.app().prefs();
        storedSpeed = store.GetInt(game::PrefKeys::k_upgradeSpeed);
        storedKick = store.GetInt(game::PrefKeys::k_upgradeKick);
        storedJump = store.GetInt(game::PrefKeys::k_upgradeJump);
    }
    {
        FreshGame game(startMoney);
        secondText = game.Run(options, second);
    }
    EXPECT_EQ(firstText, secondText);
    EXPECT_EQ(first.matches, 4);
    EXPECT_FALSE(first.finished);
    EXPECT_NE(firstText.find("totals: 4 matches"), std::string::npos) << firstText;
    const scenes::CareerLeague& league = first.leagues[0];
    EXPECT_EQ(league.matches, 4);
    EXPECT_EQ(league.levels[0], storedSpeed);
    EXPECT_EQ(league.levels[1], storedKick);
    EXPECT_EQ(league.levels[2], storedJump);
    EXPECT_GE(storedSpeed, 2) << firstText;
    EXPECT_GE(storedKick, 1);
    EXPECT_GE(storedJump, 1);
    EXPECT_GE(league.spent, 3 * prices[0] + prices[1]);
    EXPECT_NE(league.bought.front(), "") << firstText;
    EXPECT_EQ(league.bought.front(), "speed 1") << "the cheapest level, speed on a tie";
}

TEST(CareerSimulation, NoPurchasesKeepsTheFirstHeadAndBuysNothing)
{
    FreshGame game;
    scenes::CareerReport report;
    const std::string text = game.Run(FewMatches(game::CareerStrategy::NoPurchases), report);
    const scenes::CareerLeague& league = report.leagues[0];
    EXPECT_TRUE(league.bought.empty()) << text;
    EXPECT_EQ(league.spent, 0);
    EXPECT_EQ(league.levels, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(league.head, game.content.itemList[game::ContentDatabase::k_firstLaunchMainItem].name);
    EXPECT_EQ(league.money, game.app.app().prefs().GetInt(game::PrefKeys::k_moneyCount));
    EXPECT_EQ(league.earned, league.money) << "everything earned is still there";
}

} // namespace
