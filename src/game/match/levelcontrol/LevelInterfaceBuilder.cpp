/*
 * Builds the level's whole interface in code and wires it to the controllers that run it.
 * BuildLevelInterface creates the three controller objects switched off, lets one function per
 * panel add nodes under the main canvas, and switches the controllers on once their references are
 * set. The panel functions share two stores: Objects_Level, which receives the widgets it works on
 * at run time, and LevelInterface, which returns them to the caller. Button callbacks capture raw
 * pointers to the controllers, so those must live as long as the buttons. Node names double as
 * animation paths and must stay equal to the constants in level_control_animations.
 */
#include "game/match/levelcontrol/LevelInterfaceBuilder.h"

#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/common/PanelStyle.h"
#include "game/content/ContentDatabase.h"
#include "game/match/Scripts.h"
#include "game/match/ads/UniversalFunctionsOld.h"
#include "game/match/clock/Anim_VictoryText.h"
#include "game/match/clock/TimeManager.h"
#include "game/match/levelcontrol/Anim_StartPanel.h"
#include "game/match/levelcontrol/ControlPictures.h"
#include "game/match/levelcontrol/KeyHints.h"
#include "game/match/levelcontrol/LevelControlAnimations.h"
#include "game/match/levelcontrol/Objects_Level.h"
#include "game/match/levelcontrol/PlayButtonScript.h"
#include "game/match/levelcontrol/TouchControlsFade.h"
#include "game/match/player/PlayerButtons.h"
#include "game/progression/GameManager.h"
#include "game/progression/menu/LanguageScript.h"
#include "game/progression/menu/SettingsPanel.h"
#include "game/progression/menu/SettingsScreen.h"

#include <functional>
#include <memory>
#include <string>

