/*
 * Declares the desktop options on the parser, which writes the values straight into the members,
 * so the object has to outlive the parse. Afterwards RunTool() either does the icon job and yields
 * an exit status, or yields nothing and leaves the start to Apply().
 */
#include "DesktopFlags.h"

#include "engine/app/Application.h"
#include "engine/art/AppIconPainter.h"
#include "engine/art/ImageFile.h"

#include <cstdio>
#include <exception>

namespace
{
constexpr int k_minEdge = 64;
constexpr int k_maxEdge = 16384;
} // namespace

void DesktopFlags::Add(CLI::App& cli)
{
    cli.add_option("--write-icon", m_writeIcon,
                   "Paint the game's icon SIZE px square (8 to 4096) into the PNG FILE")
        ->expected(2)
        ->type_name("SIZE FILE");
    auto* fullscreen =
        cli.add_flag("--fullscreen", m_fullscreen, "Open in fullscreen (remembered for the next start)");
    cli.add_flag("--windowed", m_windowed, "Open in a window (remembered for the next start)")
        ->excludes(fullscreen);
    cli.add_option("--width", m_width, "Window width in screen points (headless: the picture's width)")
        ->check(CLI::Range(k_minEdge, k_maxEdge));
    cli.add_option("--height", m_height, "Window height in screen points (headless: the picture's height)")
        ->check(CLI::Range(k_minEdge, k_maxEdge));
}

std::optional<int> DesktopFlags::RunTool() const
{
    if (m_writeIcon.empty())
    {
        return std::nullopt;
    }
    int size = 0;
    try
    {
        std::size_t used = 0;
        // std::stoi stops quietly at the first non-digit: "64px" gives 64 with used at 2, while
        // the text has 4 characters, so it is refused.
        size = std::stoi(m_writeIcon[0], &used);
        if (used != m_writeIcon[0].size())
        {
            throw std::invalid_argument("trailing characters");
        }
        if (!engine::art::SaveImagePng(engine::art::PaintAppIcon(size), m_writeIcon[1]))
        {
            std::fprintf(stderr, "noggin-league: cannot write the icon to %s\n", m_writeIcon[1].c_str());
            return 1;
        }
    }
    catch (const std::exception& e)
    {
        // A SIZE that is no number ends here with 2, as a usage error; a file that cannot be
        // written gives 1.
        std::fprintf(stderr, "noggin-league: --write-icon %s: %s\n", m_writeIcon[0].c_str(), e.what());
        return 2;
    }
    return 0;
}

void DesktopFlags::Apply(engine::AppConfig& config) const
{
    config.width = m_width;
    config.height = m_height;
    // The parser refuses both flags together, so m_fullscreen alone tells the mode. With neither
    // given, the configuration keeps the value it had.
    if (m_fullscreen || m_windowed)
    {
        config.fullscreen = m_fullscreen;
    }
}
