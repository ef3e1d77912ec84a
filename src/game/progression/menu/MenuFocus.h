#pragma once

#include "engine/core/Behaviour.h"
#include "game/progression/GameManager.h"

#include <array>

namespace engine
{
class GameObject;
namespace ui
{
class Button;
}
} // namespace engine

namespace game
{

class ProfileManager;
class HeadsScreenView;

/// Keeps the keyboard focus where the player left it as screens change: a closed screen hands
/// the focus back to the main-menu button that opened it (not to the exit button, which reads
/// EXIT again and would quit on the next press), and the heads screen opens on the current
/// head's cell, scrolled into view. Does nothing while the focus is hidden (pointer play).
class MenuFocus final : public engine::Behaviour
{
public:
    struct Setup
    {
        GameManager* flow = nullptr;
        engine::GameObject* mainMenu = nullptr;
        /// The main buttons opening each screen, by Menues; [mainMenu] is the fallback.
        std::array<engine::ui::Button*, 4> openers{};
        /// The screens by Menues ([mainMenu] unused): a closing one slides out over the main menu.
        std::array<engine::GameObject*, 4> screens{};
        engine::GameObject* playersScreen = nullptr;
        const ProfileManager* roster = nullptr;
        const HeadsScreenView* heads = nullptr;
    };

    /// Throws std::invalid_argument naming a missing link.
    explicit MenuFocus(Setup setup);

    void Update() override;

private:
    enum class Pending
    {
        None,
        Opener,
        CurrentHead,
    };

    engine::ui::Button* CurrentHeadCell() const;

    Setup m_setup;
    Menues m_last = Menues::mainMenu;
    Pending m_pending = Pending::None;
    engine::ui::Button* m_opener = nullptr;
    engine::GameObject* m_closing = nullptr;
};

} // namespace game
