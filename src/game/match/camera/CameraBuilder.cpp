/*
 * Sets up the level camera and the settings controls that drive it. BuildCameraSize attaches a
 * CameraSize to a given or new camera. BuildCameraButtons then takes that CameraSize and fills its
 * marker list, indicator and animator fields, while the buttons' click handlers call back into it.
 * The indicator's stops come from one formula used twice, for the dots laid out here and for the
 * animator states of GraphicsIndicatorController. The states and triggers are named by level
 * number, the same strings CameraSize builds when it plays or triggers them.
 */
#include "game/match/camera/CameraBuilder.h"

#include "engine/anim/AnimationProperties.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/match/camera/CameraSize.h"

#include <string>

namespace game
{

namespace
{

// The controls take 96 + 12 + 96 + 180 = 384 of the 420 units, which leaves 36 between the near
// and graphics buttons. Widening a button eats into that gap.
constexpr engine::Vec2 k_stripSize{420.0f, 96.0f};
constexpr engine::Vec2 k_zoomButtonSize{96.0f, 64.0f};
constexpr engine::Vec2 k_graphicsButtonSize{180.0f, 64.0f};
constexpr engine::Vec2 k_markerSize{40.0f, 6.0f};
constexpr float k_dotEdge = 12.0f;
// Larger than a dot, so the indicator reaches (22 - 12) / 2 = 5 units past it on each side.
constexpr float k_indicatorEdge = 22.0f;
constexpr float k_labelSize = 20.0f;
constexpr engine::Color k_buttonFace = engine::Color::Hex(0x3a6fd8);
constexpr engine::Color k_marker = engine::Color::Hex(0xffd23f);
constexpr engine::Color k_dot = engine::Color::Hex(0xfdfcf7, 0.5f);
constexpr engine::Color k_indicator = engine::Color::Hex(0xffd23f);

// Makes a RectTransform's anchored position animatable under the string that the indicator's
// tracks use. Both public functions that need it call this, so neither depends on the other having
// run first.
void RegisterAnchoredPosition()
{
    // A second call ends here, so the property is registered once however many times the controls
    // are built.
    if (engine::AnimationProperties::Find("anchoredPosition"))
    {
        return;
    }
    engine::AnimationProperties::RegisterComponent<engine::ui::RectTransform>(
        "anchoredPosition", engine::AnimValueKind::Vec2,
        [](const engine::ui::RectTransform& rect) { return engine::AnimValue::Of(rect.AnchoredPosition()); },
        [](engine::ui::RectTransform& rect, const engine::AnimValue& value)
        { rect.SetAnchoredPosition(value.AsVec2()); });
}

// Creates a child of `parent` with a RectTransform already placed; callers add the visible
// component themselves. The caller gets a reference only, as the scene owns the object.
engine::GameObject& Node(engine::Scene& scene, engine::GameObject& parent, std::string name,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size)
{
    engine::GameObject& object = scene.CreateGameObject(std::move(name));
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Place(anchor, position, size);
    return object;
}

void Label(engine::Scene& scene, engine::GameObject& parent, const char* caption)
{
    engine::GameObject& object = scene.CreateGameObject(std::string(parent.Name()) + "Label");
    object.transform().SetParent(&parent.transform(), false);
    object.AddComponent<engine::ui::RectTransform>().Place({0.5f, 0.0f}, {0.0f, 20.0f}, {170.0f, 28.0f});
    auto& text = object.AddComponent<engine::ui::Text>();
    text.SetText(caption);
    text.SetFace(engine::ui::FontFace::Bold);
    text.SetFontSize(k_labelSize);
    text.SetOutline(2.0f);
    text.SetAlignment(engine::ui::HorizontalAlign::Center, engine::ui::VerticalAlign::Middle);
}

// The face image and caption are added first and the Button last, so the returned reference
// belongs to a complete control that lacks only its click handler.
engine::ui::Button& SettingButton(engine::Scene& scene, engine::GameObject& parent, const char* name,
                                  const char* caption, engine::Vec2 position, engine::Vec2 size)
{
    engine::GameObject& object = Node(scene, parent, name, {0.5f, 0.5f}, position, size);
    object.AddComponent<engine::ui::Image>().SetColor(k_buttonFace);
    Label(scene, object, caption);
    return object.AddComponent<engine::ui::Button>();
}

} // namespace

CameraObjects BuildCameraSize(engine::Scene& scene, const MatchTuning& tuning, const CameraInputs& inputs)
{
    CameraObjects built;
    engine::GameObject* object = inputs.camera ? &inputs.camera->gameObject() : nullptr;
    if (!object)
    {
        object = &scene.CreateGameObject("Main Camera");
    }
    built.object = object;
    built.camera = inputs.camera ? inputs.camera : &object->AddComponent<engine::Camera>();
    // CameraSize takes its home x from the object's position on its first SetCameraSize call, so
    // startX must be in place before the component is added. The y kept here is replaced by that
    // same call.
    object->transform().SetLocalPosition({tuning.cameraSize.startX, object->transform().LocalPosition().y});

    CameraSize::Setup setup;
    // These are addresses inside `tuning`. CameraSize keeps references to the camera and player
    // parts, but copies the two tilt edges out of the markers.
    setup.tuning = &tuning.cameraSize;
    setup.markers = &tuning.markers;
    setup.restart = &tuning.playerMovement;
    setup.aspect = inputs.aspect;
    built.cameraSize = &object->AddComponent<CameraSize>(std::move(setup));
    built.cameraSize->cam = built.camera;
    return built;
}

CameraButtons BuildCameraButtons(engine::Scene& scene, engine::GameObject& parent, CameraSize& camera)
{
    RegisterAnchoredPosition();
    CameraButtons built;
    engine::GameObject& strip = Node(scene, parent, "CameraButtons", {0.5f, 0.5f}, {}, k_stripSize);

    // Positions are button centres measured from the strip's centre: far at -210 + 48 = -162, near
    // at -162 + 96 + 12 = -54, and graphics at 210 - 90 = 120.
    const float zoomX = -0.5f * k_stripSize.x + 0.5f * k_zoomButtonSize.x;
    built.farButton = &SettingButton(scene, strip, "CameraFar", "FAR", {zoomX, 0.0f}, k_zoomButtonSize);
    built.nearButton = &SettingButton(scene, strip, "CameraNear", "NEAR",
                                      {zoomX + k_zoomButtonSize.x + 12.0f, 0.0f}, k_zoomButtonSize);
    // Emptied first, because CameraSize matches a marker's index to the zoom setting; markers left
    // from an earlier build would hold indices 0 and 1.
    camera.obj_CamButtons.clear();
    // The far button must come before the near one: index 0 is shown for setting 0 and index 1 for
    // setting 1.
    for (engine::ui::Button* button : {built.farButton, built.nearButton})
    {
        engine::GameObject& marker = Node(scene, button->gameObject(), button->gameObject().Name() + "Marker",
                                          {0.5f, 1.0f}, {0.0f, -10.0f}, k_markerSize);
        marker.AddComponent<engine::ui::Image>().SetColor(k_marker);
        camera.obj_CamButtons.push_back(&marker);
    }
    // The handlers hold the camera by reference, so it must live for as long as the buttons can be
    // clicked.
    built.farButton->OnClick().Add([&camera] { camera.SetCameraSize(0); });
    built.nearButton->OnClick().Add([&camera] { camera.SetCameraSize(1); });

    built.graphicsButton =
        &SettingButton(scene, strip, "Graphics", "GRAPHICS",
                       {0.5f * k_stripSize.x - 0.5f * k_graphicsButtonSize.x, 0.0f}, k_graphicsButtonSize);
    engine::GameObject& graphics = built.graphicsButton->gameObject();
    // Dots sit at x -28, 0 and 28 for stops 0, 1 and 2. Subtracting 1 centres the row for three
    // levels only, and the controller's states use the same formula, so both must change together.
    for (int stop = 0; stop < CameraSize::k_graphicsLevels; ++stop)
    {
        engine::GameObject& dot =
            Node(scene, graphics, "GraphicsStop" + std::to_string(stop), {0.5f, 1.0f},
                 {(static_cast<float>(stop) - 1.0f) * k_graphicsStop, -14.0f}, {k_dotEdge, k_dotEdge});
        dot.AddComponent<engine::ui::Image>().SetColor(k_dot);
    }
    // An invisible parent that carries the -14 vertical offset. The animation writes the
    // indicator's whole anchored position with y 0, so an offset set on the indicator itself would
    // be lost.
    engine::GameObject& track = Node(scene, graphics, "GraphicsTrack", {0.5f, 1.0f}, {0.0f, -14.0f},
                                     {k_indicatorEdge, k_indicatorEdge});
    engine::GameObject& indicator =
        Node(scene, track, "GraphicsIndicator", {0.5f, 0.5f}, {}, {k_indicatorEdge, k_indicatorEdge});
    indicator.AddComponent<engine::ui::Image>().SetColor(k_indicator);
    // CameraSize moves the indicator and not its track, so this has to be the inner object's
    // RectTransform.
    camera.rTr_Circle = indicator.GetComponent<engine::ui::RectTransform>();
    camera.anim_Circle = &indicator.AddComponent<engine::Animator>(GraphicsIndicatorController());
    // The settings live in the pause menu, while the game time stands still.
    camera.anim_Circle->SetUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    built.graphicsIndicator = &indicator;
    // Argument 0 steps to the next level; 1 would only redo the set-up without changing the
    // setting.
    built.graphicsButton->OnClick().Add([&camera] { camera.SetGraphics(0); });
    return built;
}

std::shared_ptr<const engine::AnimatorController> GraphicsIndicatorController()
{
    RegisterAnchoredPosition();
    // Built once on the first call and then shared by every indicator, which is why it is handed
    // out as const.
    static const std::shared_ptr<const engine::AnimatorController> controller = []
    {
        auto c = std::make_shared<engine::AnimatorController>("graphics_indicator");
        for (int stop = 0; stop < CameraSize::k_graphicsLevels; ++stop)
        {
            const std::string name = std::to_string(stop);
            c->AddTrigger(name);
            engine::AnimatorState& state = c->AddState(name);
            // The empty path targets the animator's own object. A single stepped key at time 0
            // holds the position, so the indicator jumps between stops and does not slide.
            state.tracks.push_back(
                {"",
                 "anchoredPosition",
                 engine::Interpolation::Step,
                 {{0.0f, engine::AnimValue::Of(
                             engine::Vec2{(static_cast<float>(stop) - 1.0f) * k_graphicsStop, 0.0f})}}});
            // Leaving from any state lets one trigger per level be enough, including the wrap from
            // the last level back to 0.
            c->AddAnyStateTransition(name).conditions.push_back({name});
        }
        // Without a Play call the indicator rests at the default level, 1, which is the middle
        // stop at x 0.
        c->SetDefaultState(std::to_string(CameraSize::k_defaultGraphics));
        c->Validate();
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

} // namespace game
