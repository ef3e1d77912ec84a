/*
 * Builds the heads screen once and then keeps its widgets in step with the roster.
 * BuildHeadsScreen creates the country strip, the grid cells and the buy dialog, and stores
 * pointers to them in a HeadsScreenView. Button clicks call the ProfileManager and leave the
 * widgets alone; the view notices a changed roster revision in Update, and Refresh copies the new
 * state across. Widgets and roster data are paired purely by index, so the view's vectors must be
 * filled in roster and country order.
 */
#include "game/progression/screens/HeadsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/content/ContentDatabase.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/screens/ScreenUi.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game
{

namespace
{

using namespace screen_ui;
using engine::Vec2;

constexpr Vec2 k_topLeft{0.0f, 0.0f};
constexpr Vec2 k_centre{0.5f, 0.5f};
// Screen areas: the strip under the menu's title bar, the grid under it, the side box at the right.
constexpr float k_stripTop = 84.0f;
constexpr float k_stripHeight = 96.0f;
// 84 + 96 + 12 = 192: the grid and the side box both start 12 units under the strip.
constexpr float k_gridTop = k_stripTop + k_stripHeight + 12.0f;
constexpr float k_sideWidth = 380.0f;
constexpr float k_margin = 20.0f;
// The height of 88 leaves a rim of 4 units above and below inside the 96 unit strip.
constexpr Vec2 k_stripEntry{192.0f, 88.0f};
constexpr float k_portrait = 116.0f;
constexpr float k_skillBarHeight = 60.0f; ///< at skill 100
constexpr engine::Color k_plate = engine::Color::Hex(0x5a5f6e, 0.92f);
constexpr engine::Color k_cellBack = engine::Color::Hex(0x222a63);
constexpr engine::Color k_speedColour = engine::Color::Hex(0x4cc25a);
constexpr engine::Color k_kickColour = engine::Color::Hex(0xf0493e);
constexpr engine::Color k_jumpColour = engine::Color::Hex(0x3a8ef0);
constexpr engine::Color k_stripFace = engine::Color::Hex(0x3c4d9e);
constexpr engine::Color k_yesFace = engine::Color::Hex(0x4cc25a);
constexpr engine::Color k_noFace = engine::Color::Hex(0xe0463c);

TextStyle Style(float size, bool bold = true)
{
    TextStyle style;
    style.size = size;
    style.bold = bold;
    return style;
}

// A template because main and legend heads are different types with the same field names. The cell
// is made at the content's origin and gets its place in Refresh, which also replaces the "#" label
// and the empty price with the roster's texts.
template <class Item>
HeadButtonWidgets BuildCell(engine::Scene& scene, engine::GameObject& content, const ContentDatabase& data,
                            const Item& item, int position, const std::string& name, float skillScale)
{
    HeadButtonWidgets w;
    engine::GameObject& root =
        Node(scene, content, name, k_topLeft, {0.0f, 0.0f},
             {HeadsScreenView::k_cellWidth, HeadsScreenView::k_cellHeight}, {0.0f, 0.0f});
    w.root = &root;
    w.showcase = &Solid(root, engine::Color::Hex(0x8a8f9c));
    w.showcase->SetRaycastTarget(true);
    w.button = &root.AddComponent<engine::ui::Button>();
    w.button->SetTargetGraphic(w.showcase);
    // The inset of 5 leaves the showcase image visible around the edge as the coloured frame.
    Solid(Cover(scene, root, "Back", 5.0f), k_cellBack);

    const Countries& country = data.countries[static_cast<std::size_t>(item.cntrInd)];
    Picture(Node(scene, root, "Icon", {0.5f, 0.0f}, {0.0f, 10.0f}, {k_portrait, k_portrait}, {0.5f, 0.0f}),
            engine::art::HeadRequest{item.look, 128, true});
    Picture(Node(scene, root, "Leg", k_topLeft, {10.0f, 92.0f}, {44.0f, 44.0f}, {0.0f, 0.0f}),
            engine::art::BootRequest{country.stCol, country.endCol, 64});
    const float skills[] = {item.skill_Speed, item.skill_Kick, item.skill_Jump};
    const engine::Color colours[] = {k_speedColour, k_kickColour, k_jumpColour};
    for (int i = 0; i < 3; ++i)
    {
        // The pivot at the bottom left puts each foot at y 150, so the bars grow upwards. They are
        // 7 wide at a step of 9, starting at x 128, 137 and 146. With a skillScale of 60, a skill
        // of 50 gives 0.5 * 60 = 30 units.
        Solid(Node(scene, root, std::string("Skill") + std::to_string(i), k_topLeft,
                   {128.0f + 9.0f * static_cast<float>(i), 150.0f}, {7.0f, skills[i] / 100.0f * skillScale},
                   {0.0f, 1.0f}),
              colours[i]);
    }
    engine::GameObject& band = Node(scene, root, "NameBand", {0.5f, 1.0f}, {0.0f, -5.0f},
                                    {HeadsScreenView::k_cellWidth - 10.0f, 40.0f}, {0.5f, 1.0f});
    w.showcase_2 = &Solid(band, engine::Color::Hex(0x8a8f9c));
    w.nameLabel = &Label(Cover(scene, band, "Name"), "#" + std::to_string(position), Style(22.0f));

    engine::GameObject& plate = Node(scene, root, "PricePlate", {0.5f, 0.0f}, {0.0f, 118.0f},
                                     {HeadsScreenView::k_cellWidth - 10.0f, 34.0f}, {0.5f, 0.0f});
    Solid(plate, k_plate);
    Picture(Node(scene, plate, "Lock", {0.0f, 0.5f}, {18.0f, 0.0f}, {28.0f, 28.0f}),
            engine::art::IconRequest{engine::art::IconKind::Lock, 56});
    TextStyle price = Style(19.0f);
    w.moneyCoast = &Label(
        Span(scene, plate, "Price", {0.0f, 0.0f}, {1.0f, 1.0f}, {34.0f, 0.0f}, {-2.0f, 0.0f}), "", price);
    w.pricePlate = &plate;
    // Created after the other children so that it lies over the portrait, bars and price. Refresh
    // switches it by the roster's lockedObj.
    w.lockedObj = &Cover(scene, root, "Placeholder", 5.0f);
    Solid(*w.lockedObj, k_cellBack);
    return w;
}

/// The country's name as the strip shows it: long names give way to the shorter identifier.
std::string StripName(const Countries& country)
{
    constexpr std::size_t k_longest = 16;
    if (country.name.size() <= k_longest)
    {
        return country.name;
    }
    std::string shorter(ToString(country.country));
    std::replace(shorter.begin(), shorter.end(), '_', ' ');
    // The identifier is used only when it really is shorter, even if it is still over the limit: a
    // 20 character name with an 18 character identifier shows the identifier. Sizes count bytes,
    // so accented letters in UTF-8 count more than once.
    return shorter.size() < country.name.size() ? shorter : country.name;
}

/// The bar under a strip button that marks the filter in use.
engine::ui::Image& ChosenMark(engine::Scene& scene, engine::GameObject& button, engine::Color colour)
{
    return Solid(Span(scene, button, "Chosen", {0.0f, 1.0f}, {1.0f, 1.0f}, {10.0f, -12.0f}, {-10.0f, -4.0f}),
                 colour);
}

/// A flag of the country's three colours.
void Flag(engine::Scene& scene, engine::GameObject& parent, const Countries& country)
{
    engine::GameObject& flag =
        Node(scene, parent, "Flag", {0.0f, 0.0f}, {8.0f, 10.0f}, {54.0f, 36.0f}, {0.0f, 0.0f});
    Solid(flag, k_ink);
    const engine::Color stripes[] = {country.stCol, country.endCol, country.stadCol};
    for (int i = 0; i < 3; ++i)
    {
        // Three stripes of 16.67 fill x 2 to 52 of the 54 wide flag, which leaves the ink showing
        // as a 2 unit border on all sides.
        Solid(Node(scene, flag, "Stripe", {0.0f, 0.0f}, {2.0f + 16.67f * static_cast<float>(i), 2.0f},
                   {16.67f, 32.0f}, {0.0f, 0.0f}),
              stripes[i]);
    }
}

} // namespace

HeadsScreenView::HeadsScreenView(Setup setup) : m_setup(setup)
{
    if (!m_setup.roster)
    {
        throw std::invalid_argument("HeadsScreenView::Setup needs the roster (the scene's ProfileManager)");
    }
}

engine::Color HeadsScreenView::Colour(int frame) const
{
    switch (static_cast<FrameColour>(frame))
    {
    case FrameColour::Gray:
        return m_setup.col_Gray;
    case FrameColour::Blue:
        return m_setup.col_Blue;
    case FrameColour::Orange:
        return m_setup.col_Orange;
    }
    // A value outside the enum falls back to gray instead of failing.
    return m_setup.col_Gray;
}

void HeadsScreenView::Update()
{
    // m_seen starts at -1, so the first frame refreshes for any other revision. Several roster
    // changes within one frame cost a single refresh.
    if (m_seen != m_setup.roster->Revision())
    {
        Refresh();
    }
}

void HeadsScreenView::Refresh()
{
    const ProfileManager& roster = *m_setup.roster;
    m_seen = roster.Revision();
    // Counts the shown cells across both groups. It lives outside the lambda so that the legend
    // heads carry on in the slot after the last main head.
    int cell = 0;
    auto apply = [&](const std::vector<ProfileSampleButton>& model, std::vector<HeadButtonWidgets>& widgets)
    {
        // Stops at the shorter of the two vectors, so a roster with more or fewer buttons than
        // there are widgets can't index past either end.
        for (std::size_t i = 0; i < widgets.size() && i < model.size(); ++i)
        {
            const ProfileSampleButton& b = model[i];
            HeadButtonWidgets& w = widgets[i];
            w.root->SetActive(b.shown);
            w.showcase->SetColor(Colour(static_cast<int>(b.showcase)));
            w.showcase_2->SetColor(Colour(static_cast<int>(b.showcase_2)));
            w.pricePlate->SetActive(b.pricePlate);
            w.moneyCoast->SetText(b.moneyCoast);
            w.nameLabel->SetText(b.nameLabel);
            w.lockedObj->SetActive(b.lockedObj);
            // A hidden head takes no slot, so the heads after it close the gap. It keeps the
            // position it last had.
            if (!b.shown)
            {
                continue;
            }
            // Fills row by row. With 5 columns, cell 7 lands in column 2 of row 1, at x = 8 + 2 *
            // 168 = 344 and y = 8 + 1 * 208 = 216.
            const int column = cell % m_setup.columns;
            const int row = cell / m_setup.columns;
            w.root->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
                {k_cellGap + static_cast<float>(column) * (k_cellWidth + k_cellGap),
                 k_cellGap + static_cast<float>(row) * (k_cellHeight + k_cellGap)});
            ++cell;
        }
    };
    apply(roster.profBut0, main);
    apply(roster.profBut0_2, legend);
    if (gridContent)
    {
        // Rounds up so that a partly filled row counts: 11 cells in 5 columns give (11 + 4) / 5 =
        // 3 rows and a height of 8 + 3 * 208 = 632. With no cells the rows are 0 and only the gap
        // of 8 remains.
        const int rows = (cell + m_setup.columns - 1) / m_setup.columns;
        gridContent->SetSizeDelta(
            {gridContent->SizeDelta().x, k_cellGap + static_cast<float>(rows) * (k_cellHeight + k_cellGap)});
    }
    for (std::size_t k = 0; k < countTexts.size() && k < roster.text_opndPlayers.size(); ++k)
    {
        countTexts[k]->SetText(roster.text_opndPlayers[k]);
    }
    // The strip entry of the filter wears the current head's colour; entry 0 is "All".
    const std::size_t chosen = roster.showAll ? 0 : static_cast<std::size_t>(roster.cntr_int0) + 1;
    for (std::size_t k = 0; k < countryFaces.size(); ++k)
    {
        countryFaces[k]->gameObject().SetActive(k == chosen);
    }
    // The strip scrolls only when the filter itself changed. Otherwise each roster change, such as
    // opening the dialog, would pull the strip back from where the player had scrolled it.
    if (roster.showAll != m_lastShowAll || roster.cntr_int0 != m_lastCountry)
    {
        m_lastShowAll = roster.showAll;
        m_lastCountry = roster.cntr_int0;
        RevealCountry(chosen);
    }
    // The builder sets the dialog together with its text, buttons and caption, so this one test
    // stands for all of them. Code that fills the view by hand must do the same.
    if (dialog)
    {
        dialog->SetActive(roster.dialog.open);
        dialogText->SetText(roster.dialog.text);
        yes->gameObject().SetActive(roster.dialog.yesShown);
        noCaption->SetText(roster.dialog.noCaption);
    }
}