namespace game
{

namespace
{

namespace anims = level_control_animations;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

// Layout, in canvas units of the 1280 x 720 reference canvas (x right, y down from a node's anchor).
constexpr int k_mainCanvasOrder = 20;
// Serves as an anchor for centred nodes and as the pivot of the control groups.
constexpr Vec2 k_centre{0.5f, 0.5f};
using panel_style::k_buttonFont;
using panel_style::k_outline;
using panel_style::k_titleBar;
using panel_style::k_titleFont;
constexpr float k_bodyFont = 26.0f;
constexpr float k_labelFont = 22.0f;
constexpr Vec2 k_menuButton{300.0f, 80.0f};
constexpr Vec2 k_dialogButton{230.0f, 80.0f};

// The touch controls: a button's edge, their distance from the group's centre, the over-head
// button above the action buttons, and the group's own box.
constexpr float k_controlEdge = 170.0f;
// Two buttons of edge 170 at -100 and +100 span -185 to 185: a gap of 30 between them, inside the
// group's width of 400.
constexpr float k_controlOffset = 100.0f;
constexpr float k_overHeadEdge = 130.0f;
// The over-head button's lower edge ends up at -185 + 65 = -120 and the action buttons' top at
// -85, which leaves 35 units between them. Changing one of these sizes means checking this sum
// again.
constexpr float k_overHeadRise = 185.0f;
constexpr Vec2 k_controlGroup{400.0f, 190.0f};
constexpr float k_pauseEdge = 88.0f;
constexpr float k_pauseMargin = 24.0f;

constexpr Color k_backdropColour = Color::Hex(0x1b1b24, 0.62f);
constexpr Color k_frameColour = Color::Hex(0xffb830);
constexpr Color k_green = Color::Hex(0x4cc25a);
constexpr Color k_orange = Color::Hex(0xff8c42);
constexpr Color k_red = Color::Hex(0xe5484d);
constexpr Color k_blue = Color::Hex(0x4d5fb5);
constexpr Color k_grey = Color::Hex(0x8a8f9c);
constexpr Color k_purple = Color::Hex(0x9b5de5);
constexpr Color k_trackColour = Color::Hex(0x1b1b24, 0.7f);
constexpr Color k_textColour = Color::Hex(0xfdfcf7);

// The text the result label is built with; the level keeps a pointer to that label.
constexpr const char* k_resultText = "This game is lost.\nContinue to end the tournament.";
constexpr const char* k_betweenPeriodsTitle = "HALF TIME";

/// The shared pictures: null without an art cache (a bare World).
template <class Request>
std::shared_ptr<const engine::Image> Picture(engine::World& world, const Request& request)
{
    // A null result goes straight into SetSprite, so in a bare world the widgets and their
    // callbacks still exist, just without pictures.
    auto* cache = world.Service<engine::art::ArtCache>();
    return cache ? cache->Get(request) : nullptr;
}

// The scene creates the object and callers get a reference to it, so nothing here has to be freed.
GameObject& Child(engine::Scene& scene, GameObject& parent, const std::string& name)
{
    GameObject& object = scene.CreateGameObject(name);
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

// The anchor is a fraction of the parent: {0.5, 0} is the middle of its top edge, {1, 1} its
// bottom right corner. With y pointing down, a node anchored at the bottom needs a negative y to
// move into view.
GameObject& Node(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor,
                 Vec2 position, Vec2 size)
{
    GameObject& object = Child(scene, parent, name);
    object.AddComponent<ui::RectTransform>().Place(anchor, position, size);
    return object;
}

/// A node centred on its parent's centre, `position` away from it.
GameObject& Centred(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 position,
                    Vec2 size)
{
    return Node(scene, parent, name, k_centre, position, size);
}

// Fills the parent, less `inset` units at the edges, and so follows the parent's size without
// numbers of its own.
GameObject& Stretched(engine::Scene& scene, GameObject& parent, const std::string& name, float inset = 0.0f)
{
    GameObject& object = Child(scene, parent, name);
    object.AddComponent<ui::RectTransform>().Stretch(inset);
    return object;
}

// Adds the text with the shared colour; a caller that wants another one sets it on the returned
// reference, as the touch controls' title does. Bold text alone gets the outline.
ui::Text& Label(GameObject& object, const std::string& text, float size, ui::FontFace face,
                ui::HorizontalAlign align = ui::HorizontalAlign::Center)
{
    auto& label = object.AddComponent<ui::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetFace(face);
    label.SetColor(k_textColour);
    label.SetAlignment(align, ui::VerticalAlign::Middle);
    if (face == ui::FontFace::Bold)
    {
        label.SetOutline(k_outline);
    }
    return label;
}

// An image without a sprite, drawn as a flat colour. Callers that lay it over something pressable
// switch its raycast target off through the returned reference; the backdrop keeps the default.
ui::Image& Solid(GameObject& object, Color colour)
{
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor(colour);
    return image;
}

/// A panel over the game: a full-canvas root holding a dark backdrop and the framed panel with its
/// title, hidden and shown by the root's animator.
struct Overlay
{
    // Both point at objects in the scene and own nothing. The animator goes on `root`, while
    // content goes under `panel`, so that it scales along with the pop.
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
};

// Backdrop and panel have to be direct children of the root under exactly these names, because the
// overlay tracks address them from there. A panel built with `backdrop` false needs a controller
// without a backdrop track, such as ResultMenu().
Overlay MakeOverlay(engine::Scene& scene, GameObject& canvas, const std::string& name, Vec2 size,
                    const std::string& title, Vec2 position = {}, bool backdrop = true)
{
    Overlay overlay;
    overlay.root = &Stretched(scene, canvas, name);
    if (backdrop)
    {
        // Made before the panel, so the panel follows it among the root's children and is drawn
        // over it.
        Solid(Stretched(scene, *overlay.root, anims::k_backdrop), k_backdropColour);
    }
    overlay.panel = &Centred(scene, *overlay.root, anims::k_panel, position, size);
    engine::art::PanelLook look;
    look.titleBarPx = static_cast<int>(k_titleBar);
    // The frame is requested at the panel's own size, cut to whole pixels: the start panel asks
    // for 900 x 480.
    overlay.panel->AddComponent<ui::Image>().SetSprite(Picture(
        scene.world(), engine::art::PanelRequest{look, static_cast<int>(size.x), static_cast<int>(size.y)}));
    GameObject& titleNode =
        Node(scene, *overlay.panel, "Title", {0.5f, 0.0f}, {0.0f, 0.0f}, {size.x - 40.0f, k_titleBar});
    // With the pivot in the middle of its top edge the title bar hangs down from the panel's top
    // edge instead of straddling it.
    titleNode.GetComponent<ui::RectTransform>()->SetPivot({0.5f, 0.0f});
    Label(titleNode, title, k_titleFont, ui::FontFace::Bold);
    return overlay;
}

/// A pressable panel button with its label, the face sinking while pressed.
ui::Button& MenuButton(engine::Scene& scene, GameObject& parent, const std::string& name,
                       const std::string& text, Vec2 position, Vec2 size, Color face,
                       std::function<void()> clicked)
{
    // One object carries the image, the press feedback and the button; the label is a child, so
    // that text and icons sit on top of the face.
    GameObject& object = Centred(scene, parent, name, position, size);
    engine::art::ButtonLook look;
    look.face = face;
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    auto& image = object.AddComponent<ui::Image>();
    auto& feedback = object.AddComponent<PlayButtonScript>();
    // Both faces are fetched now, so a press merely swaps between two pictures already at hand.
    feedback.spr1Up = Picture(scene.world(), engine::art::ButtonRequest{look, w, h, false});
    feedback.spr1Down = Picture(scene.world(), engine::art::ButtonRequest{look, w, h, true});
    feedback.img = &image;
    image.SetSprite(feedback.spr1Up);
    auto& button = object.AddComponent<ui::Button>();
    button.SetTargetGraphic(&image);
    // The callbacks hold a reference to the feedback component on this same object. Removing that
    // component while the button stays would leave them dangling.
    button.OnPress().Add([&feedback] { feedback.ButtonDown(); });
    button.OnRelease().Add([&feedback] { feedback.ButtonUp(); });
    // Press and release move the face; the action itself hangs on the click alone.
    button.OnClick().Add(std::move(clicked));
    // An empty text adds no label node. The layout buttons use this for their icons and the tilt
    // button for its two faces.
    if (!text.empty())
    {
        Label(Stretched(scene, object, "Label", 6.0f), text, k_buttonFont, ui::FontFace::Bold);
    }
    return button;
}

/// A gold frame behind a choice button, marking the chosen one.
ui::Image& ChoiceFrame(engine::Scene& scene, GameObject& parent, const std::string& name, Vec2 position,
                       Vec2 buttonSize)
{
    // The frame is 16 units larger than the button at the same centre, so 8 show on every side: a
    // 140 x 76 button gets a 156 x 92 frame. Create the frame before its button, or it will cover
    // the face.
    GameObject& object = Centred(scene, parent, name, position, {buttonSize.x + 16.0f, buttonSize.y + 16.0f});
    engine::art::ButtonLook look;
    look.face = k_frameColour;
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(
        Picture(scene.world(), engine::art::ButtonRequest{look, static_cast<int>(buttonSize.x + 16.0f),
                                                          static_cast<int>(buttonSize.y + 16.0f), false}));
    // The visible rim is decoration and must not take presses.
    image.SetRaycastTarget(false);
    return image;
}

ui::Image& Icon(engine::Scene& scene, GameObject& parent, const std::string& name, engine::art::IconKind kind,
                Vec2 position, float edge)
{
    auto& image = Centred(scene, parent, name, position, {edge, edge}).AddComponent<ui::Image>();
    // The picture is requested at twice the icon's edge, 96 pixels for an icon of 48 units, so it
    // stays sharp when the canvas is scaled up.
    image.SetSprite(Picture(scene.world(), engine::art::IconRequest{kind, static_cast<int>(edge * 2.0f)}));
    // The icon lies over a button and would otherwise catch the presses meant for it.
    image.SetRaycastTarget(false);
    return image;
}

// `canvas` is both input and output. A canvas passed in is used as it is, with `name` and `order`
// ignored; a null one is created here and written back, so afterwards the pointer is set either
// way.
GameObject& CanvasObject(engine::Scene& scene, ui::Canvas*& canvas, const char* name, int order)
{
    if (canvas)
    {
        return canvas->gameObject();
    }
    GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<ui::RectTransform>().Stretch();
    canvas = &object.AddComponent<ui::Canvas>();
    canvas->SetSortOrder(order);
    return object;
}

// Lays out the kick-off panel and hands its empty parts to the level: the game number has no text
// yet and the head and boot images have no sprites. Needs built.level and built.gameManager to be
// set.
void BuildStartPanel(engine::Scene& scene, GameObject& canvas, LevelInterface& built)
{
    Objects_Level& level = *built.level;
    Overlay start = MakeOverlay(scene, canvas, "StartPanel", {900.0f, 480.0f}, "KICK-OFF");
    built.startPanel = start.root;
    GameObject& panel = *start.panel;

    level.text_GameNum = &Label(Centred(scene, panel, "GameNumber", {0.0f, -140.0f}, {600.0f, 56.0f}), "",
                                40.0f, ui::FontFace::Bold);
    Label(Centred(scene, panel, "Versus", {0.0f, 0.0f}, {160.0f, 80.0f}), "VS", 56.0f, ui::FontFace::Bold);

    // The opponents play on the left of the pitch, the human on the right.
    const auto slot = [&](const char* name, Vec2 position, float edge)
    {
        // The name is also the last part of the slot's animation path, and the node must be a
        // child of the panel for "Panel/PlayerHead" and the others to be found.
        auto& image = Centred(scene, panel, name, position, {edge, edge}).AddComponent<ui::Image>();
        image.SetRaycastTarget(false);
        return &image;
    };
    StartPanelObjects& slots = level.startPanObjs;
    // Heads 140 wide at -340 and -180 leave a gap of 20. The second opponent takes the outer
    // place, so a match against one opponent leaves no hole next to "VS".
    slots.im_EnemyHead_2 = slot(anims::k_enemyHead2, {-340.0f, -10.0f}, 140.0f);
    slots.im_EnemyLeg_2 = slot(anims::k_enemyLeg2, {-340.0f, 95.0f}, 80.0f);
    slots.im_EnemyHead_1 = slot(anims::k_enemyHead1, {-180.0f, -10.0f}, 140.0f);
    slots.im_EnemyLeg_1 = slot(anims::k_enemyLeg1, {-180.0f, 95.0f}, 80.0f);
    slots.im_PlayerHead = slot(anims::k_playerHead, {260.0f, -10.0f}, 140.0f);
    slots.im_PlayerLeg = slot(anims::k_playerLeg, {260.0f, 95.0f}, 80.0f);

    GameManager* flow = built.gameManager;
    // The pointer is copied into the callback. Capturing `built` by reference instead would
    // outlive it, since BuildLevelInterface returns it from a local.
    built.playButton = &MenuButton(scene, panel, "PlayButton", "PLAY", {0.0f, 180.0f}, {260.0f, 84.0f},
                                   k_green, [flow] { flow->StartGame(); });

    // Hangs on the root and not on the panel, because its track uses the bare name "IntroPanel".
    // Its width of 1280 spans the whole reference canvas.
    GameObject& intro = Centred(scene, *start.root, anims::k_introPanel, {0.0f, -300.0f}, {1280.0f, 96.0f});
    Solid(intro, Color::Hex(0xffb830, 0.92f)).SetRaycastTarget(false);
    Label(Stretched(scene, intro, "Text"), "GET READY!", 60.0f, ui::FontFace::Bold);

    auto& animator = start.root->AddComponent<engine::Animator>(anims::StartPanel());
    animator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    level.startPanelAnim = &animator;
    // The controller's two events carry this component's hook names, so the component shares the
    // animator's object and gets both the animator and the banner.
    auto& hooks = start.root->AddComponent<Anim_StartPanel>();
    hooks.anim_StartPanel = &animator;
    hooks.obj_IntroPanel = &intro;
    built.startPanelHooks = &hooks;
}

// Fills the right half of the pause panel with rows for layout, tilt, button size and opacity; the
// menu buttons stand in the left half at x = -280. The widgets only call Objects_Level, which gets
// pointers to the frames, the animator and the bar so that it can show the current choice.
void BuildSettings(engine::Scene& scene, GameObject& panel, LevelInterface& built)
{
    Objects_Level& level = *built.level;
    Objects_Level* levelPtr = &level;
    // The label boxes run from x = 0 to 200 with the text aligned left, so all captions begin on
    // the panel's centre line.
    constexpr float labelX = 100.0f;
    constexpr float labelWidth = 200.0f;
    const auto rowLabel = [&](const char* name, const char* text, float y)
    {
        Label(Centred(scene, panel, name, {labelX, y}, {labelWidth, 60.0f}), text, k_labelFont,
              ui::FontFace::Bold, ui::HorizontalAlign::Left);
    };

    Label(Centred(scene, panel, "TouchControlsTitle", {labelX + 160.0f, -215.0f}, {380.0f, 44.0f}),
          "TOUCH CONTROLS", k_labelFont, ui::FontFace::Bold)
        .SetColor(k_frameColour);
    rowLabel("ControlsLabel", "LAYOUT", -150.0f);
    const Vec2 layoutSize{140.0f, 76.0f};
    const float layoutX[] = {250.0f, 400.0f};
    ui::Image* frames[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        // Names count from 1 to match SetControls_1 and SetControls_2, while the arrays count from
        // 0.
        const std::string index = std::to_string(i + 1);
        frames[i] = &ChoiceFrame(scene, panel, "LayoutFrame" + index, {layoutX[i], -150.0f}, layoutSize);
        // The two lambdas have different types, so each is wrapped in a std::function to give the
        // conditional a common type.
        ui::Button& button =
            MenuButton(scene, panel, "Layout" + index, "", {layoutX[i], -150.0f}, layoutSize, k_blue,
                       i == 0 ? std::function<void()>([levelPtr] { levelPtr->SetControls_1(); })
                              : std::function<void()>([levelPtr] { levelPtr->SetControls_2(); }));
        // Each shows its left action first: layout 1 jumps on the left, layout 2 kicks.
        const bool jumpLeft = i == 0;
        Icon(scene, button.gameObject(), "LeftIcon",
             jumpLeft ? engine::art::IconKind::Jump : engine::art::IconKind::Kick, {-30.0f, -4.0f}, 48.0f);
        Icon(scene, button.gameObject(), "RightIcon",
             jumpLeft ? engine::art::IconKind::Kick : engine::art::IconKind::Jump, {30.0f, -4.0f}, 48.0f);
        built.layoutButtons[static_cast<std::size_t>(i)] = &button;
    }
    // Both frames are visible at this point; marking one as chosen is left to the level.
    level.c1RamkaIm = frames[0];
    level.c2RamkaIm = frames[1];

    rowLabel("TiltLabel", "TILT", -50.0f);
    ui::Button& tilt = MenuButton(scene, panel, "Tilt", "", {325.0f, -50.0f}, {170.0f, 64.0f}, k_blue,
                                  [levelPtr] { levelPtr->EnableTilt(0); });
    // Both faces are built and ON starts as the visible one, until a trigger of the tilt switch
    // sets the real state. Each caption is a child of its face, so it comes and goes with it.
    for (bool on : {true, false})
    {
        GameObject& face =
            Stretched(scene, tilt.gameObject(), on ? anims::k_switchOn : anims::k_switchOff, 8.0f);
        // The faces cover most of the button, so their raycasts are off to let presses through to
        // it.
        Solid(face, on ? k_green : k_grey).SetRaycastTarget(false);
        Label(Stretched(scene, face, "Text"), on ? "ON" : "OFF", 24.0f, ui::FontFace::Bold);
        face.SetActive(on);
    }
    // The animator sits on the button itself, where "On" and "Off" are direct children, as the
    // tilt tracks expect.
    auto& tiltAnimator = tilt.gameObject().AddComponent<engine::Animator>(anims::TiltSwitch());
    tiltAnimator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    level.anim_TiltOn = &tiltAnimator;
    built.tiltButton = &tilt;

    rowLabel("SizeLabel", "BUTTONS", 50.0f);
    const Vec2 sizeButton{96.0f, 76.0f};
    const char* sizeNames[] = {"S", "M", "L"};
    for (int size = 0; size < 3; ++size)
    {
        // The centres fall at 220, 325 and 430; with buttons 96 wide that leaves 9 units between
        // neighbours.
        const Vec2 position{220.0f + 105.0f * static_cast<float>(size), 50.0f};
        // Pushed in the order S, M, L, so a frame's index equals the number its button passes to
        // ButtonsSize. Keep the two in the same order.
        level.im_ButSize.push_back(
            &ChoiceFrame(scene, panel, std::string("SizeFrame") + sizeNames[size], position, sizeButton));
        // `size` is captured by value: a reference to the loop variable would be dead by the time
        // of the click.
        built.sizeButtons[static_cast<std::size_t>(size)] =
            &MenuButton(scene, panel, std::string("Size") + sizeNames[size], sizeNames[size], position,
                        sizeButton, k_blue, [levelPtr, size] { levelPtr->ButtonsSize(size); });
    }

    rowLabel("OpacityLabel", "OPACITY", 150.0f);
    GameObject& track = Centred(scene, panel, "Opacity", {320.0f, 150.0f}, {300.0f, 40.0f});
    Solid(track, k_trackColour);
    // The inset of 4 keeps a rim of the dark track visible around the handle.
    GameObject& area = Stretched(scene, track, "HandleArea", 4.0f);
    GameObject& handle = Child(scene, area, "Handle");
    auto& handleRect = handle.AddComponent<ui::RectTransform>();
    // The bar sets the handle's anchors; its own size adds nothing to them.
    handleRect.Stretch();
    // Presses on the handle fall through to the track, which carries the Scrollbar.
    Solid(handle, k_frameColour).SetRaycastTarget(false);
    auto& bar = track.AddComponent<ui::Scrollbar>();
    bar.SetHandleRect(&handleRect);
    // The handle takes a fifth of the track: about 58 of the 292 units left inside the inset.
    bar.SetSize(0.2f);
    // The callback drops the new value, since Buttons_Capacity takes no argument; the level has
    // the bar itself in scrBar_ButtCap. It is added after SetSize, so setting up the bar cannot
    // call into a level that is not awake yet.
    bar.OnValueChanged().Add([levelPtr](float) { levelPtr->Buttons_Capacity(); });
    level.scrBar_ButtCap = &bar;
    built.opacity = &bar;
}

/// The settings panel over the pause menu, when the scene has what it acts on (the Application, the
/// content's captions and the store's language); a bare world leaves it out.
SettingsScreen* BuildPauseSettings(engine::Scene& scene, GameObject& canvas, LevelInterface& built)
{
    engine::World& world = scene.world();
    const auto* content = world.Service<ContentDatabase>();
    auto* store = world.Service<engine::PreferenceStore>();
    // One missing service is enough to leave the panel out. The check comes before anything is
    // created, so no half-built objects remain, and the caller must expect null.
    if (!world.Service<engine::Application>() || !content || !store)
    {
        return nullptr;
    }
    // Created before the panel because the panel takes it by reference. It is an object of its own
    // in the scene, not a child of the canvas.
    auto& language =
        scene.CreateGameObject("SettingsLanguage")
            .AddComponent<LanguageScript>(LanguageScript::Setup{store, ui::FontFace::Bold, [] {
                                                                } /* the level has no language chooser */});
    // The pause menu's own buttons play no click either.
    SettingsScreen& settings = BuildSettingsPanel(scene, canvas, *content, language, {});
    // The game manager gets the screen as well, in addition to the caller's `built.settings`.
    built.gameManager->settings = &settings;
    return &settings;
}

// Puts the menu column on the left, the touch settings on the right and, where the services allow,
// a button for the full settings screen. Needs all three controllers in `built`, as the buttons
// capture them.
void BuildPauseMenu(engine::Scene& scene, GameObject& canvas, LevelInterface& built)
{
    Objects_Level* level = built.level;
    GameManager* flow = built.gameManager;
    UniversalFunctionsOld* ads = built.universalFunctions;
    Overlay pause = MakeOverlay(scene, canvas, "PauseMenu", {1000.0f, 620.0f}, "PAUSE");
    built.pauseMenu = pause.root;
    GameObject& panel = *pause.panel;
    // The column is spaced by hand: CONTINUE ends at y = -130 and RESTART starts at -120, while
    // RESTART ends at -40 and QUIT starts at 0. That wider gap holds the ad note, which spans -37
    // to -7.
    built.continueButton = &MenuButton(scene, panel, "Continue", "CONTINUE", {-280.0f, -170.0f}, k_menuButton,
                                       k_green, [flow] { flow->PauseBack(); });
    // Goes through UniversalFunctionsOld, unlike the result menu's restart, which calls the level
    // directly.
    built.adRestartButton = &MenuButton(scene, panel, "Restart", "RESTART", {-280.0f, -80.0f}, k_menuButton,
                                        k_orange, [ads] { ads->RestartLevel(); });
    built.quitButton = &MenuButton(scene, panel, "Quit", "QUIT", {-280.0f, 40.0f}, k_menuButton, k_red,
                                   [level] { level->Exit_Button(); });
    Label(Centred(scene, panel, "AdNote", {-280.0f, -22.0f}, {320.0f, 30.0f}),
          "Restart plays a short video first", 18.0f, ui::FontFace::Regular);
    // The phone's options under their own heading; the desktop's settings open over the pause (last
    // in the column, so that Down from CONTINUE still reaches QUIT first).
    BuildSettings(scene, panel, built);
    // Without the settings screen there is no SETTINGS button either, so the callback can use its
    // captured pointer without a null check.
    if (SettingsScreen* settings = BuildPauseSettings(scene, canvas, built))
    {
        built.settingsButton = &MenuButton(scene, panel, "PauseSettings", "SETTINGS", {-280.0f, 160.0f},
                                           k_menuButton, k_blue, [settings] { settings->Open(); });
        built.settings = settings;
    }

    // Hidden until the first pause; it stays active so that the settings' switches follow the
    // stored values from the start.
    pause.panel->transform().SetLocalScale({0.0f, 0.0f});
    // The variant that starts in "hidden" and waits for "call". The zero scale set above matches
    // that state's only key for the panel, so there is no jump when the animator takes over.
    auto& animator = pause.root->AddComponent<engine::Animator>(anims::OverlayPanel(false));
    animator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    level->pauseMenuAnim = &animator;
}

// Asks for confirmation before leaving. The question starts empty and is reached through
// level.quitText; YES goes to the menu and NO returns through PauseQuitBack.
void BuildQuitPanel(engine::Scene& scene, GameObject& canvas, LevelInterface& built)
{
    Objects_Level& level = *built.level;
    GameManager* flow = built.gameManager;
    Overlay quit = MakeOverlay(scene, canvas, "QuitPanel", {640.0f, 340.0f}, "QUIT");
    built.quitPanel = quit.root;
    // Both fields refer to the same root object, so switching it through one shows in the other.
    level.obj_QuitPan = quit.root;
    level.quitPanel = quit.root;
    auto& question = Label(Centred(scene, *quit.panel, "Question", {0.0f, -20.0f}, {560.0f, 120.0f}), "",
                           k_bodyFont, ui::FontFace::Regular);
    // The question's length is not known here, so it wraps within its 560 x 120 box.
    question.SetWrap(true);
    level.quitText = &question;
    // Buttons 230 wide at -130 and +130 leave 30 units between them; the result menu uses the same
    // spacing.
    built.quitYes = &MenuButton(scene, *quit.panel, "Yes", "YES", {-130.0f, 100.0f}, k_dialogButton, k_red,
                                [flow] { flow->GoToMenu(); });
    built.quitNo = &MenuButton(scene, *quit.panel, "No", "NO", {130.0f, 100.0f}, k_dialogButton, k_green,
                               [flow] { flow->PauseQuitBack(); });
    auto& animator = quit.root->AddComponent<engine::Animator>(anims::OverlayPanel(false));
    animator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    level.quitPanAmim = &animator;
}

// The break between periods: one line of text, filled in through the level, and one button to go
// on. `clock` may be null; the panel is still built.
void BuildBetweenPeriodsPanel(engine::Scene& scene, GameObject& canvas, LevelInterface& built,
                              TimeManager* clock)
{
    Objects_Level* level = built.level;
    Overlay between =
        MakeOverlay(scene, canvas, "BetweenPeriodsPanel", {640.0f, 320.0f}, k_betweenPeriodsTitle);
    built.betweenPeriodsPanel = between.root;
    level->secontTimePanelText =
        &Label(Centred(scene, *between.panel, "Text", {0.0f, -20.0f}, {560.0f, 80.0f}), "", 32.0f,
               ui::FontFace::Bold);
    ui::Button& next =
        MenuButton(scene, *between.panel, "NextPeriod", "PLAY", {0.0f, 90.0f}, {260.0f, 84.0f}, k_green,
                   [level]
                   {
                       // The time manager is looked up at the click and not now, because the
                       // builder does not set level->scr. If either pointer is still null, the
                       // click does nothing.
                       if (TimeManager* periods = level->scr ? level->scr->tM : nullptr)
                       {
                           periods->CallBackBetweenTimesPanel();
                       }
                   });
    built.betweenPeriodsButton = &next;
    // The clock gets the button as well, so it can work on it without going through the level.
    if (clock)
    {
        clock->secondPerButton = &next;
    }
    // This variant starts in "shown", so the pop plays when the object is switched on and no
    // trigger has to be sent.
    auto& animator = between.root->AddComponent<engine::Animator>(anims::OverlayPanel(true));
    animator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    level->secondTimePanelAnim = &animator;
}

// Offers to go on or to restart once the match is over. Its panel is 300 high and sits 170 below
// the centre, so it covers y = 20 to 320 and stays above the canvas edge at 360.
void BuildResultMenu(engine::Scene& scene, GameObject& canvas, LevelInterface& built)
{
    Objects_Level* level = built.level;
    // Low on the screen and without a backdrop: the victory text and the pitch stay in view.
    Overlay result =
        MakeOverlay(scene, canvas, "ResultMenu", {640.0f, 300.0f}, "FULL TIME", {0.0f, 170.0f}, false);
    built.resultMenu = result.root;
    auto& text = Label(Centred(scene, *result.panel, "ResultText", {0.0f, -10.0f}, {580.0f, 80.0f}),
                       k_resultText, 22.0f, ui::FontFace::Regular);
    text.SetWrap(true);
    level->text_Result = &text;
    built.resultButton = &MenuButton(scene, *result.panel, "Continue", "CONTINUE", {-130.0f, 85.0f},
                                     k_dialogButton, k_green, [level] { level->FinishOrContinue(); });
    built.restartButton = &MenuButton(scene, *result.panel, "RestartButton", "RESTART", {130.0f, 85.0f},
                                      k_dialogButton, k_orange, [level] { level->LevelRestartInLevel(); });
    // The level gets the restart button's object on its own, so it can be switched without
    // touching CONTINUE.
    level->obj_RestartButon = &built.restartButton->gameObject();
    // The flag "call" is on by default, so the menu shows until the flag is cleared. This
    // controller has no backdrop track, which fits the overlay made without one.
    auto& animator = result.root->AddComponent<engine::Animator>(anims::ResultMenu());
    animator.SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    level->resultMenuAnim = &animator;
}

/// A control group of the touch controls, anchored at a bottom corner of its parent with its pivot
/// at its centre, so that the button size scales it in place.
ui::RectTransform& ControlGroup(engine::Scene& scene, GameObject& parent, const char* name, Vec2 corner)
{
    GameObject& object = Child(scene, parent, name);
    auto& rect = object.AddComponent<ui::RectTransform>();
    // Equal anchors pin the group to a single point, which makes the size delta its actual size.
    // No position is set here, so until one is, the group's centre lies on the corner itself.
    rect.SetAnchors(corner, corner);
    rect.SetPivot(k_centre);
    rect.SetSizeDelta(k_controlGroup);
    return rect;
}

/// Moves a control button into `group` at `position` from its centre and gives it its picture.
ui::Image* PlaceControl(ui::Button* button, ui::RectTransform& group, Vec2 position, float edge,
                        std::shared_ptr<const engine::Image> picture)
{
    // A missing button is allowed: the caller gets null and skips it.
    if (!button)
    {
        return nullptr;
    }
    GameObject& object = button->gameObject();
    // The button already exists and is moved, not rebuilt, so the callbacks attached to it stay in
    // place.
    object.transform().SetParent(&group.gameObject().transform(), false);
    if (auto* rect = object.GetComponent<ui::RectTransform>())
    {
        rect->Place(k_centre, position, {edge, edge});
    }
    auto* image = object.GetComponent<ui::Image>();
    if (image)
    {
        // White lets the picture show its own colours; the alpha is carried over so that a
        // transparency set earlier survives.
        image->SetColor(Color{1.0f, 1.0f, 1.0f, image->GetColor().a});
        // `picture` is this function's own copy, so moving it leaves the level's jump1Spr and
        // kick1Spr intact.
        image->SetSprite(std::move(picture));
    }
    return image;
}

// Adds the pause button to the controls canvas and then, if there are player buttons, groups them,
// gives them pictures and adds the fade and the key hints.
void BuildControls(engine::Scene& scene, GameObject& controlsCanvas, const LevelInterfaceInputs& inputs,
                   LevelInterface& built)
{
    Objects_Level& level = *built.level;
    engine::World& world = scene.world();
    auto* cache = world.Service<engine::art::ArtCache>();
    using engine::art::IconKind;
    // The two variants of each action are kept on the level so that it can swap them later. They
    // must be fetched before the action buttons are placed below, which already use jump1Spr and
    // kick1Spr.
    level.jump1Spr = ControlPicture(cache, IconKind::Jump, k_green, false);
    level.jump2Spr = ControlPicture(cache, IconKind::Jump, k_green, true);
    level.kick1Spr = ControlPicture(cache, IconKind::Kick, k_orange, false);
    level.kick2Spr = ControlPicture(cache, IconKind::Kick, k_orange, true);

    GameManager* flow = built.gameManager;
    // Anchored at the top right corner, so the margin is negative in x and positive in y to move
    // the button inwards.
    GameObject& pause = Node(scene, controlsCanvas, "PauseButton", {1.0f, 0.0f},
                             {-k_pauseMargin, k_pauseMargin}, {k_pauseEdge, k_pauseEdge});
    auto& pauseImage = pause.AddComponent<ui::Image>();
    pauseImage.SetSprite(ControlPicture(cache, IconKind::Pause, k_blue, false));
    auto& pauseButton = pause.AddComponent<ui::Button>();
    pauseButton.SetTargetGraphic(&pauseImage);
    pauseButton.OnClick().Add([flow] { flow->BackInLevel(); });
    built.pauseButton = &pauseButton;

    PlayerButtons* buttons = inputs.playerButtons;
    // The pause button is complete by now, so a scene without player buttons can still be paused.
    // The groups, the fade and the hints are skipped, and their pointers are not set here.
    if (!buttons)
    {
        return;
    }
    // The groups hang under the player buttons' own object, so switching that object off hides
    // them together.
    GameObject& parent = buttons->gameObject();
    // Movement goes to the bottom left corner and the actions to the bottom right.
    ui::RectTransform& moves = ControlGroup(scene, parent, "Controls1", {0.0f, 1.0f});
    ui::RectTransform& actions = ControlGroup(scene, parent, "Controls2", {1.0f, 1.0f});
    level.tr_Controls_1 = &moves;
    level.tr_Controls_2 = &actions;
    built.controls1 = &moves;
    built.controls2 = &actions;

    // Collects the images that exist, in the order left, right, left action, right action,
    // over-head. A missing button shifts those after it, so an index does not identify a button.
    const auto add = [&level](ui::Image* image)
    {
        if (image)
        {
            level.im_ContrButtons.push_back(image);
        }
    };
    add(PlaceControl(buttons->moveLeft, moves, {-k_controlOffset, 0.0f}, k_controlEdge,
                     ControlPicture(cache, IconKind::ArrowLeft, k_blue, false)));
    add(PlaceControl(buttons->moveRight, moves, {k_controlOffset, 0.0f}, k_controlEdge,
                     ControlPicture(cache, IconKind::ArrowRight, k_blue, false)));
    // Starts with jump on the left and kick on the right, which is layout 1 of the settings.
    level.leftButSprR =
        PlaceControl(buttons->leftAction, actions, {-k_controlOffset, 0.0f}, k_controlEdge, level.jump1Spr);
    level.rightButSprR =
        PlaceControl(buttons->rightAction, actions, {k_controlOffset, 0.0f}, k_controlEdge, level.kick1Spr);
    // The action images are kept twice: by side, for swapping their pictures, and in the common
    // list with the rest.
    add(level.leftButSprR);
    add(level.rightButSprR);
    // A negative y raises the button above the pair, beyond the group's own box; since it is a
    // child, it still scales with the group.
    add(PlaceControl(buttons->overHead, actions, {0.0f, -k_overHeadRise}, k_overHeadEdge,
                     ControlPicture(cache, IconKind::OverheadKick, k_purple, false)));
    // PlaceControl copes with a null button, but taking its object here does not, hence the second
    // check.
    if (buttons->overHead)
    {
        level.obj_BK_But1 = &buttons->overHead->gameObject();
    }
    // Sits on the canvas and reaches the images through the level, so it is added after the list
    // has been filled.
    controlsCanvas.AddComponent<TouchControlsFade>().level = &level;

    // While keys or a controller play, their keys name themselves small along the bottom edge.
    GameObject& hints =
        Node(scene, controlsCanvas, "KeyHints", {0.5f, 1.0f}, {0.0f, -18.0f}, {1180.0f, 28.0f});
    // Starts empty; the KeyHints component gets the label and the level and fills it in.
    auto& hintText = Label(hints, "", 18.0f, ui::FontFace::Bold);
    // The strip is 1180 wide and runs along the bottom, across the touch controls, so it must let
    // presses through.
    hintText.SetRaycastTarget(false);
    auto& keyHints = hints.AddComponent<KeyHints>();
    keyHints.text = &hintText;
    keyHints.level = &level;
    built.keyHints = &keyHints;
}

} // namespace

// The only entry point. The order matters: controllers first, because the panels store into them
// and capture them; then the canvas and panels; then the caller's inputs; and activation last.
LevelInterface BuildLevelInterface(engine::Scene& scene, const LevelInterfaceInputs& inputs)
{
    LevelInterface built;
    // The controllers wake once every reference is set.
    GameObject& flowObject = scene.CreateGameObject("GameManager");
    // Switched off before the component is added, so that GameManager does not wake while its
    // references are still empty. The two objects below follow the same order.
    flowObject.SetActive(false);
    built.gameManager = &flowObject.AddComponent<GameManager>();
    GameObject& adsObject = scene.CreateGameObject("UniversalFunctionsOld");
    adsObject.SetActive(false);
    built.universalFunctions = &adsObject.AddComponent<UniversalFunctionsOld>();
    GameObject& levelObject = scene.CreateGameObject("Objects_Level");
    levelObject.SetActive(false);
    Objects_Level& level = levelObject.AddComponent<Objects_Level>();
    built.level = &level;

    // A local copy, because CanvasObject may write a new canvas into it and `inputs` is const.
    // From here on use this pointer: inputs.mainCanvas may still be null.
    ui::Canvas* mainCanvas = inputs.mainCanvas;
    GameObject& canvas = CanvasObject(scene, mainCanvas, "MainCanvas", k_mainCanvasOrder);
    built.mainCanvas = mainCanvas;
    level.mainCanvas = mainCanvas;
    level.controlsCanvas = inputs.controlsCanvas;

    // Creation order is also drawing order: the quit panel comes after the pause menu it opens
    // over and so covers it, including the settings screen.
    BuildStartPanel(scene, canvas, built);
    BuildResultMenu(scene, canvas, built);
    BuildBetweenPeriodsPanel(scene, canvas, built, inputs.clock);
    BuildPauseMenu(scene, canvas, built);
    BuildQuitPanel(scene, canvas, built);
    // Without a controls canvas there are no touch controls and no pause button, and the level's
    // pictures for jump and kick stay unset.
    if (inputs.controlsCanvas)
    {
        BuildControls(scene, inputs.controlsCanvas->gameObject(), inputs, built);
    }

    // These come from outside and are copied as given, without null checks; whatever the caller
    // left empty is empty in the level too.
    level.allRbs = inputs.bodies;
    level.plLegSprR = inputs.playerBoot;
    level.enLegSprR = inputs.enemyBoot;
    level.enLegSprR_1 = inputs.enemyBoot1;
    level._anim_VictText = inputs.victoryText;
    level.text_Victory = inputs.victoryLabel;
    // A label passed in wins. Otherwise the first text under the victory animation is used, and
    // with neither the field stays null.
    if (!level.text_Victory && inputs.victoryText)
    {
        level.text_Victory = inputs.victoryText->gameObject().GetComponentInChildren<ui::Text>(true);
    }

    // From here the controllers may run their start-up code and read any field set above, so new
    // wiring belongs before this line. The level comes last, when the other two are already
    // active.
    flowObject.SetActive(true);
    adsObject.SetActive(true);
    levelObject.SetActive(true);
    // Returned by value: the struct holds plain pointers into the scene, which are good only as
    // long as the scene keeps those objects.
    return built;
}

} // namespace game
