/*
 * Builds the menu scene in one pass: game objects and widgets first, then the behaviours that
 * drive them, each handed pointers to what it needs. A local Builder carries the scene, content
 * and language script through small helpers that create nodes, labels, pictures and buttons. Many
 * buttons are made before the behaviour they call exists, so their clicks hold a shared cell with
 * a pointer that is filled later in the pass. Behaviours that need each other are made one after
 * the other and joined by a closing Connect, SetLinks or SetMenuLinks call, which makes the order
 * of construction part of the contract.
 */
#include "scenes/MenuScene.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/art/ArtCache.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/DebugConsole.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/CommonUtilsPloxen.h"
#include "game/common/PanelStyle.h"
#include "game/common/SinkingButton.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/setup/Buffer.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/GameManager.h"
#include "game/progression/ProgressDefaults.h"
#include "game/progression/menu/AllAwardsScript.h"
#include "game/progression/menu/CareerManager.h"
#include "game/progression/menu/EverydayReward.h"
#include "game/progression/menu/LanguageScript.h"
#include "game/progression/menu/MenuAnimations.h"
#include "game/progression/menu/MenuFocus.h"
#include "game/progression/menu/MenuHooks.h"
#include "game/progression/menu/MenuMatchStart.h"
#include "game/progression/menu/MenuShop.h"
#include "game/progression/menu/MenuWidgets.h"
#include "game/progression/menu/Objects_Menu.h"
#include "game/progression/menu/SettingsPanel.h"
#include "game/progression/menu/SettingsScreen.h"
#include "game/progression/menu/TopPanelManager.h"
#include "game/progression/roster/ProfileManager.h"
#include "game/progression/screens/CurrentProfilePanel.h"
#include "game/progression/screens/HeadsScreen.h"
#include "game/progression/screens/UpgradesScreen.h"
#include "game/progression/shop/Upgrades.h"
#include "scenes/GameScenes.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenes
{

namespace
{
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace art = engine::art;

// Sort orders of the two canvases. The awards canvas needs the larger number, so that its backdrop
// and dialogs lie over the menu and its top panel.
constexpr int k_menuCanvasOrder = 0;
constexpr int k_awardsCanvasOrder = 50;
using game::panel_style::k_buttonFont;
using game::panel_style::k_outline;
using game::panel_style::k_titleBar;
using game::panel_style::k_titleFont;
// Height of the bar along the top edge. The shade behind the upgrades shop starts 6 below it, at
// 90, so a change here moves that box as well.
constexpr float k_topBar = 84.0f;
constexpr float k_bodyFont = 24.0f;
constexpr float k_smallFont = 20.0f;
constexpr Vec2 k_centre{0.5f, 0.5f};
constexpr Vec2 k_subMenuPanel{1220.0f, 560.0f};
constexpr Vec2 k_headPanel{380.0f, 430.0f};
constexpr Vec2 k_profileBox{340.0f, 330.0f};
// Edge of a win mark and the distance between mark centres, which leaves 8 between neighbours.
// Five marks in a row reach from -66 to 66 around the card's centre, so a cup card must be wider
// than 132.
constexpr float k_markEdge = 20.0f;
constexpr float k_markStep = 28.0f;
// The ring is a disc of this edge with a smaller disc laid over it: 124 - 2 * 14 leaves an inner
// disc of 96, and the uncovered rim of 14 is what shows as the ring.
constexpr float k_ringEdge = 124.0f;
constexpr float k_ringWidth = 14.0f;
constexpr Vec2 k_dialogButton{230.0f, 76.0f};
constexpr Vec2 k_languageButton{340.0f, 64.0f};

constexpr Color k_ink = Color::Hex(0x1b1b24);
constexpr Color k_paper = Color::Hex(0xfdfcf7);
constexpr Color k_gold = Color::Hex(0xffc83a);
constexpr Color k_green = Color::Hex(0x4cc25a);
constexpr Color k_topBarColour = Color::Hex(0x1b1b24, 0.72f);
constexpr Color k_cardTop = Color::Hex(0x3c4d9e);
constexpr Color k_cardBottom = Color::Hex(0x222a63);

/// The pictures: null without an art cache (tests build the scene without one).
std::shared_ptr<const engine::Image> Art(engine::World& world, const art::ArtRequest& request)
{
    // Callers pass the result straight to SetSprite, so a missing picture leaves an image without
    // a sprite. BuildBackdrop checks for that and sets a plain colour in its place.
    return game::ArtPicture(world, request);
}

/// `picture` with its colours turned to a dim grey (a locked cup).
std::shared_ptr<const engine::Image> Greyed(const std::shared_ptr<const engine::Image>& picture)
{
    // No picture gives no grey picture either, so the career cards can be built without an art
    // cache.
    if (!picture)
    {
        return nullptr;
    }
    // Works on a copy: the gold cup it comes from is shared by the cards and must keep its
    // colours.
    auto grey = std::make_shared<engine::Image>(*picture);
    for (std::uint32_t& p : grey->pixels)
    {
        // A pixel holds alpha in its top byte, then red, green and blue. Alpha goes back
        // unchanged, so the grey cup keeps the same transparent edges as the gold one.
        const std::uint32_t a = p >> 24;
        const float r = static_cast<float>((p >> 16) & 0xff);
        const float g = static_cast<float>((p >> 8) & 0xff);
        const float b = static_cast<float>(p & 0xff);
        // The weights add up to 1, and the factor 0.75 darkens the result: white (255, 255, 255)
        // gives 191.25, cut to 191. The value therefore stays below 256 and can be shifted into
        // the three colour bytes without a mask.
        const auto l = static_cast<std::uint32_t>((0.3f * r + 0.59f * g + 0.11f * b) * 0.75f);
        p = (a << 24) | (l << 16) | (l << 8) | l;
    }
    return grey;
}

/// The few things every piece of the builder needs.
struct Builder
{
    // These are references, and the Builder itself is a local of BuildMenuScene. A click handler
    // runs long after that function has returned, so it must copy the pointers it needs out of the
    // Builder and never capture the Builder by reference.
    engine::Scene& scene;
    engine::World& world;
    const game::ContentDatabase& content;
    // Null until BuildMenuScene has created the language script. The Caption overload that makes a
    // label dereferences it unchecked, so no captioned widget may be built before that.
    game::LanguageScript* language = nullptr;
    /// Filled once the menu objects exist; the buttons' clicks play through it.
    std::shared_ptr<game::Objects_Menu*> objects = std::make_shared<game::Objects_Menu*>(nullptr);

    // Adds no RectTransform, unlike Node and Stretched. Callers that need other anchors add their
    // own, and the heads side panel relies on this to get its rectangle only once its final parent
    // exists.
    GameObject& Child(GameObject& parent, const std::string& name)
    {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        return object;
    }
    /// A `size` box whose centre sits `position` from `anchor` of the parent.
    GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size)
    {
        // Anchors are fractions of the parent with y = 0 at the top, and y grows downwards. A
        // title at anchor {0.5, 0} and position {0, k_titleBar / 2} thus fills the strip along the
        // top edge, while things anchored at y = 1 need a negative y to stay inside.
        GameObject& object = Child(parent, name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.Place(anchor, position, size);
        rect.SetPivot(k_centre);
        return object;
    }
    GameObject& Centred(GameObject& parent, const std::string& name, Vec2 position, Vec2 size)
    {
        return Node(parent, name, k_centre, position, size);
    }
    GameObject& Stretched(GameObject& parent, const std::string& name, float inset = 0.0f)
    {
        GameObject& object = Child(parent, name);
        object.AddComponent<ui::RectTransform>().Stretch(inset);
        return object;
    }

    // Looks the caption up and throws when the content lacks it, so a forgotten translation stops
    // the scene from being built and names the missing id instead of leaving a blank button.
    const game::MenuCaption& Caption(const std::string& id) const
    {
        const game::MenuCaption* caption = content.menu.Caption(id);
        if (!caption)
        {
            throw std::invalid_argument(std::string(game::ContentDatabase::k_menuFile) +
                                        ": captions: the menu needs \"" + id +
                                        "\"; add it with its translations");
        }
        return *caption;
    }

    // The text is shown as given and is not registered for translation; use Caption for words that
    // depend on the language. The colour starts as k_paper, and callers that want another one set
    // it on the returned label.
    ui::Text& Label(GameObject& object, const std::string& text, float size, ui::FontFace face,
                    ui::HorizontalAlign align = ui::HorizontalAlign::Center)
    {
        auto& label = object.AddComponent<ui::Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetFace(face);
        label.SetColor(k_paper);
        label.SetAlignment(align, ui::VerticalAlign::Middle);
        if (face == ui::FontFace::Bold)
        {
            label.SetOutline(k_outline, k_ink);
        }
        return label;
    }
    /// A label showing caption `id` in the stored language.
    ui::Text& Caption(GameObject& object, const std::string& id, float size, ui::FontFace face,
                      ui::HorizontalAlign align = ui::HorizontalAlign::Center)
    {
        // The English words go in first, then the label is handed to the language script, which
        // holds the translations for it from here on.
        const game::MenuCaption& caption = Caption(id);
        ui::Text& label = Label(object, caption.english, size, face, align);
        language->Add(caption, &label);
        return label;
    }

    // An image without a sprite, so the colour fills the whole box. Raycasts are off unless asked
    // for; backdrops pass true so that a click on them stops there and does not reach the menu
    // below.
    ui::Image& Solid(GameObject& object, Color colour, bool raycast = false)
    {
        auto& image = object.AddComponent<ui::Image>();
        image.SetColor(colour);
        image.SetRaycastTarget(raycast);
        return image;
    }
    // Pictures are decoration and take no raycasts. Without that, a coin, ring or star lying on a
    // button or card would catch the click meant for it.
    ui::Image& Picture(GameObject& object, const art::ArtRequest& request)
    {
        auto& image = object.AddComponent<ui::Image>();
        image.SetSprite(Art(world, request));
        image.SetRaycastTarget(false);
        return image;
    }
    // Describes a panel picture as large as the box it fills, with fractions of a pixel cut off. A
    // titleBar of 0 gives a panel without a bar, as the cup cards use.
    art::PanelRequest PanelArt(Vec2 size, int titleBar, Color top = k_cardTop, Color bottom = k_cardBottom,
                               float radius = 24.0f)
    {
        art::PanelRequest request;
        request.look.top = top;
        request.look.bottom = bottom;
        request.look.titleBarPx = titleBar;
        request.look.cornerRadiusPx = radius;
        request.widthPx = static_cast<int>(size.x);
        request.heightPx = static_cast<int>(size.y);
        return request;
    }
    /// A round picture: a disc in one colour, outlined (a ring's track and fill).
    art::PanelRequest Disc(float edge, Color colour)
    {
        // A square panel whose corner radius is half its edge is a circle: edge 124 gives radius
        // 62. Both gradient ends get the same colour, so the disc is flat.
        return PanelArt({edge, edge}, 0, colour, colour, edge * 0.5f);
    }

    /// A framed panel with a title bar; the title is caption `titleId`.
    GameObject& Panel(GameObject& parent, const std::string& name, Vec2 size, const std::string& titleId)
    {
        GameObject& panel = Centred(parent, name, {0.0f, 0.0f}, size);
        panel.AddComponent<ui::Image>().SetSprite(Art(world, PanelArt(size, static_cast<int>(k_titleBar))));
        GameObject& title =
            Node(panel, "Title", {0.5f, 0.0f}, {0.0f, k_titleBar * 0.5f}, {size.x - 40.0f, k_titleBar});
        Caption(title, titleId, k_titleFont, ui::FontFace::Bold);
        return panel;
    }

    /// A pressable button with a sinking face; the click plays the menu's click first.
    ui::Button& Button(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                       Color face, std::function<void()> clicked)
    {
        // The click handler holds the shared cell, not the Objects_Menu pointer, because that
        // behaviour is created near the end of the build, after nearly every button. While the
        // cell is empty the click sound is skipped, but the action itself still runs.
        GameObject& object = Node(parent, name, anchor, position, size);
        ui::Button& button = game::MakeSinkingButton(object, face, size,
                                                     [cell = objects, clicked = std::move(clicked)]
                                                     {
                                                         if (*cell)
                                                         {
                                                             (*cell)->Button_Sound();
                                                         }
                                                         clicked();
                                                     });
        return button;
    }
    /// A button with a caption filling it.
    ui::Button& CaptionButton(GameObject& parent, const std::string& name, const std::string& captionId,
                              Vec2 anchor, Vec2 position, Vec2 size, Color face,
                              std::function<void()> clicked, ui::Text** label = nullptr,
                              float font = k_buttonFont)
    {
        // The optional `label` hands the text back to callers whose button changes its words
        // later, such as the exit button and the dialog's no button. The text box is inset by 8 so
        // that the words keep clear of the button's edge.
        ui::Button& button = Button(parent, name, anchor, position, size, face, std::move(clicked));
        ui::Text& text =
            Caption(Stretched(button.gameObject(), "Label", 8.0f), captionId, font, ui::FontFace::Bold);
        if (label)
        {
            *label = &text;
        }
        return button;
    }
};

GameObject& CanvasObject(Builder& b, const char* name, int order)
{
    // Created without a parent, as the root of its own canvas. The two canvases are ordered by
    // `order`, not by when they were created.
    GameObject& object = b.scene.CreateGameObject(name);
    object.AddComponent<ui::RectTransform>().Stretch();
    object.AddComponent<ui::Canvas>().SetSortOrder(order);
    return object;
}

Vec2 CanvasSize(engine::World& world)
{
    // Without a canvas system the reference size stands in, so the backdrop pictures still get a
    // usable width and height.
    auto* canvases = world.Service<ui::CanvasSystem>();
    return canvases ? canvases->CanvasSize() : ui::k_referenceSize;
}

/// The stadium of the first career game behind everything, the grass at the bottom.
void BuildBackdrop(Builder& b, GameObject& canvas)
{
    const Vec2 size = CanvasSize(b.world);
    GameObject& sky = b.Stretched(canvas, "Backdrop");
    // Takes the first stadium without a check, so the content must hold at least one.
    const auto& stadium = b.content.stadiums.stadiums.front().look;
    auto& picture =
        b.Picture(sky, art::StadiumRequest{stadium, static_cast<int>(size.x), static_cast<int>(size.y)});
    if (!picture.Sprite())
    {
        picture.SetColor(Color::Hex(0x3c4d9e));
    }
    // Both anchors lie on the bottom edge and span the full width, so a width delta of 0 means as
    // wide as the canvas. With the pivot on the bottom edge as well, the height of 150 grows
    // upwards.
    GameObject& grass = b.Child(canvas, "Grass");
    auto& rect = grass.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 150.0f});
    auto& grassPicture = b.Picture(grass, art::PitchRequest{static_cast<int>(size.x), 150, {}});
    if (!grassPicture.Sprite())
    {
        grassPicture.SetColor(k_green);
    }
}

