/*
 * Plays the heads screen and the upgrades screen by clicking their buttons, then checks widgets,
 * progress fields and stored preferences. Open stores the wanted screen in `shown` and loads the
 * Menu scene, whose callback runs Build; Build makes the progress objects, points the fixture's
 * members at them and lays out that one screen. Clicks find objects by name and run a frame, so
 * the views can be read straight after. The pointers are null until Open has run and are replaced
 * on every load. The last test lays the finished canvas out at three heights instead of clicking.
 */
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/ContentDatabase.h"
#include "game/content/ContentFolder.h"
#include "game/match/player/BycicleKick.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/FakeMenu.h"
#include "game/progression/PrefKeys.h"
#include "game/progression/ProgressDefaults.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/screens/CurrentProfilePanel.h"
#include "game/progression/screens/HeadsScreen.h"
#include "game/progression/screens/ScreenUi.h"
#include "game/progression/screens/UpgradesScreen.h"
#include "game/progression/shop/PickedBall.h"
#include "game/progression/shop/Upgrades.h"
#include "support/TestApp.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The heads screen and the upgrades screen in a small menu scene of their own, wired as the menu's
// builder wires them: one call per screen.
namespace
{

using game::FrameColour;

enum class Shown
{
    Heads,
    Upgrades,
};

class ShopScreens : public ::testing::Test
{
protected:
    static constexpr engine::PointerId k_finger = 1;

    ShopScreens() : m_content(game::ContentDatabase::Load(content_test::ShippedContentFolder()))
    {
        // The world is handed the address of the fixture's database, which Build also uses for the
        // objects it creates.
        world().SetService<game::ContentDatabase>(&m_content);
        world().scenes().Register(game::AllPrefsScript::k_menuBuildIndex, "Menu",
                                  [this](engine::Scene& scene) { Build(scene); });
    }

    // With `beforeReopen` the scene is loaded twice: the callback edits the store after the first
    // load, and the second load builds new objects that start from the edited values. Without it
    // one load is enough.
    void Open(Shown which = Shown::Heads, const std::function<void()>& beforeReopen = {})
    {
        shown = which;
        world().scenes().LoadScene("Menu");
        world().ApplyPendingLoad();
        if (beforeReopen)
        {
            // The first scene gets a frame before the edit, so whatever it stores in that frame is
            // already there and cannot land on top of the edited values.
            m_app.Frames(1);
            beforeReopen();
            world().scenes().LoadScene("Menu");
            world().ApplyPendingLoad();
        }
        m_app.Frames(1);
    }

    /// Clicks the button of the active object `name` as a finger would, then runs a frame.
    void Click(const std::string& name)
    {
        engine::GameObject* object = world().Find(name);
        // A failed ASSERT returns from this helper but does not stop the calling test, so the name
        // in the message tells which click went wrong.
        ASSERT_NE(object, nullptr) << name;
        auto* button = object->GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->Interactable()) << name;
        button->Press(k_finger);
        button->Release(k_finger, true);
        m_app.Frames(1);
    }
    /// Writes the next frame to NOGGIN_SHOT_DIR/`file` when that folder is given.
    void Screenshot(const std::string& file)
    {
        const char* dir = std::getenv("NOGGIN_SHOT_DIR");
        // Without the variable no frames are run, with it two more pass, so the checks after a
        // screenshot must hold in both cases.
        if (!dir)
        {
            return;
        }
        engine::Renderer& renderer = m_app.app().renderer();
        renderer.SetDrawHeadless(true);
        // The shot is asked for the frame after the current index; the two frames below run past
        // it before drawing is switched off again.
        renderer.RequestScreenshot(std::filesystem::path(dir) / file, renderer.FrameIndex() + 1);
        m_app.Frames(2);
        renderer.SetDrawHeadless(false);
    }

    void Frames(int count = 1) { m_app.Frames(count); }
    engine::World& world() { return m_app.world(); }
    engine::PreferenceStore& store() { return m_app.app().prefs(); }
    const game::ContentDatabase& content() const { return m_content; }
    // A head's state is checked by its showcase tint: gray while it is still for sale, orange once
    // it is the current one.
    engine::Color ColourOf(const game::HeadButtonWidgets& w) const { return w.showcase->GetColor(); }

