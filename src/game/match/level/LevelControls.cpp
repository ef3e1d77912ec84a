#include "game/match/level/LevelControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/match/level/LevelUi.h"
#include "game/match/player/PlayerBuilder.h"
#include "game/match/player/PlayerButtons.h"

namespace game
{

namespace
{

namespace art = engine::art;

// Above the HUD, under the panels.
constexpr int k_controlsSortOrder = 10;
// Pixels of the painted faces and glyphs; the buttons' rectangles scale them.
constexpr int k_facePx = 160;
constexpr int k_glyphPx = 128;
// Share of the button the glyph covers.
constexpr float k_glyphShare = 0.62f;

engine::ui::Image* Dress(engine::Scene& scene, engine::ui::Button* button, art::IconKind glyph,
                         ControlsObjects& controls)
{
    if (!button)
    {
        return nullptr;
    }
    auto* face = dynamic_cast<engine::ui::Image*>(button->TargetGraphic());
    if (face)
    {
        art::ButtonRequest request;
        request.look.face = engine::Color::Hex(0x2b3350);
        request.look.cornerRadiusPx = 0.5f * k_facePx;
        request.widthPx = k_facePx;
        request.heightPx = k_facePx;
        face->SetSprite(level_ui::Art(scene, request));
        face->SetColor(engine::Color{});
        controls.images.push_back(face);
    }
    engine::GameObject& glyphNode = scene.CreateGameObject(button->gameObject().Name() + "Glyph");
    glyphNode.transform().SetParent(&button->gameObject().transform(), false);
    auto& rect = glyphNode.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0.5f - 0.5f * k_glyphShare, 0.5f - 0.5f * k_glyphShare},
                    {0.5f + 0.5f * k_glyphShare, 0.5f + 0.5f * k_glyphShare});
    rect.SetSizeDelta({});
    engine::ui::Image& image = level_ui::Picture(glyphNode, art::IconRequest{glyph, k_glyphPx});
    controls.images.push_back(&image);
    return &image;
}

} // namespace

ControlsObjects BuildControls(engine::Scene& scene)
{
    ControlsObjects controls;
    engine::GameObject& object = scene.CreateGameObject("ControlsCanvas");
    controls.canvas = &object.AddComponent<engine::ui::Canvas>();
    controls.canvas->SetSortOrder(k_controlsSortOrder);
    object.AddComponent<engine::ui::RectTransform>().Stretch();
    controls.buttons = &BuildPlayerButtons(scene, object);
    PlayerButtons& b = *controls.buttons;
    Dress(scene, b.moveLeft, art::IconKind::ArrowLeft, controls);
    Dress(scene, b.moveRight, art::IconKind::ArrowRight, controls);
    // Layout 1 until the stored layout is applied: jump on the left, kick on the right.
    controls.leftActionIcon = Dress(scene, b.leftAction, art::IconKind::Jump, controls);
    controls.rightActionIcon = Dress(scene, b.rightAction, art::IconKind::Kick, controls);
    Dress(scene, b.overHead, art::IconKind::OverheadKick, controls);
    return controls;
}

} // namespace game