// Scrolls the strip by the least amount that brings the whole button into view, and leaves it
// alone if it already is. Entry 0 is "All", so country k is entry k + 1.
void HeadsScreenView::RevealCountry(std::size_t entry)
{
    if (!strip || entry >= countryFaces.size())
    {
        return;
    }
    const auto* button = countryFaces[entry]
                             ->gameObject()
                             .transform()
                             .Parent()
                             ->gameObject()
                             .GetComponent<engine::ui::RectTransform>();
    const engine::RectF view = engine::ui::RectTransform::LayoutOf(strip->gameObject()).CanvasRect();
    // Strip buttons are positioned by their centre, hence the half width. In a 1240 wide view,
    // entry 6 has its centre at 4 + 6 * 196 + 96 = 1276 and spans 1180 to 1372; from scroll 0 the
    // strip moves to 1372 - 1240 = 132.
    const float left = button->AnchoredPosition().x - k_stripEntry.x / 2.0f;
    // The content moves left as the strip scrolls, so its position is the negated scroll distance,
    // both here and when it is written back.
    float scroll = -strip->ContentPosition().x;
    if (left < scroll)
    {
        scroll = left;
    }
    else if (left + k_stripEntry.x > scroll + view.w)
    {
        scroll = left + k_stripEntry.x - view.w;
    }
    strip->SetContentPosition({-std::max(0.0f, scroll), 0.0f});
}

