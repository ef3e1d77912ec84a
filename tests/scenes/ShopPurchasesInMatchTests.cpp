/*
 * Buys heads, upgrades and a ball on the menu and then checks that the match started from there
 * uses them. The work is split in two: the onMenu callback, which Open runs before the match
 * begins, fills the progress store, and the lines after Open read the level's setup, player
 * movement, buttons and art. The store is the only path between the halves, so purchases have to
 * be saved before the callback ends. The second test takes the same route without buying anything.
 */
#include "LevelScene.h"
#include "engine/app/ArtTextures.h"
#include "engine/art/ArtCache.h"
#include "engine/render/Renderer.h"
#include "game/match/clock/PlusMoney.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/progression/FakeMenu.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/shop/PickedBall.h"
#include "game/progression/shop/UpgradeTexts.h"
#include "game/progression/shop/Upgrades.h"

#include <cstdlib>
#include <filesystem>

// What the heads roster and the shop sell acts in the next match.
namespace
{

using level_test::LevelScene;

class ShopPurchasesInMatch : public LevelScene
{
protected:
    /// The roster and the shop on the open menu, over its progress store.
    void OpenShop()
    {
        auto* prefs = world().FindObjectOfType<game::AllPrefsScript>();
        ASSERT_NE(prefs, nullptr);
        menuPrefs = prefs;
        // The shop object belongs to the menu scene and goes with it, so the roster and shop
        // pointers are for use inside the callback only.
        engine::GameObject& object = world().scenes().ActiveScene()->CreateGameObject("Shop");
        roster = &object.AddComponent<game::ProfileManager>(
            game::ProfileManager::Setup{&content(), prefs, &menu, &menu});
        shop = &object.AddComponent<game::Upgrades>(
            game::Upgrades::Setup{&content().upgrades, prefs, &store(), &menu});
    }

