#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/clock/ClockLinks.h"

#include <vector>

namespace engine
{
class Rigidbody2D;
}

namespace game
{

/// The level's own interface as the clock and the result behaviours see it, for what the level
/// controller and the menu flow do not serve yet: each look-up first asks the hub (ClockLinks) and
/// falls back on this level's objects; the result menu, the human's controller switched off and the
/// bodies frozen at the end of the match are done here too. Set the fields while building the level.
class LevelClockLinks final : public ClockLinks
{
public:
    engine::ui::Canvas* mainCanvas = nullptr;
    engine::ui::Canvas* controlsCanvas = nullptr;
    engine::Animator* betweenPanel = nullptr;
    engine::ui::Text* betweenText = nullptr;
    engine::ui::Text* victoryText = nullptr;
    engine::ui::Text* resultText = nullptr;
    Anim_VictoryText* victoryAnimation = nullptr;
    /// Shown by MenuResult.
    engine::GameObject* resultPanel = nullptr;
    /// Frozen at the end of the match.
    std::vector<engine::Rigidbody2D*> bodies;

    engine::ui::Canvas* MainCanvas() const override;
    engine::ui::Canvas* ControlsCanvas() const override;
    engine::Animator* BetweenPeriodsPanel() const override;
    engine::ui::Text* BetweenPeriodsText() const override;
    engine::ui::Text* VictoryText() const override;
    engine::ui::Text* ResultText() const override;
    Anim_VictoryText* VictoryTextAnimation() const override;
    /// Shows the result panel and switches the human's controller off.
    void MenuResult() override;
    /// Every body of `bodies` held on all axes.
    void FreezeBodies() override;
};

/// Holds the level's LevelClockLinks for as long as the level lives; the clock, the victory text,
/// the congratulations panel, the bank display and the goal money are given its links.
class LevelInterfaceLinks final : public engine::Behaviour
{
public:
    LevelClockLinks links;
};

} // namespace game
