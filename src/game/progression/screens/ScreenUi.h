#pragma once

#include "engine/art/ArtRequest.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/TextRasteriser.h"

#include <functional>
#include <string>

namespace engine
{
class GameObject;
class Scene;
namespace ui
{
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game::screen_ui
{

// Small helpers the menu screens share. Positions and sizes are canvas units of the 1280 x 720
// reference canvas; an anchor is a fraction of the parent (0, 0 top left).
inline constexpr engine::Color k_ink = engine::Color::Hex(0x1b1b24);
inline constexpr engine::Color k_paper = engine::Color::Hex(0xfdfcf7);
inline constexpr engine::Color k_backdrop = engine::Color::Hex(0x1b1b24, 0.6f);

/// A `size` box under `parent` whose pivot (its centre unless given) sits `position` from `anchor`.
engine::GameObject& Node(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                         engine::Vec2 pivot = {0.5f, 0.5f});
/// A node covering its parent, `inset` units in from every edge.
engine::GameObject& Cover(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                          float inset = 0.0f);
/// A node stretched between two anchors of its parent, grown by `offsetMin`/`offsetMax` (top left,
/// bottom right).
engine::GameObject& Span(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                         engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 offsetMin,
                         engine::Vec2 offsetMax);

struct TextStyle
{
    float size = 24.0f;
    bool bold = true;
    engine::Color colour = k_paper;
    float outline = 2.0f;
    engine::ui::HorizontalAlign align = engine::ui::HorizontalAlign::Center;
    engine::ui::VerticalAlign vertical = engine::ui::VerticalAlign::Middle;
    bool wrap = false;
};
/// A label filling its node.
engine::ui::Text& Label(engine::GameObject& node, const std::string& text, const TextStyle& style);
/// A picture filling its node (a solid box in `tint` without the World's art cache).
engine::ui::Image& Picture(engine::GameObject& node, const engine::art::ArtRequest& request,
                           engine::Color tint = engine::Color{});
/// A solid box filling its node.
engine::ui::Image& Solid(engine::GameObject& node, engine::Color colour);
/// A panel face (rounded, gradient, outline) of `size` filling its node.
engine::ui::Image& PanelFace(engine::GameObject& node, engine::Vec2 size, int titleBarPx = 0);
/// A pressable button face of colour `face` with a label (none when `text` is empty) filling a
/// new `size` node; `clicked` runs on every click.
engine::ui::Button& FaceButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Vec2 anchor, engine::Vec2 position,
                               engine::Vec2 size, engine::Color face, std::function<void()> clicked,
                               float fontSize = 28.0f);

} // namespace game::screen_ui