    // Takes the place of the menu flow for the roster and the shop; the test sets its state by
    // hand before using either of them.
    menu_test::FakeMenu menu;
    game::AllPrefsScript* menuPrefs = nullptr;
    game::ProfileManager* roster = nullptr;
    game::Upgrades* shop = nullptr;
};

TEST_F(ShopPurchasesInMatch, BoughtHeadLevelsBicycleKickAndBallPlayTheNextMatch)
{
    constexpr int k_legendPosition = 0;
    // Filled in by the callback and kept here, because the roster it comes from belongs to the
    // menu scene.
    int legendItem = -1;
    onMenu = [&]
    {
        Frames(1);
        OpenShop();
        menu.state = game::Menues::menuPlayers;
        // Enough for the whole list below, so no purchase can fail for lack of money.
        menuPrefs->moneyCount = 10000000;
        legendItem = roster->profBut0_2[k_legendPosition].plInd;
        // The preview of a locked head raises the purchase question, and ConfirmBuy answers it.
        roster->Preview_2(legendItem);
        roster->ConfirmBuy();
        menu.state = game::Menues::menuUpgrades;
        for (int ind : {0, 1, 2, 6})
        {
            shop->Upgrade_Choose(ind);
            // Two purchases of each upgrade give the level 2 that the match's speed, jump and
            // money checks expect.
            shop->Buy();
            shop->Buy();
        }
        // The goals have to be there before the kick is chosen, because it stays locked below
        // startGoals.
        store().SetInt(game::PrefKeys::k_totalGoals, content().upgrades.startGoals);
        shop->Upgrade_Choose(1);
        shop->Set_KickPanel(1);
        shop->Buy();
        shop->Upgrade_Choose(5);
        shop->Ball_Choose(1);
        shop->Buy();
        Frames(1); // the menu's progress store saves
        if (auto* cache = world().Service<engine::art::ArtCache>())
        {
            cache->Clear();
        }
    };
    Open(game::MatchStart{game::MatchStart::Kind::Career, 0, 0});
    // Shows that the callback really ran and set the item before it is used as an index.
    ASSERT_GE(legendItem, 0);

    EXPECT_EQ(prefs().plLg, 2);
    EXPECT_EQ(setup().plInd, legendItem);
    const auto& head = content().itemList_2[static_cast<std::size_t>(legendItem)];
    EXPECT_FLOAT_EQ(setup().plSkillSpeed, head.skill_Speed);
    EXPECT_EQ(prefs().upgrSpeed, 2);
    // The base speed is scaled first by the head's skill and then by the two bought levels: at 2
    // percent a level the second factor would be 1.04, the figure used for the jump below.
    EXPECT_NEAR(pm->maxSpeed,
                pm->Tuning().maxSpeed0 * head.skill_Speed / 100.0f *
                    (100.0f + pm->Tuning().speedUpgradePercent * 2.0f) / 100.0f,
                1e-4f);
    EXPECT_NEAR(pm->jumpForce, pm->Tuning().jumpForce0 * head.skill_Jump / 100.0f * 1.04f, 1e-3f);
    EXPECT_EQ(prefs().upgrMoney, 2);
    ASSERT_NE(hub->objLev, nullptr);
    ASSERT_NE(hub->objLev->obj_BK_But1, nullptr);
    EXPECT_TRUE(hub->objLev->obj_BK_But1->ActiveSelf()) << "the bought bicycle kick shows its button";

    // The ball wears the golden look: the level asked the art kit for it.
    // The level's textures are made once per request, so asking again is a hit.
    auto* textures = world().Service<engine::ArtTextures>();
    ASSERT_NE(textures, nullptr);
    // Taken before the request, so a rise of exactly one means the golden ball's texture already
    // existed; a first request would not count as a hit.
    const int hits = textures->HitCount();
    textures->Get(engine::art::BallRequest{engine::art::BallKind::Golden, 128});
    EXPECT_EQ(textures->HitCount(), hits + 1) << "the golden ball was asked for by the match";

    // For a look by eye: NOGGIN_SHOT_DIR/match_golden_ball.png once the ball is in play.
    if (const char* dir = std::getenv("NOGGIN_SHOT_DIR"))
    {
        // Waits until play has started and the freeze is over, so the picture shows the ball in
        // motion and not the opening.
        ASSERT_TRUE(RunUntil([this] { return pm->startGame && !pm->freezeOnStart; }, 3.0));
        Seconds(0.6);
        engine::Renderer& renderer = app().renderer();
        renderer.SetDrawHeadless(true);
        // Asks for the coming frame, and the two frames below run past it.
        renderer.RequestScreenshot(std::filesystem::path(dir) / "match_golden_ball.png",
                                   renderer.FrameIndex() + 1);
        Frames(2);
    }
}

TEST_F(ShopPurchasesInMatch, UnboughtBicycleKickAndUnownedPickedBallStayOff)
{
    onMenu = [&]
    {
        Frames(1);
        // Picks ball 2 without buying it, which leaves a choice in the store that the match has to
        // refuse.
        store().SetInt(game::PickedBall::k_key, 2);
        if (auto* cache = world().Service<engine::art::ArtCache>())
        {
            // Emptied so that nothing painted earlier can answer for the match's own requests.
            cache->Clear();
        }
    };
    Open(game::MatchStart{game::MatchStart::Kind::Career, 0, 0});
    ASSERT_NE(hub->objLev->obj_BK_But1, nullptr);
    EXPECT_FALSE(hub->objLev->obj_BK_But1->ActiveSelf());
    auto* cache = world().Service<engine::art::ArtCache>();
    ASSERT_NE(cache, nullptr);
    const int painted = cache->PaintCount();
    cache->Get(engine::art::BallRequest{engine::art::BallKind::Night, 128});
    // The count rises only if the night ball had not been painted since the cache was emptied, so
    // the match did not use it.
    EXPECT_EQ(cache->PaintCount(), painted + 1) << "a ball not owned is not played";
}

} // namespace