    // Build reads this during the load, so Open sets it before calling LoadScene.
    Shown shown = Shown::Heads;
    menu_test::FakeMenu menu;
    // These four point into the scene loaded last. A pointer or cell reference kept from before
    // another Open must not be used after it.
    game::AllPrefsScript* prefs = nullptr;
    game::ProfileManager* roster = nullptr;
    game::Upgrades* shop = nullptr;
    game::CurrentProfilePanel* panel = nullptr;
    // Build assigns just the one that matches `shown`; the other keeps what an earlier load left
    // in it, so read only the screen that was opened.
    game::HeadsScreen heads;
    game::UpgradesScreen upgrades;
    engine::GameObject* canvas = nullptr;

private:
    // The order follows the setups: prefs comes first because the shop, the panel and the roster
    // are all given it, and the roster is created before the heads screen that takes it.
    void Build(engine::Scene& scene)
    {
        using namespace game::screen_ui;
        game::AllPrefsScript::Setup prefsSetup;
        prefsSetup.defaults = game::ProgressDefaults::FromContent(m_content);
        prefsSetup.version = "1.0-test";
        prefs = &scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(prefsSetup));

        canvas = &scene.CreateGameObject("MenuCanvas");
        canvas->AddComponent<engine::ui::RectTransform>().Stretch();
        canvas->AddComponent<engine::ui::Canvas>();
        Solid(*canvas, engine::Color::Hex(0x2b6e4a));

        shop = &scene.CreateGameObject("Upgrades")
                    .AddComponent<game::Upgrades>(
                        game::Upgrades::Setup{&m_content.upgrades, prefs, &store(), &menu});
        // The panel is needed by the roster, and the roster by the heads screen that owns the
        // panel's final place. The slot therefore starts at the scene's root and moves under
        // `heads.side` later; with the upgrades screen it stays at the root.
        engine::GameObject& panelSlot = scene.CreateGameObject("PanelSlot");
        panel = &game::BuildCurrentProfilePanel(scene, panelSlot, m_content, *prefs);
        roster = &scene.CreateGameObject("ProfileManager")
                      .AddComponent<game::ProfileManager>(
                          game::ProfileManager::Setup{&m_content, prefs, &menu, panel});
        // Panel and roster refer to each other: the roster gets the panel in its setup, and the
        // panel gets the roster here, once both exist.
        panel->Connect(*roster);

        if (shown == Shown::Heads)
        {
            menu.state = game::Menues::menuPlayers;
            heads = game::BuildHeadsScreen(scene, *canvas, m_content, *roster);
            // The current-head panel in the free box beside the grid.
            panelSlot.transform().SetParent(&heads.side->transform(), false);
            panelSlot.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 10.0f},
                                                                      {340.0f, 330.0f});
            // The pivot equals the anchor given to Place, (0.5, 0), so the offset of 10 is
            // measured between matching points of the panel and the side box.
            panelSlot.GetComponent<engine::ui::RectTransform>()->SetPivot({0.5f, 0.0f});
        }
        else
        {
            menu.state = game::Menues::menuUpgrades;
            upgrades = game::BuildUpgradesScreen(scene, *canvas, m_content.upgrades, *shop);
        }
    }

    // Declared before m_app and so destroyed after it: the world and the objects in its scenes
    // hold this database's address.
    game::ContentDatabase m_content;
    testing_support::TestApp m_app;
};

// Follows one purchase from start to end: a gray cell with a price plate, the question in the
// dialog, then the price taken from 50000 and the cell turned orange without its plate.
TEST_F(ShopScreens, BuyingALockedHeadThroughTheDialogMakesItCurrentAndOrange)
{
    Open(Shown::Heads, [this] { store().SetInt(game::PrefKeys::k_moneyCount, 50000); });
    Screenshot("heads_filtered.png");
    // The screen opens on a filtered list; showing all countries first keeps the cell used below
    // from depending on that filter.
    Click("Country_All");
    EXPECT_TRUE(roster->showAll);
    Screenshot("heads_all.png");

    const int position = 4;
    const int price = content().roster.moneyCoast[position];
    auto& cell = heads.view->main[position];
    EXPECT_TRUE(cell.pricePlate->ActiveSelf());
    EXPECT_EQ(cell.moneyCoast->GetText(), game::CommonUtilsPloxen::MoneyString(price));
    // This literal and the position above are tied to the shipped content and must change with it.
    EXPECT_EQ(cell.nameLabel->GetText(), "#46");
    EXPECT_EQ(ColourOf(cell), content().roster.col_Gray);

    Click("Head_" + std::to_string(position));
    ASSERT_TRUE(heads.view->dialog->ActiveSelf());
    EXPECT_EQ(heads.view->dialogText->GetText(),
              "Do you want to buy this head for " + game::CommonUtilsPloxen::MoneyString(price) + "?");
    Screenshot("heads_buy_dialog.png");
    Click("BuyYes");
    EXPECT_FALSE(heads.view->dialog->ActiveSelf());
    EXPECT_EQ(prefs->moneyCount, 50000 - price);
    EXPECT_EQ(ColourOf(cell), content().roster.col_Orange);
    EXPECT_FALSE(cell.pricePlate->ActiveSelf());
    // The cell reached through item 35 must show blue, not orange, now that the bought head is the
    // current one.
    const int first = content().itemList[35].plInd;
    EXPECT_EQ(ColourOf(heads.view->main[static_cast<std::size_t>(first)]), content().roster.col_Blue);
    // The saved index is the profile button's `plInd`, not the position in the grid; the two need
    // not be equal.
    EXPECT_EQ(prefs->playerIndex, roster->profBut0[position].plInd);
    EXPECT_FALSE(panel->isChange) << "the current-head panel redrew";
}

