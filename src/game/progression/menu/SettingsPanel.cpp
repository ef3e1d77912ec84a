/*
 * Builds the settings panel and its controls page from code and wires them to the Application.
 * Builder makes the nodes, pictures, captions and buttons; BuildSettingsPanel lays out the main
 * page, has BuildControlsPage add the second one, and then creates the screen component. Buttons
 * exist before the component they call, so their callbacks go through a shared cell that is filled
 * once the component is made. Captions are registered with the language script along the way. Both
 * the page and the whole panel are left inactive at the end.
 */
#include "game/progression/menu/SettingsPanel.h"

#include "engine/app/Application.h"
#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/SinkingButton.h"
#include "game/content/ContentDatabase.h"
#include "game/progression/menu/ControlsScreen.h"
#include "game/progression/menu/LanguageScript.h"
#include "game/progression/menu/SettingsScreen.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace game
{

namespace
{
using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;
namespace art = engine::art;

// Most nodes are anchored here, so their positions are offsets from the parent's middle, with y
// growing downwards.
constexpr Vec2 k_centre{0.5f, 0.5f};
// Used for both the painted bar and the layout below it, so the two stay in step.
constexpr float k_titleBar = 64.0f;
constexpr float k_titleFont = 34.0f;
constexpr float k_bodyFont = 24.0f;
constexpr float k_cellFont = 20.0f;
constexpr float k_outline = 3.0f;
constexpr Vec2 k_row{720.0f, 64.0f};
// A 64 high row leaves a gap of 14 to the next one.
constexpr float k_rowStep = 78.0f;
constexpr Vec2 k_closeButton{340.0f, 64.0f};

// The controls page: a caption and two cells a row, the line of what happened, two buttons.
constexpr Vec2 k_controlsPage{1160.0f, 690.0f};
// Must stay above the cells' height of 50; the difference of 10 is the gap between rows.
constexpr float k_controlsRowStep = 60.0f;
constexpr Vec2 k_keysCell{400.0f, 50.0f};
constexpr Vec2 k_padCell{350.0f, 50.0f};
// The column centres belong with the cell widths: the 300 wide captions span -550 to -250, the
// keys -200 to 200 and the pad cells 210 to 560, inside the page's half width of 580. Widening a
// cell means moving its neighbours.
constexpr float k_captionX = -400.0f;
constexpr float k_keysX = 0.0f;
constexpr float k_padX = 385.0f;
constexpr Vec2 k_pageButton{330.0f, 60.0f};

constexpr Color k_ink = Color::Hex(0x1b1b24);
constexpr Color k_paper = Color::Hex(0xfdfcf7);
constexpr Color k_gold = Color::Hex(0xffc83a);
constexpr Color k_cardTop = Color::Hex(0x3c4d9e);
constexpr Color k_cardBottom = Color::Hex(0x222a63);
constexpr Color k_cell = Color::Hex(0x2e387a);

/// Caption ids of the actions, in the order of InputBindings::Actions().
struct ActionCaption
{
    const char* action;
    const char* caption;
};
// Matched by action name and not by position. An action in the bindings without an entry here
// makes BuildControlsPage throw, so a new action needs a line in this table and a caption in the
// content.
constexpr ActionCaption k_actionCaptions[] = {
    {"Left", "controls.left"}, {"Right", "controls.right"},       {"Jump", "controls.jump"},
    {"Kick", "controls.kick"}, {"OverHead", "controls.overhead"}, {"Start", "controls.start"},
    {"Back", "controls.back"},
};

// Holds references for the duration of the build. Callbacks that outlive it must capture their own
// copies, as Button does with the click, and never the builder itself.
struct Builder
{
    engine::Scene& scene;
    engine::World& world;
    const ContentDatabase& content;
    LanguageScript& language;
    std::function<void()> click;

    std::shared_ptr<const engine::Image> Art(const art::ArtRequest& request)
    {
        return ArtPicture(world, request);
    }
    // With the pivot in the middle, `position` is where the node's centre lies relative to the
    // anchor point.
    GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size)
    {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.Place(anchor, position, size);
        rect.SetPivot(k_centre);
        return object;
    }
    GameObject& Stretched(GameObject& parent, const std::string& name, float inset = 0.0f)
    {
        GameObject& object = scene.CreateGameObject(name);
        object.transform().SetParent(&parent.transform(), false);
        object.AddComponent<ui::RectTransform>().Stretch(inset);
        return object;
    }
    const MenuCaption& Caption(const std::string& id) const
    {
        // A missing caption stops the build with its id in the message, so the callers can use the
        // result without a null check.
        const MenuCaption* caption = content.menu.Caption(id);
        if (!caption)
        {
            throw std::invalid_argument(std::string(ContentDatabase::k_menuFile) +
                                        ": captions: the settings need \"" + id +
                                        "\"; add it with its translations");
        }
        return *caption;
    }
    ui::Text& Label(GameObject& object, const std::string& text, float size,
                    ui::HorizontalAlign align = ui::HorizontalAlign::Center)
    {
        auto& label = object.AddComponent<ui::Text>();
        label.SetText(text);
        label.SetFontSize(size);
        label.SetFace(ui::FontFace::Bold);
        label.SetColor(k_paper);
        label.SetAlignment(align, ui::VerticalAlign::Middle);
        label.SetOutline(k_outline, k_ink);
        return label;
    }
    ui::Text& Caption(GameObject& object, const std::string& id, float size,
                      ui::HorizontalAlign align = ui::HorizontalAlign::Center)
    {
        // The label starts with the English text; registering it lets the language script replace
        // that text later.
        const MenuCaption& caption = Caption(id);
        ui::Text& label = Label(object, caption.english, size, align);
        language.Add(caption, &label);
        return label;
    }
    /// `target` follows caption `id` in the stored language.
    void Words(const std::string& id, std::string& target)
    {
        // The address of `target` is registered, so the string must stay where it is for as long
        // as the language script may write to it.
        const MenuCaption& caption = Caption(id);
        target = caption.english;
        language.Add(caption, nullptr, &target);
    }
    /// A framed page with its title bar, centred on `parent`.
    GameObject& Page(GameObject& parent, const std::string& name, Vec2 size, const std::string& titleId)
    {
        GameObject& page = Node(parent, name, k_centre, {0.0f, 0.0f}, size);
        art::PanelRequest request;
        request.look.top = k_cardTop;
        request.look.bottom = k_cardBottom;
        // The picture is made at the page's own size, with sizes cut to whole pixels, so that the
        // painted title bar matches the layout.
        request.look.titleBarPx = static_cast<int>(k_titleBar);
        request.look.cornerRadiusPx = 24.0f;
        request.widthPx = static_cast<int>(size.x);
        request.heightPx = static_cast<int>(size.y);
        page.AddComponent<ui::Image>().SetSprite(Art(request));
        // Anchored to the middle of the page's top edge and moved down by half the bar, 32, which
        // centres the title in it.
        Caption(Node(page, "Title", {0.5f, 0.0f}, {0.0f, k_titleBar * 0.5f}, {size.x - 40.0f, k_titleBar}),
                titleId, k_titleFont);
        return page;
    }
    /// A pressable button with a sinking face; the click plays the click first.
    ui::Button& Button(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color face,
                       std::function<void()> clicked)
    {
        // Both functions are stored in the button by value, so they remain valid after the builder
        // is gone.
        GameObject& object = Node(parent, name, k_centre, position, size);
        ui::Button& button = MakeSinkingButton(object, face, size,
                                               [click = click, clicked = std::move(clicked)]
                                               {
                                                   // The click may be empty, which makes a silent
                                                   // button. `clicked` is called without a test, so
                                                   // each caller has to supply one.
                                                   if (click)
                                                   {
                                                       click();
                                                   }
                                                   clicked();
                                               });
        return button;
    }
    ui::Button& CaptionButton(GameObject& parent, const std::string& name, const std::string& captionId,
                              Vec2 position, Vec2 size, Color face, std::function<void()> clicked)
    {
        ui::Button& button = Button(parent, name, position, size, face, std::move(clicked));
        // The caption sits on a child node that fills the button with a margin of 8, so it follows
        // the button's size.
        Caption(Stretched(button.gameObject(), "Label", 8.0f), captionId, k_bodyFont);
        return button;
    }
};

// Lays out one row per action, top to bottom, while filling the Setup that ControlsScreen receives
// at the end. The component is added to `root` and not to the page, which is itself switched off
// before the return. Throws when an action or a caption id is unknown.
ControlsScreen& BuildControlsPage(Builder& b, GameObject& root, engine::Application& app,
                                  std::function<void()> back)
{
    const MenuContent& menu = b.content.menu;
    GameObject& page = b.Page(root, "ControlsPage", k_controlsPage, "controls.title");
    // With a height of 690 the top edge is at -345, the header centres are at -255 and the first
    // row is at -205.
    const float top = -k_controlsPage.y * 0.5f;
    const float headerY = top + k_titleBar + 26.0f;
    b.Caption(b.Node(page, "KeyboardHeader", k_centre, {k_keysX, headerY}, {k_keysCell.x, 40.0f}),
              "controls.keyboard", k_cellFont)
        .SetColor(k_gold);
    b.Caption(b.Node(page, "ControllerHeader", k_centre, {k_padX, headerY}, {k_padCell.x, 40.0f}),
              "controls.controller", k_cellFont)
        .SetColor(k_gold);

    // ControlsScreen needs the labels in its Setup, and the buttons beside those labels need
    // ControlsScreen. The cell breaks the circle: the callbacks share it now, and it is filled
    // right after the component is created. No callback may run before then.
    const auto cell = std::make_shared<ControlsScreen*>(nullptr);
    ControlsScreen::Setup setup;
    setup.bindings = &app.bindings();
    setup.input = &app.input();
    setup.apply = [&app]
    {
        app.ApplyBindings();
    };
    // Headless and test runs never write the desktop's files.
    setup.save = [&app]
    {
        if (app.mode() == engine::AppMode::Windowed)
        {
            app.SaveBindings();
        }
    };
    setup.page = &page;
    // The index into this list is also the index of the row, of the Capture call and of
    // str_Actions, so all of them must keep the same order.
    const std::vector<std::string>& actions = app.bindings().Actions();
    float y = headerY + 50.0f;
    for (std::size_t i = 0; i < actions.size(); ++i)
    {
        const std::string& action = actions[i];
        const char* captionId = nullptr;
        for (const ActionCaption& known : k_actionCaptions)
        {
            if (action == known.action)
            {
                captionId = known.caption;
            }
        }
        // Stops the build here rather than show a row that has no name.
        if (!captionId)
        {
            throw std::invalid_argument("the controls page has no caption for the action \"" + action + "\"");
        }
        b.Caption(b.Node(page, "Action" + action, k_centre, {k_captionX, y}, {300.0f, k_keysCell.y}),
                  captionId, k_cellFont, ui::HorizontalAlign::Left);
        ControlsScreen::Row row;
        row.action = action;
        for (const engine::BindingDevice device :
             {engine::BindingDevice::Keyboard, engine::BindingDevice::Controller})
        {
            const bool keys = device == engine::BindingDevice::Keyboard;
            // The index and the device are captured by value because both loop variables are gone
            // by the time of a click.
            ui::Button& button = b.Button(page, (keys ? "Keys" : "Pad") + action,
                                          {keys ? k_keysX : k_padX, y}, keys ? k_keysCell : k_padCell, k_cell,
                                          [cell, i, device] { (*cell)->Capture(i, device); });
            // Starts empty; the pointer goes into the row so that ControlsScreen can write the
            // current binding there.
            ui::Text& value = b.Label(b.Stretched(button.gameObject(), "Value", 6.0f), "", k_cellFont);
            (keys ? row.keys : row.buttons) = &value;
        }
        setup.rows.push_back(row);
        y += k_controlsRowStep;
    }
    // Placed from the running y, so it moves down as actions are added. With seven actions y ends
    // at 215 and the line is centred at 207, below the last row's lower edge at 180.
    auto& status =
        b.Label(b.Node(page, "ControlsStatus", k_centre, {0.0f, y - 8.0f}, {k_controlsPage.x - 60.0f, 40.0f}),
                "", k_cellFont);
    status.SetColor(k_gold);
    setup.status = &status;
    // Measured from the bottom edge, unlike the rows: 345 - 30 - 30 gives 285, so the buttons
    // reach from 255 to 315. Seven rows leave room above them; many more would run into them.
    const float buttonsY = k_controlsPage.y * 0.5f - 30.0f - k_pageButton.y * 0.5f;
    // At 330 wide, centres at -190 and 190 leave a gap of 50 between the two buttons.
    b.CaptionButton(page, "ControlsReset", "controls.reset", {-190.0f, buttonsY}, k_pageButton,
                    menu.col_Random, [cell] { (*cell)->ResetToDefaults(); });
    b.CaptionButton(page, "ControlsBack", "main.back", {190.0f, buttonsY}, k_pageButton, menu.col_Exit,
                    std::move(back));

    // The Setup is moved from here, so every field has to be filled before this line.
    auto& controls = root.AddComponent<ControlsScreen>(std::move(setup));
    *cell = &controls;
    // Sized once, before the addresses of its elements are registered below. A later resize could
    // move the strings and leave the language script with dangling pointers.
    controls.str_Actions.resize(actions.size());
    for (std::size_t i = 0; i < actions.size(); ++i)
    {
        for (const ActionCaption& known : k_actionCaptions)
        {
            if (actions[i] == known.action)
            {
                // The same caption id feeds the row's label and this string. The loop above threw
                // for an unknown action, so each element finds its entry.
                b.Words(known.caption, controls.str_Actions[i]);
            }
        }
    }
    // These strings are members of the component, so they can be registered only after it exists.
    b.Words("controls.hint", controls.str_Hint);
    b.Words("controls.press-key", controls.str_PressKey);
    b.Words("controls.press-button", controls.str_PressButton);
    b.Words("controls.swapped", controls.str_Swapped);
    b.Words("controls.taken", controls.str_Taken);
    b.Words("controls.reserved", controls.str_Reserved);
    b.Words("controls.reset-done", controls.str_Reset);
    page.SetActive(false);
    return controls;
}

} // namespace