// Position is the index in the roster, not the packed slot. The cell's place comes from the last
// Refresh, so after a filter change Refresh must run first. A group other than k_legend is taken
// as main.
void HeadsScreenView::Reveal(int group, int position)
{
    const auto& widgets = group == ProfileManager::k_legend ? legend : main;
    if (!grid || !gridContent || position < 0 || static_cast<std::size_t>(position) >= widgets.size())
    {
        return;
    }
    const auto* cell =
        widgets[static_cast<std::size_t>(position)].root->GetComponent<engine::ui::RectTransform>();
    const engine::RectF view = engine::ui::RectTransform::LayoutOf(grid->gameObject()).CanvasRect();
    // Cells have their pivot at the top left, so y is already the top edge and needs no half
    // height, unlike x in RevealCountry.
    const float top = cell->AnchoredPosition().y;
    float scroll = -grid->ContentPosition().y;
    if (top < scroll)
    {
        scroll = top;
    }
    else if (top + k_cellHeight > scroll + view.h)
    {
        // Lines the cell's bottom edge up with the view's. A cell in row 4 has its top at 8 + 4 *
        // 208 = 840; in a view 500 high the scroll becomes 840 + 200 - 500 = 540.
        scroll = top + k_cellHeight - view.h;
    }
    grid->SetContentPosition({0.0f, -std::max(0.0f, scroll)});
}