TEST_F(ShopScreens, NotEnoughMoneyOffersOnlyNoAndTheFilterShowsOneCountry)
{
    // No money is stored here, so the test relies on the default amount being too small for the
    // head it clicks.
    Open();
    Click("Country_All");
    Click("Head_2_10");
    ASSERT_TRUE(heads.view->dialog->ActiveSelf());
    EXPECT_EQ(heads.view->dialogText->GetText(), "You have not enough money on this player");
    // The same dialog serves as a plain notice: the yes button is hidden and the remaining one is
    // captioned Back instead of offering a choice.
    EXPECT_FALSE(heads.view->yes->gameObject().ActiveSelf());
    EXPECT_EQ(heads.view->noCaption->GetText(), "Back");
    Click("BuyNo");
    EXPECT_FALSE(heads.view->dialog->ActiveSelf());

    // The enum's number doubles as the index into the per-country counter texts.
    const int ireland = static_cast<int>(game::Names::CountryName::Ireland);
    Click("Country_Ireland");
    EXPECT_EQ(heads.view->countTexts[static_cast<std::size_t>(ireland)]->GetText(), "1/2");
    int shownCells = 0;
    // Cells filtered out stay in the lists and are merely inactive, so the active ones are
    // counted, not the list sizes. The total of 2 agrees with the second number of the "1/2"
    // counter.
    for (const auto* group : {&heads.view->main, &heads.view->legend})
    {
        for (const auto& w : *group)
        {
            shownCells += w.root->ActiveSelf() ? 1 : 0;
        }
    }
    EXPECT_EQ(shownCells, 2) << "Main and Legend heads of the country together";
}

TEST_F(ShopScreens, UpgradePagesBuyRefundTheLockedBicycleKickAndPickABall)
{
    Open(Shown::Upgrades,
         [this]
         {
             store().SetInt(game::PrefKeys::k_moneyCount, 200000);
             // Four goals below the threshold, so the lock must read 4 whatever `startGoals` is in
             // the content.
             store().SetInt(game::PrefKeys::k_totalGoals, content().upgrades.startGoals - 4);
         });
    shop->Upgrade_Choose(0);
    // The page is chosen by a direct call here, not by Click, so the frame has to be run by hand
    // before the button is used.
    Frames();
    Click("Buy");
    EXPECT_EQ(prefs->upgrSpeed, 1);
    EXPECT_EQ(upgrades.view->text_Percent->GetText(), "Speed: 102%");
    // With one level bought, stick 0 carries the first colour and stick 1 still the second, which
    // shows where the bought levels end.
    EXPECT_EQ(upgrades.view->im_Sticks[0]->GetColor(), content().upgrades.col_Stick0);
    EXPECT_EQ(upgrades.view->im_Sticks[1]->GetColor(), content().upgrades.col_Stick1);
    Screenshot("upgrades_speed.png");
    Click("Refund");
    EXPECT_EQ(prefs->upgrSpeed, 0);
    // The refund gives back the full price: the amount is again the 200000 stored at the start,
    // and with level 0 there is nothing further to refund.
    EXPECT_EQ(prefs->moneyCount, 200000);
    EXPECT_FALSE(upgrades.view->but_Refund->Interactable());

    Click("Upgrade_1");
    EXPECT_TRUE(upgrades.view->kickPage->ActiveSelf());
    EXPECT_FALSE(upgrades.view->rect_BK_But->Interactable()) << "locked until enough goals";
    ASSERT_NE(upgrades.lock, nullptr);
    EXPECT_TRUE(upgrades.lock->obj_BK->ActiveSelf());
    EXPECT_EQ(upgrades.lock->text_BK_0->GetText(), "4");
    EXPECT_EQ(upgrades.lock->text_BK->GetText(), "goals to\nunlock\nbycicle kick!");
    Screenshot("upgrades_kick_locked.png");

    Click("Upgrade_5");
    EXPECT_TRUE(upgrades.view->ballsPage->ActiveSelf());
    EXPECT_FALSE(upgrades.view->sticks->ActiveSelf());
    Click("Ball_1");
    Click("Buy");
    EXPECT_EQ(prefs->upgrBalls[1], 1);
    // Buying the ball also puts it in play; no click on the pick button is needed before the
    // caption says so.
    EXPECT_EQ(upgrades.view->text_PickButton->GetText(), "Playing");
    Screenshot("upgrades_balls.png");
    Click("Ball_0");
    Click("PickBall");
    // Read from the store and not from the screen, so this proves that going back to ball 0 was
    // saved.
    EXPECT_EQ(game::PickedBall::Read(store()), 0);
}

