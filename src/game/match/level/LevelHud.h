#pragma once

#include "game/content/MatchTuning.h"

#include <array>
#include <vector>

namespace engine
{
class Animator;
class GameObject;
class ParticleSystem;
class Scene;
namespace ui
{
class Button;
class Canvas;
class Image;
class Text;
} // namespace ui
} // namespace engine

namespace game
{

class Anim_VictoryText;
class CongradulationsPanel;
class FireworkScript;
class GoalPanelScript;
class GoalScript;
class MoneyWinScript;
class PlusMoney;
class Score;
class TimeManager;

/// The score, clock and goal presentation drawn over the match, on a canvas of their own that
/// stays on for the whole match.
struct HudObjects
{
    engine::ui::Canvas* canvas = nullptr;
    Score* score = nullptr;
    /// The scoreboard's numbers (`enemyScore`, `playerScore`) and the result panel's (`enSc1`,
    /// `plSc1`).
    engine::ui::Text* enemyScore = nullptr;
    engine::ui::Text* playerScore = nullptr;
    engine::ui::Text* enSc1 = nullptr;
    engine::ui::Text* plSc1 = nullptr;
    /// The heads beside the scoreboard: the human's, and the first and second opponent's.
    engine::ui::Image* playerIcon = nullptr;
    std::array<engine::ui::Image*, 2> enemyIcons{};

    TimeManager* clock = nullptr;
    engine::ui::Text* timeText = nullptr;
    engine::ui::Text* timeTextShadow = nullptr;
    engine::ui::Text* periodsText = nullptr;

    /// The player's money (`text_Bank`) and the goal money pop-up (`text_Money` on its animator).
    engine::ui::Text* bankText = nullptr;
    engine::ui::Text* moneyText = nullptr;
    engine::Animator* moneyPopup = nullptr;
    PlusMoney* plusMoney = nullptr;

    engine::Animator* goalBanner = nullptr;
    GoalScript* goalScript = nullptr;
    GoalPanelScript* goalPanel = nullptr;
    engine::Animator* referee = nullptr;
    /// "DROP BALL", hidden until the referee drops the ball after a stall.
    engine::GameObject* dropBallText = nullptr;
    /// Effect 0 on every goal, effect 1 on a career victory; over the pitch, in the world.
    FireworkScript* fireworks = nullptr;
};

/// The level's own parts of the panels over the game, on the main canvas: the result header and
/// the end of a tournament with the bank.
struct OverlayObjects
{
    engine::ui::Canvas* mainCanvas = nullptr;
    /// The victory text with the final score; it belongs under the result menu, which shows it at
    /// the end of the match.
    engine::GameObject* resultHeader = nullptr;
    engine::ui::Text* victoryText = nullptr;
    Anim_VictoryText* victoryAnimation = nullptr;
    /// The congratulations container (`congrPanel`); its panel shows on its animator's "call".
    CongradulationsPanel* congratulations = nullptr;
    MoneyWinScript* moneyWin = nullptr;
    engine::ui::Text* moneyBankText = nullptr;
    /// The finished tournament's way back to the menu.
    engine::ui::Button* menuButton = nullptr;
};

/// The HUD: scoreboard with the heads, clock with its shadow, period text, money and its pop-up,
/// goal banner, stars, referee and the fireworks, with Score, TimeManager (from `clockTuning`),
/// PlusMoney, GoalScript, GoalPanelScript and FireworkScript wired to them. `pitch` places the
/// fireworks over the pitch.
HudObjects BuildHud(engine::Scene& scene, const TimeManagerTuning& clockTuning, const PitchTuning& pitch);

/// The level's overlay parts on the main canvas: the result header (the score's final texts on it)
/// and the congratulations container, hidden until its moment.
OverlayObjects BuildOverlay(engine::Scene& scene, HudObjects& hud);

} // namespace game
