#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/TextRasteriser.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
struct Image;
class Scene;
namespace ui
{
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game::level_ui
{

// Small helpers the level's interface builders share. Positions and sizes are canvas units of the
// 1280 x 720 reference canvas; an anchor is a fraction of the parent (0, 0 top left).

inline constexpr engine::Vec2 k_topLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 k_top{0.5f, 0.0f};
inline constexpr engine::Vec2 k_centre{0.5f, 0.5f};

/// Outline and text colours of ART.md: no pure black or white.
inline constexpr engine::Color k_ink = engine::Color::Hex(0x1b1b24);
inline constexpr engine::Color k_paper = engine::Color::Hex(0xfdfcf7);
inline constexpr engine::Color k_gold = engine::Color::Hex(0xffc83a);

/// An interface node under `parent`, a `size` box whose centre sits `position` from `anchor`.
engine::GameObject& Node(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
/// A node covering its parent.
engine::GameObject& Cover(engine::Scene& scene, engine::GameObject& parent, const std::string& name);

struct TextStyle
{
    float size = 28.0f;
    bool bold = true;
    engine::Color colour = k_paper;
    float outline = 3.0f;
    engine::ui::HorizontalAlign align = engine::ui::HorizontalAlign::Center;
};

/// A label filling its node, centred vertically.
engine::ui::Text& Label(engine::GameObject& node, const std::string& text, const TextStyle& style);
/// A picture (or, without the World's art cache, a solid box) filling its node.
engine::ui::Image& Picture(engine::GameObject& node, const engine::art::ArtRequest& request,
                           engine::Color tint = engine::Color{});
/// A solid box filling its node.
engine::ui::Image& Solid(engine::GameObject& node, engine::Color colour);
/// The picture for `request` from the World's art cache; null without one.
std::shared_ptr<const engine::Image> Art(engine::Scene& scene, const engine::art::ArtRequest& request);

/// The look of the level's panels: a dark blue gradient under a gold title bar.
engine::art::PanelRequest PanelArt(engine::Vec2 size, int titleBarPx = 0);

} // namespace game::level_ui
