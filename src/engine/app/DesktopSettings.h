#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

/// Where and how the window opened last; empty fields fall back to a window that fits the display.
struct WindowSettings
{
    std::optional<int> width = std::nullopt;  ///< client size in screen points, windowed
    std::optional<int> height = std::nullopt; ///< client size in screen points, windowed
    std::optional<int> x = std::nullopt;      ///< client position on the desktop, windowed
    std::optional<int> y = std::nullopt;
    bool fullscreen = false;
    bool vsync = true;

    bool operator==(const WindowSettings&) const = default;
};

/// The desktop's own settings, kept beside the key bindings in a text file a person can edit
/// (Paths::config / "settings.txt"), not in the preference store: they belong to this machine and
/// this desktop, must be readable before the window opens, and survive the game's "delete all"
/// of progress. Volumes are 0 to 100 in the file, 0 to 1 here.
struct DesktopSettings
{
    static constexpr const char* k_fileName = "settings.txt";

    WindowSettings window;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    /// Silence the game while its window does not have the keyboard focus.
    bool muteWhenUnfocused = false;

    /// Reads `file`; a missing file gives the defaults silently. Values that do not read (a word
    /// where a number belongs, a number out of range, an unknown name) keep their default and add
    /// one line to `problems` naming the file, the line and the value.
    static DesktopSettings Load(const std::filesystem::path& file, std::vector<std::string>& problems);
    /// Writes every value, with a comment on top that says what the file is. False and `error`
    /// when it cannot be written.
    bool Save(const std::filesystem::path& file, std::string* error = nullptr) const;

    bool operator==(const DesktopSettings&) const = default;
};

} // namespace engine