// Returns the screen component, which lives on the inactive panel root. The Application must be
// registered as a World service beforehand and must outlive the panel, since the callbacks keep a
// pointer to it. The main page's labels, then the controls page, then the screen are made in that
// order because each goes into the next Setup.
SettingsScreen& BuildSettingsPanel(engine::Scene& scene, GameObject& canvas, const ContentDatabase& content,
                                   LanguageScript& language, std::function<void()> click)
{
    engine::World& world = scene.world();
    auto* app = world.Service<engine::Application>();
    if (!app)
    {
        throw std::invalid_argument("the settings panel needs the Application as a World service");
    }
    // The click moves into the builder, so the parameter must not be used after this line.
    Builder b{scene, world, content, language, std::move(click)};
    const MenuContent& menu = content.menu;

    GameObject& root = b.Stretched(canvas, "SettingsPanel");
    auto& backdrop = b.Stretched(root, "Backdrop").AddComponent<ui::Image>();
    backdrop.SetColor(menu.col_Backdrop);
    // Lets the full-size backdrop catch pointers beside the page, so that they do not reach the
    // menu beneath.
    backdrop.SetRaycastTarget(true);

    // The settings page: two volume sliders, three switches and the controls, each row one button.
    const Vec2 size{k_row.x + 80.0f, k_titleBar + 60.0f + 7.0f * k_rowStep};
    // The size is 800 by 670: its height counts seven steps of 78, six for the rows and one for
    // the close button. Another row needs another step.
    GameObject& frame = b.Page(root, "Panel", size, "settings.title");
    // The first row is centred at -335 + 64 + 56 = -215. Six steps later y is 253, where the close
    // button goes; its lower edge at 285 leaves 50 to the page's edge.
    float y = -size.y * 0.5f + k_titleBar + 56.0f;
    // The same arrangement as on the controls page: the buttons share a cell that is filled when
    // SettingsScreen exists.
    const auto screenCell = std::make_shared<SettingsScreen*>(nullptr);
    SettingsScreen::Setup setup;
    // The row helper returns the value label, so it leaves its button here for a caller that needs
    // that too.
    ui::Button* lastRow = nullptr;
    // Captures the locals by reference, so it may be called only inside this function. Each call
    // uses the current y and then advances it, which makes the order of the calls the order on the
    // page.
    const auto row = [&](const char* name, const char* captionId, std::function<void()> clicked,
                         std::function<void(int)> step) -> ui::Text*
    {
        ui::Button& button = b.Button(frame, name, {0.0f, y}, k_row, menu.col_Small, std::move(clicked));
        // Rows without a step function get no step handler and react to a click alone.
        if (step)
        {
            button.OnStep().Add(std::move(step));
        }
        GameObject& inner = b.Stretched(button.gameObject(), "Label", 8.0f);
        // The caption is tied to the left edge, spanning 10 to 490 from it, and the value to the
        // right edge, spanning 190 to 10 from it. A wider caption would meet the value.
        b.Caption(b.Node(inner, "Caption", {0.0f, 0.5f}, {250.0f, 0.0f}, {480.0f, k_row.y - 8.0f}), captionId,
                  k_bodyFont, ui::HorizontalAlign::Left);
        ui::Text& value =
            b.Label(b.Node(inner, "Value", {1.0f, 0.5f}, {-100.0f, 0.0f}, {180.0f, k_row.y - 8.0f}), "",
                    k_bodyFont, ui::HorizontalAlign::Right);
        y += k_rowStep;
        lastRow = &button;
        return &value;
    };
    // The volume rows have two ways in: a click cycles the value, while a step passes its signed
    // amount to the screen.
    setup.musicValue = row(
        "MusicVolume", "settings.music", [screenCell] { (*screenCell)->CycleMusic(); },
        [screenCell](int d) { (*screenCell)->StepMusic(d); });
    setup.effectsValue = row(
        "EffectsVolume", "settings.effects", [screenCell] { (*screenCell)->CycleEffects(); },
        [screenCell](int d) { (*screenCell)->StepEffects(d); });
    setup.fullscreenValue =
        row("Fullscreen", "settings.fullscreen", [screenCell] { (*screenCell)->ToggleFullscreen(); }, {});
    setup.vsyncValue = row("Vsync", "settings.vsync", [screenCell] { (*screenCell)->ToggleVsync(); }, {});
    setup.muteValue =
        row("MuteUnfocused", "settings.mute", [screenCell] { (*screenCell)->ToggleMute(); }, {});
    // This row opens a page and has no value to show, so its label gets a fixed sign and is not
    // kept in the Setup.
    row("Controls", "settings.controls", [screenCell] { (*screenCell)->OpenControls(); }, {})->SetText(">");
    // Read directly after the Controls row; a row added in between would put the wrong button
    // here.
    setup.controlsButton = lastRow;
    b.CaptionButton(frame, "SettingsClose", "close", {0.0f, y}, k_closeButton, menu.col_Exit,
                    [screenCell] { (*screenCell)->Close(); });

    // The controls page returns through Back, while the main page's close button calls Close. It
    // has to be built before the Setup is handed over, because the screen keeps a pointer to it.
    ControlsScreen& controls = BuildControlsPage(b, root, *app, [screenCell] { (*screenCell)->Back(); });
    setup.panel = &root;
    setup.mainPage = &frame;
    setup.controls = &controls;
    // Points at the Application's own settings, so the screen's changes are what apply and save
    // then work on.
    setup.settings = &app->settings();
    setup.apply = [app]
    {
        app->ApplySettings();
    };
    // Headless and test runs never write the desktop's files.
    setup.save = [app]
    {
        if (app->mode() == engine::AppMode::Windowed)
        {
            app->SaveSettings();
        }
    };
    setup.fullscreenNow = [app]
    {
        // Asks the renderer for the present state instead of reading the stored setting.
        return app->renderer().Fullscreen();
    };
    // Moves the Setup away, so nothing may be added to it afterwards. The cell is filled next,
    // which makes the row callbacks usable.
    auto& screen = root.AddComponent<SettingsScreen>(std::move(setup));
    *screenCell = &screen;
    b.Words("settings.on", screen.str_On);
    b.Words("settings.off", screen.str_Off);
    // Comes last, after both pages are wired, so the panel stays hidden until it is activated.
    root.SetActive(false);
    return screen;
}

} // namespace game