// The goal count equals `startGoals` exactly, so this checks the boundary: reaching the number is
// enough, passing it is not required.
TEST_F(ShopScreens, BicycleKickOpensOnceEnoughGoalsAreScored)
{
    Open(Shown::Upgrades,
         [this]
         {
             store().SetInt(game::PrefKeys::k_moneyCount, 1000000);
             store().SetInt(game::PrefKeys::k_totalGoals, content().upgrades.startGoals);
         });
    Click("Upgrade_1");
    EXPECT_FALSE(upgrades.lock->obj_BK->ActiveSelf());
    // Opened and bought are separate keys: this one is set by the goals alone, while
    // `k_bicycleKick` becomes 1 after the purchase below.
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_isBicycleKickOpened), 1);
    Click("BicycleKick");
    EXPECT_EQ(upgrades.view->text_UpgrDescription->GetText(), "Bycicle kick.");
    Screenshot("upgrades_kick_open.png");
    Click("Buy");
    EXPECT_EQ(store().GetInt(game::PrefKeys::k_bicycleKick), 1);
    EXPECT_EQ(upgrades.view->text_BuyButton->GetText(), "Already got");
}

/// Lays `object`'s subtree out under `parent` and calls `visit` with each node's canvas rectangle;
/// a scroll view's content is not entered (it may run past the view by design).
void Walk(const engine::GameObject& object, const engine::ui::RectLayout& parent,
          const std::function<void(const engine::GameObject&, const engine::RectF&)>& visit)
{
    const auto* rect = object.GetComponent<engine::ui::RectTransform>();
    // A node without a RectTransform passes its parent's layout on unchanged, so its children are
    // placed as if it were not there.
    const engine::ui::RectLayout layout = rect ? rect->Layout(parent) : parent;
    if (object.ActiveSelf() && object.Name() != "Content")
    {
        visit(object, layout.CanvasRect());
    }
    // An inactive node ends the walk for its whole subtree, so hidden pages and dialogs are not
    // measured.
    if (!object.ActiveSelf() || object.Name() == "Content")
    {
        return;
    }
    for (const engine::Transform* child : object.transform().Children())
    {
        Walk(child->gameObject(), layout, visit);
    }
}

TEST_F(ShopScreens, BothScreensFitTheCanvasesOfTheThreeWindowSizes)
{
    // 1280 x 720, 1920 x 1200 and 1024 x 768 give canvases 1280 wide and this tall.
    for (Shown which : {Shown::Heads, Shown::Upgrades})
    {
        Open(which);
        if (which == Shown::Upgrades)
        {
            shop->Upgrade_Choose(5);
            Frames();
        }
        // The width is held at 1280 and the height follows the window's shape: 1200 * 1280 / 1920
        // = 800 and 768 * 1280 / 1024 = 960.
        for (float height : {720.0f, 800.0f, 960.0f})
        {
            // The layout starts from a root made by hand, so one loaded scene serves all three
            // heights without resizing a window.
            engine::ui::RectLayout root;
            root.rect = {0.0f, 0.0f, 1280.0f, height};
            int nodes = 0;
            Walk(*canvas, root,
                 [&](const engine::GameObject& node, const engine::RectF& r)
                 {
                     ++nodes;
                     // Half a unit of slack on each side absorbs rounding in the layout.
                     EXPECT_GE(r.x, -0.5f) << node.Name() << " at height " << height;
                     EXPECT_GE(r.y, -0.5f) << node.Name() << " at height " << height;
                     EXPECT_LE(r.x + r.w, 1280.5f) << node.Name() << " at height " << height;
                     EXPECT_LE(r.y + r.h, height + 0.5f) << node.Name() << " at height " << height;
                 });
            // Without a minimum, an empty or inactive canvas would pass because nothing was
            // checked.
            EXPECT_GE(nodes, 10);
        }
    }
}

} // namespace
