#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/clock/ClockLinks.h"

#include <vector>

namespace engine
{
class Animator;
class GameObject;
namespace ui
{
class Text;
}
} // namespace engine

namespace game
{

class Scripts;

/// The panel shown when a tournament is finished: the final score, the win counters of the
/// progress store, the camera moved to face it.
class CongradulationsPanel final : public engine::Behaviour
{
public:
    void Awake() override;

    /// Counts a won last match in `winsTotal` (and in `winsNoConcGoals` when the opponent scored
    /// none), writes the score opponent first, shows `congrPanel`, stops the opponents, closes the
    /// result menu, turns the camera to the panel and raises the progress store's save request.
    void CongradulationsPanelCall();
    /// Switches off every object of `objsToDis` and the camera behaviour.
    void DisableSomeObjects();
    /// The panel's way out: back to the menu, where the next tournament is chosen.
    void BackToMenu();

    /// The panel's heading: k_wonTitle after a won last match, else k_overTitle, which a finished
    /// tournament after a defeat reads; the trophy shows only with k_wonTitle.
    static constexpr const char* k_wonTitle = "CONGRATULATIONS!";
    static constexpr const char* k_overTitle = "TOURNAMENT OVER";

    engine::Animator* anim_CongrPan = nullptr;
    engine::GameObject* congrPanel = nullptr;
    engine::ui::Text* scoreText = nullptr;
    std::vector<engine::GameObject*> objsToDis;
    engine::ui::Text* titleText = nullptr;
    engine::GameObject* trophy = nullptr;
    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    ClockLinks* links = nullptr;

private:
    ClockLinks& Links();

    ClockLinks m_hubLinks;
};

} // namespace game
