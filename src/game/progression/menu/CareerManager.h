#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "game/content/CareerContent.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Animator;
struct Image;
namespace ui
{
class Button;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class AllAwardsScript;
class AllPrefsScript;
class GameManager;
class Objects_Menu;
class TopPanelManager;

/// One league's card in the career menu.
struct LeagueUiElements
{
    engine::ui::Image* im_CirclePercent = nullptr; ///< radial fill: games won / 10
    engine::ui::Image* im_Cup = nullptr;
    std::array<engine::ui::Image*, CareerContent::k_gamesPerLeague> im_Wins{};
    std::shared_ptr<const engine::Image> spr_CupGold;
    std::shared_ptr<const engine::Image> spr_CupGray;
    engine::ui::Text* text_cupName_1 = nullptr;
    engine::ui::Text* text_cupName_2 = nullptr;
    engine::ui::Button* _button = nullptr;
};

/// The career menu: six leagues, each locked until bought, each a tournament of ten games. Draws
/// the cups, the won-games marks, the completion rings and the overall percentage; a tap on a
/// locked league opens the unlock dialog, on an open one starts its tournament at game 0.
class CareerManager final : public engine::Behaviour
{
public:
    struct Setup
    {
        AllPrefsScript* prefs = nullptr;
        GameManager* flow = nullptr;
        Objects_Menu* objects = nullptr;
        AllAwardsScript* awards = nullptr;
        TopPanelManager* topPanel = nullptr;
        engine::ui::Text* text_winPercent = nullptr;
        engine::Animator* anim_LeagueMenu = nullptr;
        std::vector<LeagueUiElements> lg_UI_List;
        const CareerContent* career = nullptr;
        /// Hands the league's games to the match set-up and asks for its first game (the one place
        /// a career match is set up from the menu).
        std::function<void(int league)> startTournament;
    };

    /// Throws std::invalid_argument naming a missing link or a card count that differs from the
    /// leagues'.
    explicit CareerManager(Setup setup);

    /// Draws the league display.
    void Awake() override;

    /// A locked league opens the unlock dialog; an open one starts its tournament at game 0 and
    /// plays the league's animation ("l" + league), which ends in Anim_Leagues.LoadTournament.
    void LeagueButton(int _lg);
    void PreviewLeague(int _lg);
    void UnlockLeague(int _lg);
    /// Loads the level (the league argument is not used: every league plays in one level).
    void LoadTournament(int _lg);

    struct Preview
    {
        std::string text;
        bool canBuy = false;
    };
    /// The unlock dialog's message for `_lgPrev`.
    Preview PreviewText() const;
    /// "N%" of all sixty games won, to the nearest integer.
    static std::string WinPercentText(int wins, int games);

    /// Draws the league display again (after a purchase or a win).
    void Redraw();

    int _lgPrev = 0;

private:
    void DrawLeague(std::size_t league);

    Setup m_setup;
};

} // namespace game