struct TopPanel
{
    ui::Text* money = nullptr;
};

TopPanel BuildTopPanel(Builder& b, GameObject& canvas)
{
    TopPanel top;
    GameObject& bar = b.Child(canvas, "TopPanel");
    auto& rect = bar.AddComponent<ui::RectTransform>();
    // Anchored to both top corners with the pivot on the top edge: the bar is as wide as the
    // canvas and its height hangs down from the top.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({0.0f, k_topBar});
    b.Solid(bar, k_topBarColour);
    b.Label(b.Node(bar, "Title", {0.5f, 0.5f}, {0.0f, 0.0f}, {560.0f, k_topBar}), "NOGGIN LEAGUE", 44.0f,
            ui::FontFace::Bold)
        .SetColor(k_gold);
    b.Picture(b.Node(bar, "Coin", {0.0f, 0.5f}, {56.0f, 0.0f}, {52.0f, 52.0f}),
              art::IconRequest{art::IconKind::Coin, 104});
    // Left empty here. The label goes back to BuildMenuScene, which passes it to the
    // TopPanelManager together with the stored progress.
    top.money = &b.Label(b.Node(bar, "Money", {0.0f, 0.5f}, {210.0f, 0.0f}, {250.0f, k_topBar}), "", 32.0f,
                         ui::FontFace::Bold, ui::HorizontalAlign::Left);
    return top;
}

} // namespace

