/*
 * Turns the desktop settings into a text file of names and values and back. Load starts from the
 * defaults and overwrites a field only when its value parses and lies in range, so a bad value
 * costs one setting and not the whole file; what was wrong goes into the caller's problem list.
 * Save writes the same names but leaves out window numbers that are not set, so they stay unset
 * when loaded again.
 */
#include "engine/app/DesktopSettings.h"

#include "engine/core/TextConfig.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine
{

namespace
{
constexpr int k_maxWindowEdge = 16384;
constexpr int k_maxWindowPosition = 65535;

// Accepts the text only if the whole of it is a decimal integer from lo to hi. from_chars skips no
// spaces and takes no plus sign, so "12px", " 12", "+12" and an empty value give nothing, as does
// a number too large for int.
std::optional<int> ParseInt(std::string_view text, int lo, int hi)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lo || value > hi)
    {
        return std::nullopt;
    }
    return value;
}

// Matching is exact and case-sensitive, so "True" is refused.
std::optional<bool> ParseBool(std::string_view text)
{
    if (text == "true" || text == "yes" || text == "on" || text == "1")
    {
        return true;
    }
    if (text == "false" || text == "no" || text == "off" || text == "0")
    {
        return false;
    }
    return std::nullopt;
}

std::string ToText(bool value)
{
    return value ? "true" : "false";
}
} // namespace

DesktopSettings DesktopSettings::Load(const std::filesystem::path& file, std::vector<std::string>& problems)
{
    DesktopSettings settings;
    const std::optional<TextConfig> config = TextConfig::Read(file);
    // When Read gives nothing, the defaults are returned and no problem is added, so the caller
    // logs no warning.
    if (!config)
    {
        return settings;
    }
    for (const std::string& problem : config->problems)
    {
        problems.push_back(file.string() + ": " + problem);
    }
    // Entries are applied in order, so if a name occurs twice the later valid value wins.
    for (const TextConfig::Entry& entry : config->entries)
    {
        auto bad = [&](std::string_view expected)
        {
            problems.push_back(file.string() + ": line " + std::to_string(entry.line) + ": " + entry.name +
                               " = \"" + entry.value + "\" is not " + std::string(expected) +
                               "; the default is used");
        };
        auto integer = [&](std::optional<int>& field, int lo, int hi)
        {
            if (auto value = ParseInt(entry.value, lo, hi))
            {
                field = value;
            }
            else
            {
                bad("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            }
        };
        auto flag = [&](bool& field)
        {
            if (auto value = ParseBool(entry.value))
            {
                field = *value;
            }
            else
            {
                bad("true or false");
            }
        };
        auto volume = [&](float& field)
        {
            // The percentage goes through integer to share its range check and message: "70" is
            // stored as 0.7, while "150" is reported and leaves the field alone.
            std::optional<int> percent;
            integer(percent, 0, 100);
            if (percent)
            {
                field = static_cast<float>(*percent) / 100.0f;
            }
        };
        const std::string& name = entry.name;
        if (name == "window.width")
        {
            integer(settings.window.width, 1, k_maxWindowEdge);
        }
        else if (name == "window.height")
        {
            integer(settings.window.height, 1, k_maxWindowEdge);
        }
        else if (name == "window.x")
        {
            // Negative positions are allowed, since a screen to the left of or above the main one
            // can have them.
            integer(settings.window.x, -k_maxWindowPosition, k_maxWindowPosition);
        }
        else if (name == "window.y")
        {
            integer(settings.window.y, -k_maxWindowPosition, k_maxWindowPosition);
        }
        else if (name == "window.fullscreen")
        {
            flag(settings.window.fullscreen);
        }
        else if (name == "window.vsync")
        {
            flag(settings.window.vsync);
        }
        else if (name == "sound.music-volume")
        {
            volume(settings.musicVolume);
        }
        else if (name == "sound.effects-volume")
        {
            volume(settings.effectsVolume);
        }
        else if (name == "sound.mute-when-unfocused")
        {
            flag(settings.muteWhenUnfocused);
        }
        else
        {
            problems.push_back(file.string() + ": line " + std::to_string(entry.line) +
                               ": unknown setting \"" + name + "\"; it is ignored");
        }
    }
    return settings;
}

bool DesktopSettings::Save(const std::filesystem::path& file, std::string* error) const
{
    TextConfig config;
    auto optional = [&](const char* name, const std::optional<int>& value)
    {
        if (value)
        {
            config.Set(name, std::to_string(*value));
        }
    };
    optional("window.width", window.width);
    optional("window.height", window.height);
    optional("window.x", window.x);
    optional("window.y", window.y);
    config.Set("window.fullscreen", ToText(window.fullscreen));
    config.Set("window.vsync", ToText(window.vsync));
    // Rounds to a whole percentage: a product of 28.99999 is written as 29, where a plain cast
    // would give 28 and the volume could drift down over repeated saves and loads.
    config.Set("sound.music-volume", std::to_string(static_cast<int>(std::lround(musicVolume * 100.0f))));
    config.Set("sound.effects-volume", std::to_string(static_cast<int>(std::lround(effectsVolume * 100.0f))));
    config.Set("sound.mute-when-unfocused", ToText(muteWhenUnfocused));
    return config.Write(file,
                        "Noggin League desktop settings, read at start and written at quit.\n"
                        "Window size and position in screen points; volumes 0 to 100; true or false.",
                        error);
}

} // namespace engine
