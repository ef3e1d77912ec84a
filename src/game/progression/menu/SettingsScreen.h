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
class Text;
}
} // namespace engine

namespace game
{

/// The menu's settings panel: the music and effects volumes in steps of a tenth, fullscreen, vsync
/// and mute-while-unfocused. Every change is put into effect and kept at once, so a player who
/// leaves by Escape or closes the game loses nothing.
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
        engine::GameObject* panel = nullptr;
        engine::ui::Text* musicValue = nullptr;
        engine::ui::Text* effectsValue = nullptr;
        engine::ui::Text* fullscreenValue = nullptr;
        engine::ui::Text* vsyncValue = nullptr;
        engine::ui::Text* muteValue = nullptr;
    };
    explicit SettingsScreen(Setup setup);

    void Open();
    void Close();
    bool IsOpen() const;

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
