/*
 * Builds the game's pressable button from an image and a button component on one object. Both
 * pictures are fetched up front, and the press and release listeners swap them, so no lookup
 * happens during a press.
 */
#include "game/common/SinkingButton.h"

#include "engine/art/ArtCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game
{

std::shared_ptr<const engine::Image> ArtPicture(engine::World& world, const engine::art::ArtRequest& request)
{
    auto* cache = world.Service<engine::art::ArtCache>();
    return cache ? cache->Get(request) : nullptr;
}

engine::ui::Button& MakeSinkingButton(engine::GameObject& object, engine::Color face, engine::Vec2 size,
                                      std::function<void()> clicked)
{
    namespace ui = engine::ui;
    engine::art::ButtonLook look;
    look.face = face;
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    auto up = ArtPicture(object.world(), engine::art::ButtonRequest{look, w, h, false});
    auto down = ArtPicture(object.world(), engine::art::ButtonRequest{look, w, h, true});
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(up);
    if (!up)
    {
        // Without a picture the image itself carries the face colour; with one, the colour is
        // already painted in.
        image.SetColor(face);
    }
    auto& button = object.AddComponent<ui::Button>();
    button.SetTargetGraphic(&image);
    const engine::Color white{1, 1, 1, 1};
    button.SetTints(white, white, engine::Color{0.78f, 0.78f, 0.78f, 0.5f});
    ui::Image* target = &image;
    // The listeners hold shared pointers, which keep both pictures alive, but only a plain pointer
    // to the image, which must therefore exist whenever they run.
    button.OnPress().Add([target, down] { target->SetSprite(down); });
    button.OnRelease().Add([target, up] { target->SetSprite(up); });
    button.OnClick().Add(std::move(clicked));
    return button;
}

} // namespace game
