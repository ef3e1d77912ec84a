/*
 * Builds the upgrades screen and then keeps it in step with the page the shop holds.
 * BuildUpgradesScreen creates the widgets, stores pointers to them in the view and wires the
 * buttons to methods of Upgrades. A click changes only the shop, which rewrites its page and
 * raises its revision; the view's Update notices the new number and lets Refresh copy the page
 * into the widgets. The view holds the shop by const pointer, so data flows from page to widgets
 * and not back. The large picture, the kick page and the balls page share one spot, and page flags
 * decide which is active.
 */
#include "game/progression/screens/UpgradesScreen.h"

#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/player/BycicleKick.h"
#include "game/progression/screens/ScreenUi.h"
#include "game/progression/shop/PickedBall.h"
#include "game/progression/shop/Upgrades.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{

using namespace screen_ui;
using engine::Vec2;

constexpr Vec2 k_topLeft{0.0f, 0.0f};
constexpr float k_tabsY = 150.0f;
constexpr float k_tabSpacing = 160.0f;
constexpr Vec2 k_pictureAt{320.0f, 420.0f};
constexpr float k_pictureEdge = 260.0f;
constexpr float k_infoX = 660.0f;
constexpr float k_infoWidth = 580.0f;
constexpr engine::Color k_tabFace = engine::Color::Hex(0x3c4d9e);
constexpr engine::Color k_shopFace = engine::Color::Hex(0x2e387a);

// Indexed by tab number, so the order must follow UpgradeIndex. TabArt answers index 5 with a ball
// before it reads this table.
const engine::art::IconKind k_tabIcons[] = {
    engine::art::IconKind::ArrowRight, engine::art::IconKind::Kick,   engine::art::IconKind::Jump,
    engine::art::IconKind::SlowMotion, engine::art::IconKind::Shield, engine::art::IconKind::Coin,
    engine::art::IconKind::Coin,
};

// The index is not checked here; callers pass 0 to k_upgradeCount - 1.
engine::art::ArtRequest TabArt(int ind, int px)
{
    if (ind == static_cast<int>(5))
    {
        return engine::art::BallRequest{engine::art::BallKind::Normal, px};
    }
    return engine::art::IconRequest{k_tabIcons[ind], px};
}

TextStyle Style(float size, bool bold = true)
{
    TextStyle style;
    style.size = size;
    style.bold = bold;
    return style;
}

// Sets only the size delta, so a button grows or shrinks about its pivot, which FaceButton leaves
// at the centre, and its neighbours stay where they are.
void Resize(engine::ui::Button& button, float edge)
{
    button.gameObject().GetComponent<engine::ui::RectTransform>()->SetSizeDelta({edge, edge});
}

} // namespace

UpgradesScreenView::UpgradesScreenView(Setup setup) : m_setup(setup)
{
    // Checked once here because Update and Refresh use the pointer without a test.
    if (!m_setup.shop)
    {
        throw std::invalid_argument("UpgradesScreenView::Setup needs the shop (the scene's Upgrades)");
    }
}

void UpgradesScreenView::Update()
{
    // Only a difference counts, not its size, so several shop changes between two updates cost one
    // redraw. m_seen starts at -1, which makes the first Update draw the page for any other
    // revision.
    if (m_seen != m_setup.shop->Revision())
    {
        Refresh();
    }
}

// The two flags are independent: usable decides whether the button takes clicks, active only picks
// the text colour, col_Stick0 for active and col_Stick1 otherwise.
void UpgradesScreenView::Caption(engine::ui::Button& button, engine::ui::Text& text, bool usable, bool active,
                                 const std::string& caption)
{
    button.SetInteractable(usable);
    text.SetText(caption);
    text.SetColor(active ? m_setup.col_Stick0 : m_setup.col_Stick1);
}

