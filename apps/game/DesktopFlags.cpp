#include "DesktopFlags.h"

#include "engine/app/Application.h"
#include "engine/art/AppIconPainter.h"
#include "engine/art/ImageFile.h"

#include <cstdio>
#include <exception>

void DesktopFlags::Add(CLI::App& cli)
{
    cli.add_option("--write-icon", m_writeIcon,
                   "Paint the game's icon SIZE px square (8 to 4096) into the PNG FILE")
        ->expected(2)
        ->type_name("SIZE FILE");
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
        std::fprintf(stderr, "noggin-league: --write-icon %s: %s\n", m_writeIcon[0].c_str(), e.what());
        return 2;
    }
    return 0;
}

void DesktopFlags::Apply(engine::AppConfig&) const {}
