#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <string>

namespace engine
{
struct DesktopSettings;
class GameObject;
namespace ui
{
class Button;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class ControlsScreen;

/// The settings panel, over the menu or the match's pause menu: the music and effects volumes in
/// steps of a tenth, fullscreen, vsync, mute-while-unfocused and the controls page. Every change is
/// put into effect and kept at once, so a player who leaves by Escape or closes the game loses
/// nothing. While open it follows a fullscreen switch made elsewhere (F11).
class SettingsScreen final : public engine::Behaviour
{
public:
    static constexpr float k_volumeStep = 0.1f;

    struct Setup
    {
        engine::DesktopSettings* settings = nullptr;
        /// Puts the settings into effect (volumes, window).
        std::function<void()> apply;
        /// Keeps them (the settings file when windowed).
        std::function<void()> save;
        /// The whole panel, and the page of the rows the controls page takes the place of.
        engine::GameObject* panel = nullptr;
        engine::GameObject* mainPage = nullptr;
        ControlsScreen* controls = nullptr;
        /// The row that opens the controls page: the focus comes back to it.
        engine::ui::Button* controlsButton = nullptr;
        /// Whether the window is fullscreen now; empty: as the settings say.
        std::function<bool()> fullscreenNow;
        engine::ui::Text* musicValue = nullptr;
        engine::ui::Text* effectsValue = nullptr;
        engine::ui::Text* fullscreenValue = nullptr;
        engine::ui::Text* vsyncValue = nullptr;
        engine::ui::Text* muteValue = nullptr;
    };
    explicit SettingsScreen(Setup setup);

    void Update() override;

    void Open();
    void Close();
    bool IsOpen() const;
    void OpenControls();
    bool ControlsOpen() const;
    /// The back key: from the controls page to the settings, from there closed.
    void Back();

    /// `direction` tenths up (+) or down (-), within 0 and 1.
    void StepMusic(int direction);
    void StepEffects(int direction);
    /// A click on a volume: a tenth up, from full back to silent.
    void CycleMusic();
    void CycleEffects();
    void ToggleFullscreen();
    void ToggleVsync();
    void ToggleMute();

    /// The words of the switches, in the menu's language.
    std::string str_On = "ON";
    std::string str_Off = "OFF";

private:
    void Changed();
    void Show();

    Setup m_setup;
};

} // namespace game