// Apart from the tab buttons, the widget pointers are used without a null check, so all of them
// must be set before the first call.
void UpgradesScreenView::Refresh()
{
    const Upgrades& shop = *m_setup.shop;
    const UpgradesPage& page = shop.page;
    // Recorded here rather than in Update, so a direct call to Refresh also spares the next Update
    // a second redraw.
    m_seen = shop.Revision();
    for (std::size_t i = 0; i < upgrButtons.size(); ++i)
    {
        // A size of 0 means the page has set none yet; the button then keeps the size it was built
        // with.
        if (upgrButtons[i] && page.upgradeButtonSizes[i] > 0.0f)
        {
            Resize(*upgrButtons[i], page.upgradeButtonSizes[i]);
        }
    }
    text_UpgradeName->SetText(page.name);
    text_UpgrDescription->SetText(page.description);
    // The cast turns a negative picture number into a huge one, so this single test rejects both
    // ends of the range and the old sprite stays.
    if (static_cast<std::size_t>(page.picture) < spr_Upgrades.size())
    {
        im_UpgradeBig->SetSprite(spr_Upgrades[static_cast<std::size_t>(page.picture)]);
    }
    // The shop leaves pictureShown true on the balls page, so ballsPage has to be tested too, or
    // the picture would lie in the same spot as the balls.
    im_UpgradeBig->gameObject().SetActive(page.pictureShown && !page.ballsPage);
    kickPage->SetActive(page.kickButtonsShown);
    if (page.kickButtonsShown)
    {
        Resize(*rect_K_But, page.kickButtonSize);
        Resize(*rect_BK_But, page.bicycleButtonSize);
        // The lock depends on goals and not on the page, so it is asked of the shop directly. It
        // is read again only when a redraw happens.
        rect_BK_But->SetInteractable(!shop.BicycleKickLocked());
    }
    ballsPage->SetActive(page.ballsPage);
    for (std::size_t i = 0; i < ballButtons.size(); ++i)
    {
        if (page.ballButtonSizes[i] > 0.0f)
        {
            Resize(*ballButtons[i], page.ballButtonSizes[i]);
        }
    }
    text_Percent->SetText(page.value);
    // Short values such as a percentage sit at the bottom of the box, just above the pips; ball
    // and bicycle kick descriptions start at the top.
    text_Percent->SetAlignment(engine::ui::HorizontalAlign::Left, page.valueTopLeft
                                                                      ? engine::ui::VerticalAlign::Top
                                                                      : engine::ui::VerticalAlign::Bottom);
    sticks->SetActive(page.marksShown && !page.ballsPage);
    for (std::size_t i = 0; i < im_Sticks.size(); ++i)
    {
        im_Sticks[i]->SetColor(page.marks[i] ? m_setup.col_Stick0 : m_setup.col_Stick1);
    }
    Caption(*but_Buy, *text_BuyButton, page.buy.usable, page.buy.active, page.buy.text);
    Caption(*but_Refund, *text_RefundButton, page.refund.usable, page.refund.active, page.refund.text);
    but_Pick->gameObject().SetActive(page.ballsPage);
    Caption(*but_Pick, *text_PickButton, page.pick.usable, page.pick.active, page.pick.text);
}

