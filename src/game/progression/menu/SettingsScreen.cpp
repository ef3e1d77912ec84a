/*
 * Runs the settings panel: it changes the shared settings object, has the change applied and
 * saved, and rewrites the value texts. The step, cycle and toggle methods write one setting and
 * then go through Changed, which ends in Show. Open, OpenControls, Back and Close switch between
 * the main page and the controls page by activating one and closing the other. Update works the
 * opposite way, copying the window's real fullscreen state into the settings while the panel is
 * open.
 */
#include "game/progression/menu/SettingsScreen.h"

#include "engine/app/DesktopSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "game/progression/menu/ControlsScreen.h"
#include "game/progression/menu/MenuRequire.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{
constexpr const char* k_name = "SettingsScreen";

/// Volumes move in whole tenths, so repeated steps never drift off the marks.
float Stepped(float volume, int direction)
{
    // Rounding to a whole step first pulls an off-mark value onto the scale: 0.34 up gives 3 + 1 =
    // 4, so 0.4. A step up from 1.0 gives 1.1, which the clamp brings back to 1.0.
    const float tenths = std::round(volume / SettingsScreen::k_volumeStep) + static_cast<float>(direction);
    return std::clamp(tenths * SettingsScreen::k_volumeStep, 0.0f, 1.0f);
}

std::string Percent(float volume)
{
    // The product can fall just under a whole number, so it is rounded; a plain cast would drop a
    // percent.
    return "< " + std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "% >";
}
} // namespace

// Neither controlsButton nor fullscreenNow is required here, because Back and Update test them
// before use.
SettingsScreen::SettingsScreen(Setup setup) : m_setup(std::move(setup))
{
    using menu_detail::Require;
    Require(m_setup.settings, k_name, "settings");
    Require(m_setup.apply ? &m_setup.apply : nullptr, k_name, "apply");
    Require(m_setup.save ? &m_setup.save : nullptr, k_name, "save");
    Require(m_setup.panel, k_name, "panel");
    Require(m_setup.mainPage, k_name, "mainPage");
    Require(m_setup.controls, k_name, "controls");
    Require(m_setup.musicValue, k_name, "musicValue");
    Require(m_setup.effectsValue, k_name, "effectsValue");
    Require(m_setup.fullscreenValue, k_name, "fullscreenValue");
    Require(m_setup.vsyncValue, k_name, "vsyncValue");
    Require(m_setup.muteValue, k_name, "muteValue");
}

void SettingsScreen::Update()
{
    if (!m_setup.fullscreenNow || !IsOpen())
    {
        return;
    }
    // Saved without apply, since the window is already in this state. Storing it makes the two
    // equal, so one switch causes one save.
    if (const bool now = m_setup.fullscreenNow(); now != m_setup.settings->window.fullscreen)
    {
        m_setup.settings->window.fullscreen = now;
        m_setup.save();
        Show();
    }
}

void SettingsScreen::Open()
{
    Show();
    m_setup.controls->Close();
    m_setup.mainPage->SetActive(true);
    m_setup.panel->SetActive(true);
}

void SettingsScreen::Close()
{
    m_setup.controls->Close();
    m_setup.panel->SetActive(false);
}

void SettingsScreen::OpenControls()
{
    m_setup.mainPage->SetActive(false);
    m_setup.controls->Open();
}

bool SettingsScreen::ControlsOpen() const
{
    return IsOpen() && m_setup.controls->IsOpen();
}

void SettingsScreen::Back()
{
    // Outside the controls page, back means closing the whole panel.
    if (!ControlsOpen())
    {
        Close();
        return;
    }
    m_setup.controls->Close();
    m_setup.mainPage->SetActive(true);
    Show();
    auto* canvases = world().Service<engine::ui::CanvasSystem>();
    // The focus moves only when it is visible, and after the main page holding the button is
    // active again.
    if (canvases && canvases->Focus().Visible() && m_setup.controlsButton)
    {
        canvases->Focus().Focus(m_setup.controlsButton);
    }
}

bool SettingsScreen::IsOpen() const
{
    return m_setup.panel->ActiveSelf();
}

void SettingsScreen::StepMusic(int direction)
{
    m_setup.settings->musicVolume = Stepped(m_setup.settings->musicVolume, direction);
    Changed();
}

void SettingsScreen::StepEffects(int direction)
{
    m_setup.settings->effectsVolume = Stepped(m_setup.settings->effectsVolume, direction);
    Changed();
}

void SettingsScreen::CycleMusic()
{
    float& volume = m_setup.settings->musicVolume;
    // Anything from half a step below full counts as full, which absorbs float error: 0.96 goes to
    // 0, while 0.9 goes to 1.0.
    volume = volume >= 1.0f - k_volumeStep * 0.5f ? 0.0f : Stepped(volume, 1);
    Changed();
}

void SettingsScreen::CycleEffects()
{
    float& volume = m_setup.settings->effectsVolume;
    volume = volume >= 1.0f - k_volumeStep * 0.5f ? 0.0f : Stepped(volume, 1);
    Changed();
}

void SettingsScreen::ToggleFullscreen()
{
    m_setup.settings->window.fullscreen = !m_setup.settings->window.fullscreen;
    Changed();
}

void SettingsScreen::ToggleVsync()
{
    m_setup.settings->window.vsync = !m_setup.settings->window.vsync;
    Changed();
}

void SettingsScreen::ToggleMute()
{
    m_setup.settings->muteWhenUnfocused = !m_setup.settings->muteWhenUnfocused;
    Changed();
}

void SettingsScreen::Changed()
{
    m_setup.apply();
    m_setup.save();
    Show();
}

void SettingsScreen::Show()
{
    const engine::DesktopSettings& s = *m_setup.settings;
    m_setup.musicValue->SetText(Percent(s.musicVolume));
    m_setup.effectsValue->SetText(Percent(s.effectsVolume));
    m_setup.fullscreenValue->SetText(s.window.fullscreen ? str_On : str_Off);
    m_setup.vsyncValue->SetText(s.window.vsync ? str_On : str_Off);
    m_setup.muteValue->SetText(s.muteWhenUnfocused ? str_On : str_Off);
}

} // namespace game
