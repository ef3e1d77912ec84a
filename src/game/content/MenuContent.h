#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// A fixed caption of the menu in the five languages; an empty translation keeps the English one.
struct MenuCaption
{
    std::string english;
    std::string portugal;
    std::string spanish;
    std::string italian;
    std::string russian;
};

/// A language the player can choose: its "Language" code and its name in itself.
struct LanguageChoice
{
    int code = 0;
    std::string name;
};

/// Where the menu's pieces sit, canvas units of the 1280 x 720 reference canvas.
struct MenuLayout
{
    engine::Vec2 mainButton;  ///< size of a main-menu button
    float mainColumnX = 0.0f; ///< centre of the main buttons, from the canvas's right edge (negative)
    float mainFirstY = 0.0f;  ///< centre of the first main button, from the top
    float mainSpacing = 0.0f; ///< between main-button centres
    engine::Vec2 smallButton; ///< language, sound, exit at the bottom
    engine::Vec2 cupCard;     ///< a league's card in the career menu
    float cupSpacing = 0.0f;  ///< between card centres
    engine::Vec2 dialog;      ///< the awards panel's pages
};

/// The menu's authored look and words.
struct MenuContent
{
    /// Language codes the captions know (Part of the preference store's "Language").
    static constexpr int k_codes[] = {0, 1, 2, 3, 11};

    std::map<std::string, MenuCaption, std::less<>> captions;
    std::vector<LanguageChoice> languages; ///< in the chooser's order
    std::string storePage;                 ///< opened by the rating page
    int reviewAfterMatches = 20;           ///< the rating page opens once more matches were started
    float musicVolume = 0.5f;
    float clickVolume = 0.8f;
    engine::Color col_Career;
    engine::Color col_Random;
    engine::Color col_Heads;
    engine::Color col_Upgrades;
    engine::Color col_Small;
    engine::Color col_Exit;
    engine::Color col_Backdrop; ///< behind the awards panel
    MenuLayout layout;

    /// The caption `id`; null when the content has none.
    const MenuCaption* Caption(std::string_view id) const
    {
        auto it = captions.find(id);
        return it == captions.end() ? nullptr : &it->second;
    }
};

} // namespace game