HeadsScreen BuildHeadsScreen(engine::Scene& scene, engine::GameObject& parent, const ContentDatabase& content,
                             ProfileManager& roster)
{
    HeadsScreen built;
    engine::GameObject& root = Cover(scene, parent, "HeadsScreen");
    built.root = &root;

    // The country strip: "All", then one button per country with its count.
    engine::GameObject& strip = Span(scene, root, "CountryStrip", {0.0f, 0.0f}, {1.0f, 0.0f},
                                     {k_margin, k_stripTop}, {-k_margin, k_stripTop + k_stripHeight});
    strip.AddComponent<engine::ui::RectMask>();
    Solid(strip, engine::Color::Hex(0x1b1b24, 0.35f)).SetRaycastTarget(true);
    auto& stripScroll = strip.AddComponent<engine::ui::ScrollView>();
    stripScroll.SetVertical(false);
    stripScroll.SetMovementType(engine::ui::MovementType::Clamped);
    const int entries = static_cast<int>(content.countries.size()) + 1;
    // Each entry takes its width of 192 plus a gap of 4, after a leading gap of 4. Ten countries
    // and "All" give 4 + 11 * 196 = 2160.
    engine::GameObject& stripContent =
        Node(scene, strip, "Content", k_topLeft, {0.0f, 0.0f},
             {4.0f + static_cast<float>(entries) * (k_stripEntry.x + 4.0f), k_stripHeight}, {0.0f, 0.0f});
    stripScroll.SetContent(stripContent.GetComponent<engine::ui::RectTransform>());
    built.countryStrip = &stripScroll;

    // Slot 0 has its centre at x 100, slot 1 at 296, and so on in steps of 196. RevealCountry
    // relies on these centres.
    auto stripButton = [&](int slot, const std::string& name,
                           std::function<void()> clicked) -> engine::ui::Button&
    {
        return FaceButton(scene, stripContent, name, "", k_topLeft,
                          {4.0f + static_cast<float>(slot) * (k_stripEntry.x + 4.0f) + k_stripEntry.x / 2.0f,
                           4.0f + k_stripEntry.y / 2.0f},
                          k_stripEntry, k_stripFace, std::move(clicked));
    };
    // The click handlers run after this function has returned, so they capture a copy of this
    // pointer and no reference to a local.
    ProfileManager* rosterPtr = &roster;
    engine::ui::Button& all = stripButton(0, "Country_All", [rosterPtr] { rosterPtr->ViewAllPlayers(); });
    Label(Cover(scene, all.gameObject(), "Label", 6.0f), "All", Style(28.0f));
    built.countryButtons.push_back(&all);

    // The canvas is 1280 units wide at every aspect; taller windows get more rows in view.
    const float gridWidth = engine::ui::k_referenceSize.x - k_margin - k_sideWidth;
    HeadsScreenView::Setup viewSetup;
    // Takes one gap off for the left edge and then counts whole cells with their gaps: with a
    // width of 1280 - 20 - 380 = 880, 872 / 168 gives 5 columns. The minimum of 1 matters because
    // Refresh divides by this number.
    viewSetup.columns =
        std::max(1, static_cast<int>((gridWidth - HeadsScreenView::k_cellGap) /
                                     (HeadsScreenView::k_cellWidth + HeadsScreenView::k_cellGap)));
    viewSetup.roster = &roster;
    viewSetup.col_Gray = content.roster.col_Gray;
    viewSetup.col_Blue = content.roster.col_Blue;
    viewSetup.col_Orange = content.roster.col_Orange;
    // Added before the loops below because they push their widgets straight into the view's
    // vectors.
    auto& view = root.AddComponent<HeadsScreenView>(viewSetup);
    built.view = &view;
    view.strip = &stripScroll;
    // The mark for "All" must go in first, which shifts countryFaces by one against the country
    // index. countTexts has no entry for "All" and is not shifted.
    view.countryFaces.push_back(&ChosenMark(scene, all.gameObject(), content.roster.col_Orange));

    for (std::size_t k = 0; k < content.countries.size(); ++k)
    {
        const Countries& country = content.countries[k];
        // Captured by value, so each button keeps its own country index.
        const int cntr_int = static_cast<int>(k);
        engine::ui::Button& button =
            stripButton(cntr_int + 1, "Country_" + std::string(ToString(country.country)),
                        [rosterPtr, cntr_int] { rosterPtr->ViewPlayersFromCountry(cntr_int); });
        Flag(scene, button.gameObject(), country);
        TextStyle countStyle = Style(22.0f);
        countStyle.align = engine::ui::HorizontalAlign::Left;
        view.countTexts.push_back(&Label(Node(scene, button.gameObject(), "Count", k_topLeft, {70.0f, 10.0f},
                                              {100.0f, 36.0f}, {0.0f, 0.0f}),
                                         "", countStyle));
        TextStyle nameStyle = Style(18.0f);
        Label(Node(scene, button.gameObject(), "Name", k_topLeft, {4.0f, 50.0f},
                   {k_stripEntry.x - 8.0f, 30.0f}, {0.0f, 0.0f}),
              StripName(country), nameStyle);
        built.countryButtons.push_back(&button);
        view.countryFaces.push_back(&ChosenMark(scene, button.gameObject(), content.roster.col_Orange));
    }

    // The grid of both age groups, packed by the view.
    engine::GameObject& grid = Span(scene, root, "HeadsGrid", {0.0f, 0.0f}, {1.0f, 1.0f},
                                    {k_margin, k_gridTop}, {-k_sideWidth, -k_margin});
    grid.AddComponent<engine::ui::RectMask>();
    Solid(grid, engine::Color::Hex(0x1b1b24, 0.35f)).SetRaycastTarget(true);
    auto& gridScroll = grid.AddComponent<engine::ui::ScrollView>();
    gridScroll.SetHorizontal(false);
    gridScroll.SetMovementType(engine::ui::MovementType::Clamped);
    // The height of 100 only lasts until the first Refresh, which sets it from the number of rows
    // and keeps the width.
    engine::GameObject& cells =
        Node(scene, grid, "Content", k_topLeft, {0.0f, 0.0f}, {gridWidth, 100.0f}, {0.0f, 0.0f});
    gridScroll.SetContent(cells.GetComponent<engine::ui::RectTransform>());
    view.grid = &gridScroll;
    view.gridContent = cells.GetComponent<engine::ui::RectTransform>();

    const int mainCount = static_cast<int>(content.roster.Players.size());
    for (int i = 0; i < mainCount; ++i)
    {
        // The head at this position, looked up as the roster fills its buttons.
        const ProfileItem* item = &content.itemList[0];
        for (const ProfileItem& candidate : content.itemList)
        {
            if (candidate.plInd == i)
            {
                item = &candidate;
            }
        }
        // Labels count down from the roster's size: with 30 heads, position 0 reads "#30" and
        // position 29 reads "#1".
        HeadButtonWidgets w = BuildCell(scene, cells, content, *item, mainCount - i,
                                        "Head_" + std::to_string(i), k_skillBarHeight);
        // plInd is read from the roster at click time and not stored here, so the handler follows
        // the button's current contents.
        w.button->OnClick().Add(
            [rosterPtr, i] { rosterPtr->Preview(rosterPtr->profBut0[static_cast<std::size_t>(i)].plInd); });
        // Pushed in position order, because Refresh and Reveal index this vector by roster
        // position. The copy holds only pointers to widgets the scene already has.
        view.main.push_back(w);
    }
    const int legendCount = static_cast<int>(content.roster.Players_2.size());
    for (int i = 0; i < legendCount; ++i)
    {
        // Same search as for the main heads, with the same need for at least one item. The two
        // groups have separate numbering, vectors and preview calls, so a legend position must not
        // be used with profBut0.
        const ProfileItem_2* item = &content.itemList_2[0];
        for (const ProfileItem_2& candidate : content.itemList_2)
        {
            if (candidate.plInd == i)
            {
                item = &candidate;
            }
        }
        HeadButtonWidgets w = BuildCell(scene, cells, content, *item, legendCount - i,
                                        "Head_2_" + std::to_string(i), k_skillBarHeight);
        w.button->OnClick().Add(
            [rosterPtr, i]
            { rosterPtr->Preview_2(rosterPtr->profBut0_2[static_cast<std::size_t>(i)].plInd); });
        view.legend.push_back(w);
    }

    // Runs from 360 to 20 units left of the right edge, which leaves 340 units of width and a gap
    // of 20 to the grid.
    built.side = &Span(scene, root, "HeadsSide", {1.0f, 0.0f}, {1.0f, 1.0f},
                       {-k_sideWidth + k_margin, k_gridTop}, {-k_margin, -k_margin});

    // The buy dialog over everything.
    engine::GameObject& dialog = Cover(scene, root, "BuyDialog");
    // The backdrop covers the whole screen and takes the pointer, so the heads and the strip
    // beneath can't be clicked while the dialog is open.
    Solid(dialog, k_backdrop).SetRaycastTarget(true);
    const Vec2 panelSize{720.0f, 320.0f};
    engine::GameObject& panel = Node(scene, dialog, "Panel", k_centre, {0.0f, 0.0f}, panelSize);
    PanelFace(panel, panelSize, 56);
    Label(Node(scene, panel, "Title", {0.5f, 0.0f}, {0.0f, 28.0f}, {600.0f, 48.0f}), "New head",
          Style(30.0f));
    TextStyle body = Style(28.0f);
    body.wrap = true;
    view.dialogText =
        &Label(Node(scene, panel, "Text", {0.5f, 0.0f}, {0.0f, 130.0f}, {640.0f, 110.0f}), "", body);
    view.yes = &FaceButton(scene, panel, "BuyYes", "Yes", {0.5f, 1.0f}, {-130.0f, -66.0f}, {220.0f, 80.0f},
                           k_yesFace, [rosterPtr] { rosterPtr->ConfirmBuy(); });
    view.no = &FaceButton(scene, panel, "BuyNo", "", {0.5f, 1.0f}, {130.0f, -66.0f}, {220.0f, 80.0f},
                          k_noFace, [rosterPtr] { rosterPtr->CloseDialog(); });
    // The No button gets an empty caption and a label of its own, since Refresh changes this text
    // with the state of the dialog.
    view.noCaption =
        &Label(Cover(scene, view.no->gameObject(), "Label", 6.0f), BuyDialog::k_no, Style(28.0f));
    view.dialog = &dialog;
    // Starts hidden; Refresh shows it when roster.dialog.open is set.
    dialog.SetActive(false);
    return built;
}

} // namespace game