// The components receive pointers into `content` (upgrades, career, the whole database), so it
// must outlive the scene. The order below matters: the store and language script come before the
// widgets, the widgets before the behaviours that drive them, and the links back to the flow
// controller last.
void BuildMenuScene(engine::Scene& scene, const game::ContentDatabase& content)
{
    engine::World& world = scene.world();
    // Checked before any object is created, so a missing store fails with a clear message and
    // leaves no half-built menu behind.
    auto* store = world.Service<engine::PreferenceStore>();
    if (!store)
    {
        throw std::runtime_error(
            "scene \"Menu\" needs the preference store: register it with World::SetService");
    }
    // May be null, for example in a test without an application. The two handlers that use it, for
    // opening a page and for today's date, check it each time they run.
    auto* app = world.Service<engine::Application>();
    game::menu_animations::RegisterProperties();
    const game::MenuContent& menu = content.menu;
    const game::MenuLayout& layout = menu.layout;

    // The store first: every behaviour below reads it at its creation.
    game::AllPrefsScript::Setup prefsSetup;
    prefsSetup.defaults = game::ProgressDefaults::FromContent(content);
    auto& prefs =
        scene.CreateGameObject("AllPrefs").AddComponent<game::AllPrefsScript>(std::move(prefsSetup));
    // The menu's names index holds only the store, the carrier and the flow controller: the match's
    // behaviours are the level's.
    auto& hub = scene.CreateGameObject("Scripts").AddComponent<game::Scripts>();
    // The match-setup carrier is made once and then survives every load.
    auto* carrier = world.FindObjectOfType<game::Buffer>(true);
    if (!carrier)
    {
        carrier = &scene.CreateGameObject("Buffer").AddComponent<game::Buffer>();
    }
    // The carrier outlives this scene while the hub belongs to it, so the link from carrier to hub
    // is set on every build, also when an existing carrier was found. Otherwise it would still
    // point at the hub of the scene before.
    hub.alPrScr = &prefs;
    hub.buf = carrier;
    carrier->scr = &hub;

    Builder b{scene, world, content};
    GameObject& scripts = scene.CreateGameObject("MenuScripts");
    // The last setup value loads the menu scene again by name, so a reload after a change of
    // language builds the widgets afresh. This script must exist before the first captioned label
    // below.
    b.language = &scripts.AddComponent<game::LanguageScript>(
        game::LanguageScript::Setup{store, ui::FontFace::Bold,
                                    [&world]
                                    {
                                        world.scenes().LoadScene(k_menuName);
                                    }});
    auto& flow = scripts.AddComponent<game::GameManager>();
    hub.gM = &flow;
    flow.scr = &hub;

    // Sound: the music loop and the clicks.
    GameObject& audio = scene.CreateGameObject("MenuAudio");
    auto& music = b.Child(audio, "MainTheme").AddComponent<engine::AudioSource>(std::string("menu_music"));
    music.SetLoop(true);
    music.SetPlayOnAwake(true);
    music.SetVolume(menu.musicVolume);
    music.SetGroup(engine::AudioGroup::Music);
    // A second source beside the music, so a click does not interrupt the theme. It is not told to
    // loop or to play on awake; Objects_Menu receives it below as the source for button sounds.
    auto& clicks = b.Child(audio, "Buttons").AddComponent<engine::AudioSource>(std::string("click"));
    clicks.SetVolume(menu.clickVolume);

    GameObject& canvas = CanvasObject(b, "MenuCanvas", k_menuCanvasOrder);
    BuildBackdrop(b, canvas);
    const TopPanel top = BuildTopPanel(b, canvas);

    // A bundle of pointers that the click handlers copy by value. The copies stay good after this
    // function returns, because what they point to is owned by the scene, the services or the
    // content and not by this local.
    game::MenuMatchStart matchStart{&prefs, carrier, &flow, store, &content};

    // The main menu: the current head on the left, the main buttons on the right.
    GameObject& mainMenu = b.Stretched(canvas, "MainMenu");
    // Unscaled time lets the menu's animations run at normal speed even if the game's time scale
    // is lowered or zero. The sub-menus and the awards panel do the same.
    auto& mainAnimator = mainMenu.AddComponent<engine::Animator>(game::menu_animations::MainMenu());
    mainAnimator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    std::vector<std::pair<const char*, std::function<void()>>> mainButtons;
    // Shares the Builder's cell and keeps it alive once the Builder is gone. The handlers below
    // dereference its content without a check, so none of them may run before Objects_Menu has
    // been created and stored in it.
    const auto objectsCell = b.objects;
    GameObject& buttons = b.Stretched(mainMenu, "MainButtons");
    // The order here is the order on screen and also the index into mainButtonList. The keyboard
    // focus set-up near the end picks entries 0, 2 and 3 by number, so inserting or moving an
    // entry means changing it there too.
    const struct
    {
        const char* name;
        const char* caption;
        Color face;
        std::function<void()> clicked;
    } mains[] = {
        {"CareerButton", "main.career", menu.col_Career,
         [objectsCell]
         {
             (*objectsCell)->Menu_Tournaments(true);
         }},
        {"RandomButton", "main.random", menu.col_Random,
         [matchStart]
         {
             matchStart.StartRandomGame();
         }},
        {"HeadsButton", "main.heads", menu.col_Heads,
         [objectsCell]
         {
             (*objectsCell)->Menu_Players(true);
         }},
        {"UpgradesButton", "main.upgrades", menu.col_Upgrades,
         [objectsCell]
         {
             (*objectsCell)->Menu_Upgrades(true);
         }},
    };
    float y = layout.mainFirstY;
    std::vector<ui::Button*> mainButtonList;
    for (const auto& entry : mains)
    {
        // Anchored to the top right corner, so mainColumnX is measured from the right edge. Each
        // button sits mainSpacing lower than the one before; the fourth is at mainFirstY + 3 *
        // mainSpacing.
        mainButtonList.push_back(&b.CaptionButton(buttons, entry.name, entry.caption, {1.0f, 0.0f},
                                                  {layout.mainColumnX, y}, layout.mainButton, entry.face,
                                                  entry.clicked));
        y += layout.mainSpacing;
    }

    // Positions are centres: 40 + 380 / 2 = 230 puts the left edge 40 from the canvas edge, and a
    // centre at 360 with a height of 430 spans 145 to 575 from the top.
    GameObject& headPanel =
        b.Node(mainMenu, "CurrentHead", {0.0f, 0.0f}, {40.0f + k_headPanel.x * 0.5f, 360.0f}, k_headPanel);
    headPanel.AddComponent<ui::Image>().SetSprite(
        Art(world, b.PanelArt(k_headPanel, static_cast<int>(k_titleBar))));
    b.Caption(b.Node(headPanel, "Title", {0.5f, 0.0f}, {0.0f, k_titleBar * 0.5f},
                     {k_headPanel.x - 30.0f, k_titleBar}),
              "main.head", 30.0f, ui::FontFace::Bold);
    // The chosen head with its boot and skill bars, redrawn when the roster changes it.
    GameObject& profileBox = b.Node(headPanel, "Profile", {0.5f, 0.0f},
                                    {0.0f, k_titleBar + 12.0f + k_profileBox.y * 0.5f}, k_profileBox);
    game::CurrentProfilePanel& profilePanel =
        game::BuildCurrentProfilePanel(scene, profileBox, content, prefs);

    // The heads roster and the upgrades shop, which the two screens below show.
    auto& host = scripts.AddComponent<game::MenuHostLink>(game::MenuHostLink::Setup{&flow, store});
    auto& shop =
        scripts.AddComponent<game::Upgrades>(game::Upgrades::Setup{&content.upgrades, &prefs, store, &host});
    // The heads screen shows the chosen head too, in a panel of its own beside the grid.
    GameObject& sidePanel = b.Child(scripts, "HeadsSidePanel");
    GameObject& sideProfile = b.Child(sidePanel, "Profile");
    game::CurrentProfilePanel& sideProfilePanel =
        game::BuildCurrentProfilePanel(scene, sideProfile, content, prefs);
    // Joins both profile panels into the one view the roster is given, so a change of head reaches
    // the main menu and the heads screen alike.
    auto& headViews = scripts.AddComponent<game::CurrentHeadViews>(&profilePanel, &sideProfilePanel);
    auto& roster = scripts.AddComponent<game::ProfileManager>(
        game::ProfileManager::Setup{&content, &prefs, &host, &headViews});
    // The panels were made before the roster, which takes them through headViews, so the link back
    // to it can only be set now.
    profilePanel.Connect(roster);
    sideProfilePanel.Connect(roster);

    // The language and sound buttons at the bottom right; the language list opens over the menu.
    GameObject& languagePanel = b.Stretched(canvas, "LanguagePanel");
    // Measured from the bottom edge: half the button's height plus 24, negative because y grows
    // downwards. The exit button uses the same value and so lines up with this row.
    const float smallY = -layout.smallButton.y * 0.5f - 24.0f;
    b.CaptionButton(
        mainMenu, "LanguageButton", "main.language", {1.0f, 1.0f},
        {layout.mainColumnX - layout.smallButton.x * 0.5f - 10.0f, smallY}, layout.smallButton,
        menu.col_Small, [panel = &languagePanel] { panel->SetActive(true); }, nullptr, 24.0f);
    // Another cell, because the settings panel is built later, after the sub-menus. It is filled
    // as soon as that panel exists.
    const auto settingsCell = std::make_shared<game::SettingsScreen*>(nullptr);
    // The three small buttons stand 20 apart. With a width w, their centres lie at -1.5w - 30,
    // -0.5w - 10 and 0.5w + 10 from mainColumnX, so each is w + 20 from the next.
    b.CaptionButton(
        mainMenu, "SettingsButton", "main.settings", {1.0f, 1.0f},
        {layout.mainColumnX - layout.smallButton.x * 1.5f - 30.0f, smallY}, layout.smallButton,
        menu.col_Small, [settingsCell] { (*settingsCell)->Open(); }, nullptr, 24.0f);
    ui::Button& sound =
        b.Button(mainMenu, "SoundButton", {1.0f, 1.0f},
                 {layout.mainColumnX + layout.smallButton.x * 0.5f + 10.0f, smallY}, layout.smallButton,
                 menu.col_Small, [objectsCell] { (*objectsCell)->EnableSound(false); });
    // The image has no sprite yet. Objects_Menu receives it together with the pictures for sound
    // on and sound off. It takes no raycasts, so a click on the icon still presses the button.
    auto& soundIcon = b.Node(sound.gameObject(), "Icon", {0.0f, 0.5f}, {40.0f, -3.0f}, {48.0f, 48.0f})
                          .AddComponent<ui::Image>();
    soundIcon.SetRaycastTarget(false);
    b.Caption(
        b.Node(sound.gameObject(), "Label", {0.0f, 0.5f}, {124.0f, 0.0f}, {120.0f, layout.smallButton.y}),
        "main.sound", 24.0f, ui::FontFace::Bold);

    // The sub-menus, each under the top panel, with the exit button at the bottom left.
    struct SubMenu
    {
        // `panel` stays null for screens made by `screen` alone; of the three sub-menus only the
        // career gets a framed panel.
        GameObject* root = nullptr;
        engine::Animator* animator = nullptr;
        GameObject* panel = nullptr;
    };
    const auto screen = [&](const char* name, game::menu_animations::SubMenuKind kind)
    {
        SubMenu built;
        built.root = &b.Stretched(canvas, name);
        built.animator = &built.root->AddComponent<engine::Animator>(game::menu_animations::SubMenu(kind));
        built.animator->SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
        return built;
    };
    const auto subMenu = [&](const char* name, game::menu_animations::SubMenuKind kind, const char* titleId)
    {
        SubMenu built = screen(name, kind);
        built.panel = &b.Panel(*built.root, "Panel", k_subMenuPanel, titleId);
        built.panel->GetComponent<ui::RectTransform>()->SetAnchoredPosition({0.0f, 12.0f});
        return built;
    };

    // The career: six cup cards, each the league's button, with ten marks and a completion ring.
    const SubMenu career =
        subMenu("MenuTournament", game::menu_animations::SubMenuKind::Career, "career.title");
    GameObject& cards = b.Stretched(*career.panel, "Cards");
    std::vector<game::LeagueUiElements> leagueCards;
    // Made once and shared by the cards. Each card gets the gold and the grey picture, so its cup
    // can change without new art; both are null when there is no art cache.
    const auto cupGold = Art(world, art::IconRequest{art::IconKind::Trophy, 160});
    const auto cupGray = Greyed(cupGold);
    const auto careerCell = std::make_shared<game::CareerManager*>(nullptr);
    const int leagues = static_cast<int>(content.career.leagues.size());
    for (int l = 0; l < leagues; ++l)
    {
        const game::League& league = content.career.leagues[static_cast<std::size_t>(l)];
        // Centres the row whatever the number of leagues: with six, the cards sit at -2.5, -1.5,
        // -0.5, 0.5, 1.5 and 2.5 times cupSpacing.
        const float x =
            (static_cast<float>(l) - (static_cast<float>(leagues) - 1.0f) * 0.5f) * layout.cupSpacing;
        GameObject& card = b.Centred(cards, "League" + std::to_string(l), {x, 10.0f}, layout.cupCard);
        auto& face = card.AddComponent<ui::Image>();
        face.SetSprite(
            Art(world, b.PanelArt(layout.cupCard, 0, Color::Hex(0x4d5fb5), Color::Hex(0x2e387a), 18.0f)));
        auto& button = card.AddComponent<ui::Button>();
        button.SetTargetGraphic(&face);
        // The league's index is copied into the handler, so each card keeps its own number after
        // the loop has moved on. The career manager is read from its cell at the click.
        button.OnClick().Add([careerCell, l] { (*careerCell)->LeagueButton(l); });

        game::LeagueUiElements elements;
        elements._button = &button;
        // Measured from the card's centre: up half the card's height, then down 20 and half the
        // ring, which leaves a gap of 20 between the card's top edge and the ring.
        const float ringY = -layout.cupCard.y * 0.5f + 20.0f + k_ringEdge * 0.5f;
        b.Picture(b.Centred(card, "RingTrack", {0.0f, ringY}, {k_ringEdge, k_ringEdge}),
                  b.Disc(k_ringEdge, Color::Hex(0x1b1b24)));
        // The order of these children matters, since later ones draw over earlier ones: the dark
        // track, the gold ring with its partial fill, then the inner disc that hides the middle of
        // both, and the cup last.
        auto& ring = b.Picture(b.Centred(card, "Ring", {0.0f, ringY}, {k_ringEdge, k_ringEdge}),
                               b.Disc(k_ringEdge, content.career.col_Gold));
        ring.SetFillMethod(ui::FillMethod::Radial360);
        ring.SetFillOrigin(ui::FillOrigin::Top);
        elements.im_CirclePercent = &ring;
        const float inner = k_ringEdge - 2.0f * k_ringWidth;
        b.Picture(b.Centred(card, "RingInside", {0.0f, ringY}, {inner, inner}),
                  b.Disc(inner, Color::Hex(0x2e387a)));
        auto& cup =
            b.Centred(card, "Cup", {0.0f, ringY}, {inner - 12.0f, inner - 12.0f}).AddComponent<ui::Image>();
        cup.SetRaycastTarget(false);
        elements.im_Cup = &cup;
        elements.spr_CupGold = cupGold;
        elements.spr_CupGray = cupGray;

        elements.text_cupName_1 =
            &b.Label(b.Centred(card, "Name", {0.0f, 30.0f}, {layout.cupCard.x - 16.0f, 60.0f}), league.name,
                     22.0f, ui::FontFace::Bold);
        elements.text_cupName_1->SetWrap(true);
        // A league that costs nothing gets an empty price line instead of a price of zero.
        elements.text_cupName_2 =
            &b.Label(b.Centred(card, "Price", {0.0f, 76.0f}, {layout.cupCard.x - 16.0f, 30.0f}),
                     league.lg_cost > 0 ? game::CommonUtilsPloxen::MoneyString(league.lg_cost) : "", 20.0f,
                     ui::FontFace::Bold);
        for (int g = 0; g < game::CareerContent::k_gamesPerLeague; ++g)
        {
            // Lays the marks out in rows of five. Mark 7 has column 2 and row 1, so it sits at x =
            // 0 and y = 112 + 28 = 140 below the card's centre.
            const int column = g % 5;
            const int row = g / 5;
            GameObject& mark = b.Centred(card, "Win" + std::to_string(g),
                                         {(static_cast<float>(column) - 2.0f) * k_markStep,
                                          112.0f + static_cast<float>(row) * k_markStep},
                                         {k_markEdge, k_markEdge});
            // Every mark starts in the grey of the career content; the career manager gets the
            // images by game index to recolour them.
            elements.im_Wins[static_cast<std::size_t>(g)] = &b.Solid(mark, content.career.col_Gray);
        }
        // Appended in league order, so a card's position in this list equals the index its button
        // passes to LeagueButton.
        leagueCards.push_back(std::move(elements));
    }
    auto& percent = b.Label(b.Centred(*career.panel, "WinPercent", {-360.0f, 232.0f}, {160.0f, 56.0f}), "0%",
                            40.0f, ui::FontFace::Bold);
    percent.SetColor(k_gold);
    b.Caption(b.Centred(*career.panel, "Total", {-150.0f, 232.0f}, {260.0f, 56.0f}), "career.total",
              k_smallFont, ui::FontFace::Bold, ui::HorizontalAlign::Left);
    b.Caption(b.Centred(*career.panel, "Hint", {260.0f, 232.0f}, {560.0f, 56.0f}), "career.hint", k_smallFont,
              ui::FontFace::Regular)
        .SetWrap(true);

    // The heads roster and the upgrades shop, each covering the canvas under the top panel.
    const SubMenu players = screen("MenuPlayers", game::menu_animations::SubMenuKind::Players);
    const game::HeadsScreen heads = game::BuildHeadsScreen(scene, *players.root, content, roster);
    // The purchase asks on the awards panel's dialog page instead (HeadsBuyDialog below).
    world.Destroy(*heads.view->dialog);
    // The screen's own dialog has just been destroyed, so the view's pointer to it is cleared;
    // otherwise it would refer to an object that is gone.
    heads.view->dialog = nullptr;
    {
        // The frame is as wide as the profile box and tall enough for the title bar, the box and
        // 12 below it. Together with the new parent this finishes the side panel begun above.
        const Vec2 size{k_profileBox.x, k_titleBar + k_profileBox.y + 12.0f};
        sidePanel.transform().SetParent(&heads.side->transform(), false);
        auto& rect = sidePanel.AddComponent<ui::RectTransform>();
        rect.Place({0.5f, 0.0f}, {0.0f, size.y * 0.5f}, size);
        rect.SetPivot(k_centre);
        sidePanel.AddComponent<ui::Image>().SetSprite(
            Art(world, b.PanelArt(size, static_cast<int>(k_titleBar))));
        b.Caption(
            b.Node(sidePanel, "Title", {0.5f, 0.0f}, {0.0f, k_titleBar * 0.5f}, {size.x - 30.0f, k_titleBar}),
            "main.head", 30.0f, ui::FontFace::Bold);
        auto& profileRect = sideProfile.AddComponent<ui::RectTransform>();
        profileRect.Place({0.5f, 0.0f}, {0.0f, k_titleBar + k_profileBox.y * 0.5f}, k_profileBox);
        profileRect.SetPivot(k_centre);
    }
    const SubMenu upgrades = screen("MenuUpgrades", game::menu_animations::SubMenuKind::Upgrades);
    // A dim box under the shop's texts, as under the heads grid; the exit button's row stays free.
    {
        // Stretched over the whole screen, then cut down: it starts 90 from the top, is 20
        // narrower on each side and ends 64 above the bottom. It is made before the shop's
        // widgets, so those draw over it.
        GameObject& shade = b.Child(*upgrades.root, "Shade");
        auto& rect = shade.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetPivot({0.5f, 0.0f});
        rect.SetAnchoredPosition({0.0f, k_topBar + 6.0f});
        rect.SetSizeDelta({-40.0f, -(k_topBar + 6.0f) - 64.0f});
        b.Solid(shade, Color::Hex(0x1b1b24, 0.35f), true);
    }
    game::BuildUpgradesScreen(scene, *upgrades.root, content.upgrades, shop);

    ui::Text* exitLabel = nullptr;
    // One button serves every screen: the handler reads the flow's current menu at the click and
    // either leaves the game or goes back one step. It hangs on the canvas and not on the main
    // menu, so it stays when that is hidden.
    ui::Button& exit = b.CaptionButton(
        canvas, "ExitButton", "main.exit", {0.0f, 1.0f}, {40.0f + layout.smallButton.x * 0.5f, smallY},
        layout.smallButton, menu.col_Exit,
        [&flow]
        {
            if (flow._menues == game::Menues::mainMenu)
            {
                flow.ExitGame();
            }
            else
            {
                flow.DependentMenuBack();
            }
        },
        &exitLabel, 24.0f);

    // The language list, over the menu with a backdrop that keeps the focus in it.
    b.Solid(b.Stretched(languagePanel, "Backdrop"), menu.col_Backdrop, true);
    // One slot of 78 for each language and one more for the close button. With three languages the
    // frame is the title bar plus 60 + 4 * 78 = 372 high.
    const Vec2 languageSize{560.0f,
                            k_titleBar + 60.0f + static_cast<float>(menu.languages.size() + 1) * 78.0f};
    GameObject& languageFrame = b.Panel(languagePanel, "Panel", languageSize, "language.title");
    float languageY = -languageSize.y * 0.5f + k_titleBar + 56.0f;
    for (const game::LanguageChoice& choice : menu.languages)
    {
        // The pointer and the code are copied into the handler, since neither the Builder nor the
        // loop variable lives until the click.
        ui::Button& button =
            b.Button(languageFrame, "Language" + std::to_string(choice.code), k_centre, {0.0f, languageY},
                     k_languageButton, menu.col_Small,
                     [language = b.language, code = choice.code] { language->Choose(code); });
        // A plain Label, not a Caption: a language's name stays the same whichever language is in
        // use, so players can find their own.
        b.Label(b.Stretched(button.gameObject(), "Label", 8.0f), choice.name, k_buttonFont,
                ui::FontFace::Bold);
        languageY += 78.0f;
    }
    // The loop leaves languageY one slot below the last language, which is where the close button
    // goes.
    b.CaptionButton(languageFrame, "LanguageClose", "close", k_centre, {0.0f, languageY}, k_languageButton,
                    menu.col_Exit, [panel = &languagePanel] { panel->SetActive(false); });
    languagePanel.SetActive(false);

    // The settings panel with its controls page, over the whole menu.
    *settingsCell = &game::BuildSettingsPanel(scene, canvas, content, *b.language,
                                              [objectsCell]
                                              {
                                                  if (*objectsCell)
                                                  {
                                                      (*objectsCell)->Button_Sound();
                                                  }
                                              });

    // The awards panel and its three pages, on a canvas of its own above the menu.
    GameObject& awardsCanvas = CanvasObject(b, "AwardsCanvas", k_awardsCanvasOrder);
    GameObject& awardsRoot = b.Stretched(awardsCanvas, "AllAwardsPanel");
    auto& awardsAnimator = awardsRoot.AddComponent<engine::Animator>(game::menu_animations::AwardsPanel());
    awardsAnimator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    b.Solid(b.Stretched(awardsRoot, "Backdrop"), menu.col_Backdrop, true);
    // The three pages are stretched over this one frame and so lie on top of each other; the
    // awards script gets them as a list to choose from.
    GameObject& frame = b.Centred(awardsRoot, "Frame", {0.0f, 20.0f}, layout.dialog);
    const auto page = [&](const char* name, const char* titleId)
    {
        GameObject& root = b.Stretched(frame, name);
        root.AddComponent<ui::Image>().SetSprite(
            Art(world, b.PanelArt(layout.dialog, static_cast<int>(k_titleBar))));
        b.Caption(b.Node(root, "Title", {0.5f, 0.0f}, {0.0f, k_titleBar * 0.5f},
                         {layout.dialog.x - 40.0f, k_titleBar}),
                  titleId, k_titleFont, ui::FontFace::Bold);
        return &root;
    };
    // The page buttons need the awards and reward behaviours, which in turn need these pages, so
    // the cells are filled once both behaviours exist.
    const auto awardsCell = std::make_shared<game::AllAwardsScript*>(nullptr);
    const auto rewardCell = std::make_shared<game::EverydayReward*>(nullptr);
    // Measured from the frame's centre: the bottom edge less half a button and 30, so the pages'
    // buttons end 30 above the frame's lower edge.
    const float buttonY = layout.dialog.y * 0.5f - k_dialogButton.y * 0.5f - 30.0f;

    game::AllAwardsScript::Setup awardsSetup;
    GameObject* rewardPage = page("DailyReward", "reward.title");
    b.Caption(b.Centred(*rewardPage, "Text", {0.0f, -90.0f}, {layout.dialog.x - 80.0f, 70.0f}), "reward.text",
              k_bodyFont, ui::FontFace::Regular)
        .SetWrap(true);
    b.Picture(b.Centred(*rewardPage, "Coin", {-120.0f, 10.0f}, {80.0f, 80.0f}),
              art::IconRequest{art::IconKind::Coin, 160});
    awardsSetup.aw0CountText = &b.Label(b.Centred(*rewardPage, "Amount", {60.0f, 10.0f}, {280.0f, 80.0f}), "",
                                        48.0f, ui::FontFace::Bold, ui::HorizontalAlign::Left);
    awardsSetup.aw0CountText->SetColor(k_gold);
    b.CaptionButton(*rewardPage, "TakeButton", "reward.take", k_centre, {0.0f, buttonY}, k_dialogButton,
                    k_green, [rewardCell] { (*rewardCell)->GetEverydayReward(); });

    GameObject* dialogPage = page("Dialog", "dialog.title");
    awardsSetup.prevText =
        &b.Label(b.Centred(*dialogPage, "Message", {0.0f, -30.0f}, {layout.dialog.x - 80.0f, 160.0f}), "",
                 26.0f, ui::FontFace::Regular);
    awardsSetup.prevText->SetWrap(true);
    // The yes button's object and the no button's text are handed to the awards script and not
    // just placed. The buy dialog gets the same text, along with strings for both "no" and "back",
    // so the one button can read either way.
    awardsSetup.yesButObj =
        &b.CaptionButton(*dialogPage, "YesButton", "dialog.yes", k_centre, {-140.0f, buttonY}, k_dialogButton,
                         k_green, [awardsCell] { (*awardsCell)->YesButton_Preview(); })
             .gameObject();
    b.CaptionButton(
        *dialogPage, "NoButton", "dialog.no", k_centre, {140.0f, buttonY}, k_dialogButton, menu.col_Exit,
        [awardsCell] { (*awardsCell)->CloseAllAwardsPanel(1); }, &awardsSetup.noButTxt);

    GameObject* ratePage = page("Rate", "rate.title");
    b.Picture(b.Centred(*ratePage, "Stars", {0.0f, -70.0f}, {90.0f, 90.0f}),
              art::IconRequest{art::IconKind::Star, 180});
    b.Caption(b.Centred(*ratePage, "Text", {0.0f, 40.0f}, {layout.dialog.x - 80.0f, 80.0f}), "rate.text",
              k_bodyFont, ui::FontFace::Regular)
        .SetWrap(true);
    // Opens the store page first, then closes page 2, the index of the rate page in awPans.
    b.CaptionButton(*ratePage, "OpenPageButton", "rate.open", k_centre, {-150.0f, buttonY},
                    {270.0f, k_dialogButton.y}, k_green,
                    [objectsCell, awardsCell]
                    {
                        (*objectsCell)->OpenGameInMarket();
                        (*awardsCell)->CloseAllAwardsPanel(2);
                    });
    b.CaptionButton(*ratePage, "LaterButton", "rate.later", k_centre, {150.0f, buttonY},
                    {270.0f, k_dialogButton.y}, menu.col_Small,
                    [awardsCell] { (*awardsCell)->CloseAllAwardsPanel(2); });

    awardsSetup.anim_AllAwPan = &awardsAnimator;
    awardsSetup.obj_Ramka = &frame;
    awardsSetup.allAwPan = &awardsRoot;
    // The position in this list is the page number used by the close calls: 0 for the daily
    // reward, 1 for the dialog, 2 for the rate page. Reordering it would make those buttons name
    // the wrong page.
    awardsSetup.awPans = {rewardPage, dialogPage, ratePage};
    awardsSetup.flow = &flow;
    auto& awards = scripts.AddComponent<game::AllAwardsScript>(awardsSetup);
    *awardsCell = &awards;
    awards.SetRoster(&roster);
    auto& buyDialog = scripts.AddComponent<game::HeadsBuyDialog>(
        game::HeadsBuyDialog::Setup{&roster, &awards, awardsSetup.noButTxt});
    // With a null label and the address of a string, the language script is given the string to
    // fill instead of a text on screen. The strings are members of the dialog, which picks between
    // them later.
    b.language->Add(b.Caption("dialog.no"), nullptr, &buyDialog.str_No);
    b.language->Add(b.Caption("main.back"), nullptr, &buyDialog.str_Back);

    // The behaviours, each handed what it needs.
    game::Objects_Menu::Setup objectsSetup;
    objectsSetup.soundIm = &soundIcon;
    objectsSetup.spr_SoundOn = Art(world, art::IconRequest{art::IconKind::SoundOn, 96});
    objectsSetup.spr_SoundOff = Art(world, art::IconRequest{art::IconKind::SoundOff, 96});
    objectsSetup.mainThemeSource = &music;
    objectsSetup.buttonsSource = &clicks;
    objectsSetup.text_ExitButton = exitLabel;
    objectsSetup.obj_MainMenu = &mainMenu;
    objectsSetup.anim_MainMenu = &mainAnimator;
    objectsSetup.obj_MenuTournament = career.root;
    objectsSetup.anim_MenuTournament = career.animator;
    objectsSetup.obj_MenuPlayers = players.root;
    objectsSetup.anim_MenuPlayers = players.animator;
    objectsSetup.obj_MenuUpgrades = upgrades.root;
    objectsSetup.anim_MenuUpgrades = upgrades.animator;
    objectsSetup.currPrPan = &headPanel;
    objectsSetup.flow = &flow;
    objectsSetup.awards = &awards;
    objectsSetup.shop = &shop;
    objectsSetup.prefs = &prefs;
    objectsSetup.store = store;
    // Copies the application pointer. Without an application the address goes to the log, so the
    // button still does something visible in a test. The string_view is turned into a string
    // because it cannot be appended to one with +.
    objectsSetup.openUrl = [app](std::string_view url)
    {
        if (app)
        {
            app->OpenURL(url);
        }
        else
        {
            engine::Logger::Default().Write(engine::LogSeverity::Log,
                                            "open URL (no application): " + std::string(url));
        }
    };
    objectsSetup.storePage = menu.storePage;
    objectsSetup.reviewAfterMatches = menu.reviewAfterMatches;
    // Created only now because its set-up needs the screens, the awards script and the shop.
    // Storing its address in the cell right after brings the click sound and the main buttons to
    // life.
    auto& objects = scripts.AddComponent<game::Objects_Menu>(std::move(objectsSetup));
    *objectsCell = &objects;
    // The English words are set first so that the strings are never empty, then both are
    // registered for translation in the same way as the buy dialog's.
    objects.str_Exit = b.Caption("main.exit").english;
    objects.str_Back = b.Caption("main.back").english;
    b.language->Add(b.Caption("main.exit"), nullptr, &objects.str_Exit);
    b.language->Add(b.Caption("main.back"), nullptr, &objects.str_Back);

    game::TopPanelManager& topPanel =
        scripts.AddComponent<game::TopPanelManager>(game::TopPanelManager::Setup{&prefs, top.money});
    // Completes the link that the shop and roster have held since their creation; until this call
    // it knew only the flow and the store.
    host.Connect(&objects, &topPanel);

    game::CareerManager::Setup careerSetup;
    careerSetup.prefs = &prefs;
    careerSetup.flow = &flow;
    careerSetup.objects = &objects;
    careerSetup.awards = &awards;
    careerSetup.topPanel = &topPanel;
    careerSetup.text_winPercent = &percent;
    careerSetup.anim_LeagueMenu = career.animator;
    // The cards are moved, so leagueCards must not be used after this line.
    careerSetup.lg_UI_List = std::move(leagueCards);
    careerSetup.career = &content.career;
    careerSetup.startTournament = [matchStart](int league)
    {
        matchStart.StartCareerGame(league);
    };
    auto& careerManager = scripts.AddComponent<game::CareerManager>(std::move(careerSetup));
    *careerCell = &careerManager;

    game::EverydayReward::Setup rewardSetup;
    rewardSetup.prefs = &prefs;
    rewardSetup.awards = &awards;
    rewardSetup.store = store;
    rewardSetup.reward = content.rewards.reward;
    // Runs whenever the reward asks for the date, not once at the build, so a menu left open past
    // midnight sees the new day. Without an application it gives a default date.
    rewardSetup.today = [app]
    {
        const engine::CalendarDate date = app ? app->Today() : engine::CalendarDate{};
        return game::RewardDate{date.year, date.month, date.day};
    };
    auto& reward = scripts.AddComponent<game::EverydayReward>(std::move(rewardSetup));
    *rewardCell = &reward;
    // The career manager and the reward take the awards script at their creation, so the links in
    // the other direction have to wait until both exist.
    awards.SetLinks(&careerManager, &reward);

    // The sub-menus' animation hooks, on the sub-menus themselves.
    career.root->AddComponent<game::Anim_Leagues>(game::Anim_Leagues::Setup{
        career.animator, &mainMenu, &exit.gameObject(), career.root, &careerManager, &prefs.lg});
    // The players and upgrades hooks share one set-up type and differ in the hook name they pass.
    // The career's hook also takes the exit button, the career manager and the address of the
    // stored `lg`.
    players.root->AddComponent<game::Anim_Players>(game::Anim_SubMenu::Setup{
        players.animator, &mainMenu, players.root, game::MenuHookNames::k_disablePlayersMenu});
    upgrades.root->AddComponent<game::Anim_UpgradesMenu>(game::Anim_SubMenu::Setup{
        upgrades.animator, &mainMenu, upgrades.root, game::MenuHookNames::k_disableUpgradesMenu});
    // Hidden last, once their widgets and hooks are in place, so the scene opens on the main menu
    // alone.
    for (const SubMenu* sub : {&career, &players, &upgrades})
    {
        sub->root->SetActive(false);
    }

    // The keyboard focus across screen changes; the openers by Menues, the first main button first.
    game::MenuFocus::Setup focusSetup;
    focusSetup.flow = &flow;
    focusSetup.mainMenu = &mainMenu;
    // Both lists run in the same order: main menu, career, players, upgrades. The random match
    // button, entry 1 of mainButtonList, opens no sub-menu and is left out. The main menu has no
    // entry in `screens`, as it is passed in its own field.
    focusSetup.openers = {mainButtonList[0], mainButtonList[0], mainButtonList[2], mainButtonList[3]};
    focusSetup.screens = {nullptr, career.root, players.root, upgrades.root};
    focusSetup.playersScreen = players.root;
    focusSetup.roster = &roster;
    focusSetup.heads = heads.view;
    scripts.AddComponent<game::MenuFocus>(focusSetup);

    // The developer's check of the random generator, as a page of the debug console.
    if (auto* console = world.Service<engine::DebugConsole>())
    {
        // Added only when a debug console is registered; the menu works without it.
        scripts.AddComponent<game::RandomChech>(console);
    }

    // The flow controller was created near the start, before nearly everything it steers, so it
    // gets its links here. This has to stay after the settings panel is built: the cell's content
    // is copied now, and an earlier copy would be null.
    game::MenuFlowLinks links;
    links.prefs = &prefs;
    links.setup = carrier;
    links.store = store;
    links.objects = &objects;
    links.awards = &awards;
    links.roster = &roster;
    links.languagePanel = &languagePanel;
    links.settings = *settingsCell;
    flow.SetMenuLinks(links);
}

} // namespace scenes
