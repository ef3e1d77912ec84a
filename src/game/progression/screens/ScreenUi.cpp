/*
 * Builds the canvas nodes of the menu screens and dresses them with text, pictures and buttons.
 * Node, Cover and Span each create an object, parent it and give it a RectTransform, and differ in
 * how the rect is described. Label, Picture and Solid add one graphic to a node that exists
 * already; PanelFace and FaceButton combine these steps. Results come back by reference, so
 * callers can go on adjusting them. Graphics from Picture and Solid ignore raycasts until a caller
 * turns them on, as FaceButton does.
 */
#include "game/progression/screens/ScreenUi.h"

#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game::screen_ui
{

namespace
{
// Turns canvas units into a pixel count for generated art, one pixel per unit. The cast drops the
// fraction before the clamp, so 0.4 becomes 0 and then 1, while 5000 becomes 4096.
int Px(float units)
{
    return std::clamp(static_cast<int>(units), 1, 4096);
}
} // namespace

engine::GameObject& Node(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot)
{
    engine::GameObject& node = scene.CreateGameObject(name);
    node.transform().SetParent(&parent.transform(), false);
    auto& rect = node.AddComponent<engine::ui::RectTransform>();
    rect.Place(anchor, position, size);
    rect.SetPivot(pivot);
    return node;
}

engine::GameObject& Cover(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          float inset)
{
    engine::GameObject& node = scene.CreateGameObject(name);
    node.transform().SetParent(&parent.transform(), false);
    node.AddComponent<engine::ui::RectTransform>().Stretch(inset);
    return node;
}

engine::GameObject& Span(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin,
                         engine::Vec2 offsetMax)
{
    engine::GameObject& node = scene.CreateGameObject(name);
    node.transform().SetParent(&parent.transform(), false);
    auto& rect = node.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition(offsetMin);
    // With the pivot at the top left, offsetMin places that corner relative to anchorMin, and the
    // delta is what the box gains over the anchored area. Anchors (0, 0) and (1, 1) with offsets
    // (10, 10) and (-10, -10) give a delta of (-20, -20), which is 10 units in on every side.
    rect.SetSizeDelta({offsetMax.x - offsetMin.x, offsetMax.y - offsetMin.y});
    return node;
}

engine::ui::Text& Label(engine::GameObject& node, const std::string& text, const TextStyle& style)
{
    auto& label = node.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFace(style.bold ? engine::ui::FontFace::Bold : engine::ui::FontFace::Regular);
    label.SetFontSize(style.size);
    label.SetColor(style.colour);
    label.SetOutline(style.outline, k_ink);
    label.SetAlignment(style.align, style.vertical);
    label.SetWrap(style.wrap);
    return label;
}

engine::ui::Image& Picture(engine::GameObject& node, const engine::art::ArtRequest& request,
                           engine::Color tint)
{
    auto& image = node.AddComponent<engine::ui::Image>();
    auto* cache = node.scene().world().Service<engine::art::ArtCache>();
    image.SetSprite(cache ? cache->Get(request) : nullptr);
    image.SetColor(tint);
    // A picture may lie on top of a button, as the tab icons do, and must not catch the pointer
    // meant for it.
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& Solid(engine::GameObject& node, engine::Color colour)
{
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& PanelFace(engine::GameObject& node, engine::Vec2 size, int titleBarPx)
{
    engine::art::PanelRequest request;
    request.look.top = engine::Color::Hex(0x3c4d9e);
    request.look.bottom = engine::Color::Hex(0x222a63);
    request.look.titleBarPx = titleBarPx;
    request.widthPx = Px(size.x);
    request.heightPx = Px(size.y);
    return Picture(node, request);
}

engine::ui::Button& FaceButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size, engine::Color face, std::function<void()> clicked,
                               float fontSize)
{
    engine::GameObject& object = Node(scene, parent, name, anchor, position, size);
    engine::art::ButtonRequest request;
    request.look.face = face;
    request.widthPx = Px(size.x);
    request.heightPx = Px(size.y);
    auto& image = Picture(object, request);
    // Picture switched raycasts off; the face needs them back to receive the clicks.
    image.SetRaycastTarget(true);
    auto& button = object.AddComponent<engine::ui::Button>();
    button.SetTargetGraphic(&image);
    if (clicked)
    {
        button.OnClick().Add(std::move(clicked));
    }
    // An empty text makes no label at all, so a caller that rewrites its caption later adds its
    // own Label and keeps the reference.
    if (!text.empty())
    {
        TextStyle style;
        style.size = fontSize;
        Label(Cover(scene, object, "Label", 6.0f), text, style);
    }
    return button;
}

} // namespace game::screen_ui
