#pragma once

#include "engine/core/Behaviour.h"

#include <optional>
#include <string>

namespace engine
{
class Input;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

class Objects_Level;

/// The small line at the bottom of the match that names, while the player uses keys or a
/// controller, the key or controller button of each action ("A / D MOVE   W JUMP ..."), from the
/// bindings as they are now, so a rebinding shows at once. The over-head kick is named only while
/// its touch button is there (bought). Hidden with touch or the mouse, as the touch buttons show.
class KeyHints final : public engine::Behaviour
{
public:
    void Update() override;

    /// The line for the device of the last input, from `input`'s bindings; empty without keys.
    static std::string Line(const engine::Input& input, bool overHead);

    engine::ui::Text* text = nullptr;
    /// Whose over-head button tells whether the kick is bought; null: never named.
    Objects_Level* level = nullptr;

private:
    /// What the shown line was made from; the line is made again only when one of them changes.
    struct Shown
    {
        unsigned revision = 0;
        bool keys = false;
        bool controller = false;
        bool overHead = false;
        bool operator==(const Shown&) const = default;
    };
    bool m_warned = false;
    std::optional<Shown> m_shown;
};

} // namespace game
