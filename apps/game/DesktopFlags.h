#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
struct AppConfig;
}

/// The flags of the desktop build: the icon writer used at build time and the window's size and
/// mode. Add() before parsing; after parsing, RunTool() handles a flag that replaces the game and
/// Apply() moves the rest into the application's configuration.
class DesktopFlags
{
public:
    void Add(CLI::App& cli);
    /// The exit status when a tool flag ran (--write-icon), or nullopt to go on with the game.
    std::optional<int> RunTool() const;
    void Apply(engine::AppConfig& config) const;

private:
    std::vector<std::string> m_writeIcon; ///< SIZE FILE
    bool m_fullscreen = false;
    bool m_windowed = false;
    std::optional<int> m_width;
    std::optional<int> m_height;
};
