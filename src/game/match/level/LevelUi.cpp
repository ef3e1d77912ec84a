/*
 * Builds the pieces of the level's interface in two steps: one helper makes a node with its
 * rectangle under a parent, and another puts a text, picture or solid box component on that node.
 * The returned references let callers adjust the result further. Pictures go through the World's
 * art cache, and a World without one yields null images rather than a failure.
 */
#include "game/match/level/LevelUi.h"

#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::level_ui
{

engine::GameObject& Node(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size)
{
    engine::GameObject& node = scene.CreateGameObject(name);
    node.transform().SetParent(&parent.transform(), false);
    auto& rect = node.AddComponent<engine::ui::RectTransform>();
    rect.Place(anchor, position, size);
    // With the pivot in the middle, `position` names the centre of the box: {0, 40} from the
    // parent's top anchor puts the centre, not the upper edge, 40 units from it.
    rect.SetPivot({0.5f, 0.5f});
    return node;
}

engine::GameObject& Cover(engine::Scene& scene, engine::GameObject& parent, const std::string& name)
{
    engine::GameObject& node = scene.CreateGameObject(name);
    node.transform().SetParent(&parent.transform(), false);
    // Stretching ties the node to its parent's rectangle, so no size is passed.
    node.AddComponent<engine::ui::RectTransform>().Stretch();
    return node;
}

// Adds a new Text on every call, so call it once per node.
engine::ui::Text& Label(engine::GameObject& node, const std::string& text, const TextStyle& style)
{
    auto& label = node.AddComponent<engine::ui::Text>();
    label.SetText(text);
    label.SetFace(style.bold ? engine::ui::FontFace::Bold : engine::ui::FontFace::Regular);
    label.SetFontSize(style.size);
    label.SetColor(style.colour);
    // The style sets only the outline's width; its colour is k_ink for every label.
    label.SetOutline(style.outline, k_ink);
    label.SetAlignment(style.align, engine::ui::VerticalAlign::Middle);
    return label;
}

std::shared_ptr<const engine::Image> Art(engine::Scene& scene, const engine::art::ArtRequest& request)
{
    auto* cache = scene.world().Service<engine::art::ArtCache>();
    return cache ? cache->Get(request) : nullptr;
}

engine::ui::Image& Picture(engine::GameObject& node, const engine::art::ArtRequest& request,
                           engine::Color tint)
{
    auto& image = node.AddComponent<engine::ui::Image>();
    // Art may return null here; the image then has no sprite and shows as a box in `tint`.
    image.SetSprite(Art(node.scene(), request));
    image.SetColor(tint);
    // Pictures are left out of pointer hits, so one laid over a control does not take its presses.
    // Solid leaves this setting at the component's default.
    image.SetRaycastTarget(false);
    return image;
}

engine::ui::Image& Solid(engine::GameObject& node, engine::Color colour)
{
    auto& image = node.AddComponent<engine::ui::Image>();
    image.SetColor(colour);
    return image;
}

engine::art::PanelRequest PanelArt(engine::Vec2 size, int titleBarPx)
{
    engine::art::PanelRequest request;
    request.look.top = engine::Color::Hex(0x3c4d9e);
    request.look.bottom = engine::Color::Hex(0x222a63);
    request.look.titleBarPx = titleBarPx;
    // The casts drop fractions: a panel 300.7 units wide is painted 300 pixels wide.
    request.widthPx = static_cast<int>(size.x);
    request.heightPx = static_cast<int>(size.y);
    return request;
}

} // namespace game::level_ui