// The view is added first and its pointers are filled in as the widgets appear, so the whole
// function must finish before the view refreshes. Button callbacks hold a plain pointer to the
// shop, and the loop ones copy their index, since the loop variable is gone by the time of a
// click.
UpgradesScreen BuildUpgradesScreen(engine::Scene& scene, engine::GameObject& parent,
                                   const UpgradesContent& content, Upgrades& shop)
{
    UpgradesScreen built;
    engine::GameObject& root = Cover(scene, parent, "UpgradesScreen");
    built.root = &root;
    UpgradesScreenView::Setup setup;
    setup.shop = &shop;
    setup.col_Stick0 = content.col_Stick0;
    setup.col_Stick1 = content.col_Stick1;
    auto& view = root.AddComponent<UpgradesScreenView>(setup);
    built.view = &view;
    Upgrades* shopPtr = &shop;
    auto* cache = scene.world().Service<engine::art::ArtCache>();

    // The seven tabs.
    for (int i = 0; i < UpgradesContent::k_upgradeCount; ++i)
    {
        // Centres the row on 640, the middle of the 1280 wide canvas. With seven tabs the integer
        // half is 3, so tab 0 sits at 640 - 480 = 160, tab 3 at 640 and tab 6 at 1120.
        const float x = 640.0f + k_tabSpacing * static_cast<float>(i - UpgradesContent::k_upgradeCount / 2);
        engine::ui::Button& tab =
            FaceButton(scene, root, "Upgrade_" + std::to_string(i), "", k_topLeft, {x, k_tabsY},
                       {Upgrades::k_upgradeButton, Upgrades::k_upgradeButton}, k_tabFace,
                       [shopPtr, i] { shopPtr->Upgrade_Choose(i); });
        Picture(Cover(scene, tab.gameObject(), "Icon", 14.0f), TabArt(i, 128));
        view.upgrButtons[static_cast<std::size_t>(i)] = &tab;
        // Pushed even when there is no cache, so that a position in this list stays equal to the
        // tab number that page.picture carries.
        view.spr_Upgrades.push_back(cache ? cache->Get(TabArt(i, 256)) : nullptr);
    }

    // The large picture, or the kick page, or the balls page.
    view.im_UpgradeBig =
        &Solid(Node(scene, root, "UpgradeBig", k_topLeft, k_pictureAt, {k_pictureEdge, k_pictureEdge}),
               engine::Color{});
    engine::GameObject& kick = Node(scene, root, "KickPage", k_topLeft, k_pictureAt, {560.0f, 300.0f});
    view.kickPage = &kick;
    // The kick starts big and the bicycle kick small, the same sizes Upgrade_Choose gives the page
    // when the kick tab is opened.
    view.rect_K_But = &FaceButton(scene, kick, "KickUpgrade", "", {0.5f, 0.5f}, {-130.0f, 0.0f},
                                  {Upgrades::k_kickBig, Upgrades::k_kickBig}, k_tabFace,
                                  [shopPtr] { shopPtr->Set_KickPanel(0); });
    Picture(Cover(scene, view.rect_K_But->gameObject(), "Icon", 20.0f),
            engine::art::IconRequest{engine::art::IconKind::Kick, 256});
    view.rect_BK_But = &FaceButton(scene, kick, "BicycleKick", "", {0.5f, 0.5f}, {130.0f, 0.0f},
                                   {Upgrades::k_kickSmall, Upgrades::k_kickSmall}, k_tabFace,
                                   [shopPtr] { shopPtr->Set_KickPanel(1); });
    Picture(Cover(scene, view.rect_BK_But->gameObject(), "Icon", 20.0f),
            engine::art::IconRequest{engine::art::IconKind::OverheadKick, 256});
    // The lock over the bicycle kick until enough goals are scored.
    engine::GameObject& lockOverlay = Cover(scene, view.rect_BK_But->gameObject(), "Lock");
    // Solid ignores raycasts, so the overlay only dims the button. Clicks are held off by
    // SetInteractable in Refresh and by the lock test in Set_KickPanel.
    Solid(lockOverlay, k_backdrop);
    Picture(Node(scene, lockOverlay, "LockIcon", {0.5f, 0.0f}, {0.0f, 26.0f}, {40.0f, 40.0f}),
            engine::art::IconRequest{engine::art::IconKind::Lock, 80});
    // The lock gets pointers to the overlay it sits on and to two labels that start out empty.
    auto& lock = lockOverlay.AddComponent<BycicleKick>(content.startGoals);
    lock.obj_BK = &lockOverlay;
    lock.text_BK_0 = &Label(Node(scene, lockOverlay, "Goals", {0.5f, 0.0f}, {0.0f, 66.0f}, {150.0f, 34.0f}),
                            "", Style(30.0f));
    TextStyle caption = Style(18.0f);
    lock.text_BK = &Label(Node(scene, lockOverlay, "Caption", {0.5f, 0.0f}, {0.0f, 126.0f}, {160.0f, 70.0f}),
                          "", caption);
    built.lock = &lock;

    engine::GameObject& balls = Node(scene, root, "BallsPage", k_topLeft, k_pictureAt, {560.0f, 300.0f});
    view.ballsPage = &balls;
    for (int b = 0; b < UpgradesContent::k_ballCount; ++b)
    {
        // Balls stand 180 units apart around the page centre: ball 0 at -180, ball 1 at 0 and ball
        // 2 at 180. They sit 30 units above the middle to leave room for the pick button.
        engine::ui::Button& ball = FaceButton(scene, balls, "Ball_" + std::to_string(b), "", {0.5f, 0.5f},
                                              {-180.0f + 180.0f * static_cast<float>(b), -30.0f},
                                              {Upgrades::k_ballButton, Upgrades::k_ballButton}, k_tabFace,
                                              [shopPtr, b] { shopPtr->Ball_Choose(b); });
        Picture(Cover(scene, ball.gameObject(), "Ball", 12.0f),
                engine::art::BallRequest{PickedBall::Look(b), 192});
        view.ballButtons[static_cast<std::size_t>(b)] = &ball;
    }
    view.but_Pick = &FaceButton(scene, balls, "PickBall", "", {0.5f, 0.5f}, {0.0f, 120.0f}, {280.0f, 72.0f},
                                k_shopFace, [shopPtr] { shopPtr->PickBall(); });
    // FaceButton was given an empty text and made no label, so this one is added by hand and its
    // pointer kept for Caption to rewrite. The buy and refund buttons do the same.
    view.text_PickButton = &Label(Cover(scene, view.but_Pick->gameObject(), "Label", 6.0f), "", Style(28.0f));

    // Name, description, value, pips, buy and refund.
    TextStyle name = Style(40.0f);
    name.align = engine::ui::HorizontalAlign::Left;
    // The nodes of this column use a top left pivot, so their left edges line up at k_infoX
    // whatever their widths.
    view.text_UpgradeName = &Label(
        Node(scene, root, "UpgradeName", k_topLeft, {k_infoX, 240.0f}, {k_infoWidth, 52.0f}, {0.0f, 0.0f}),
        "", name);
    TextStyle body = Style(24.0f, false);
    body.align = engine::ui::HorizontalAlign::Left;
    body.vertical = engine::ui::VerticalAlign::Top;
    body.wrap = true;
    view.text_UpgrDescription = &Label(Node(scene, root, "UpgrDescription", k_topLeft, {k_infoX, 300.0f},
                                            {k_infoWidth, 90.0f}, {0.0f, 0.0f}),
                                       "", body);
    TextStyle value = Style(30.0f);
    value.align = engine::ui::HorizontalAlign::Left;
    // This box also shows the longer ball and bicycle kick descriptions, which need more than one
    // line.
    value.wrap = true;
    view.text_Percent =
        &Label(Node(scene, root, "Percent", k_topLeft, {k_infoX, 396.0f}, {k_infoWidth, 80.0f}, {0.0f, 0.0f}),
               "", value);
    engine::GameObject& sticks =
        Node(scene, root, "Sticks", k_topLeft, {k_infoX, 490.0f}, {k_infoWidth, 36.0f}, {0.0f, 0.0f});
    view.sticks = &sticks;
    for (int i = 0; i < UpgradesContent::k_levelCount; ++i)
    {
        // Pips are 22 wide at a step of 29, which leaves gaps of 7. The last of 20 starts at 19 *
        // 29 = 551 and ends at 573, inside the 580 of the column.
        view.im_Sticks[static_cast<std::size_t>(i)] =
            &Solid(Node(scene, sticks, "Stick_" + std::to_string(i), k_topLeft,
                        {static_cast<float>(i) * 29.0f, 0.0f}, {22.0f, 36.0f}, {0.0f, 0.0f}),
                   content.col_Stick1);
    }
    // The position is the button's centre: 660 + 170 = 830 with a width of 340 spans 660 to 1000.
    // Refund spans 1020 to 1240, which leaves a gap of 20 and ends flush with the info column.
    view.but_Buy = &FaceButton(scene, root, "Buy", "", k_topLeft, {k_infoX + 170.0f, 600.0f}, {340.0f, 90.0f},
                               k_shopFace, [shopPtr] { shopPtr->Buy(); });
    view.text_BuyButton = &Label(Cover(scene, view.but_Buy->gameObject(), "Label", 6.0f), "", Style(28.0f));
    view.but_Refund = &FaceButton(scene, root, "Refund", "", k_topLeft, {k_infoX + 470.0f, 600.0f},
                                  {220.0f, 90.0f}, k_shopFace, [shopPtr] { shopPtr->Refund(); });
    view.text_RefundButton =
        &Label(Cover(scene, view.but_Refund->gameObject(), "Label", 6.0f), "", Style(28.0f));
    return built;
}

} // namespace game
