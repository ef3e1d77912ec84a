#pragma once

#include "engine/core/Behaviour.h"

#include <vector>

namespace engine
{
class Animator;
namespace ui
{
class Image;
}
} // namespace engine

namespace game
{

/// The goal presentation: the referee pointing to the side that scored and the stars.
class GoalPanelScript final : public engine::Behaviour
{
public:
    /// For every star i from 0: shows and enables its image and animator, then resets and sets
    /// its trigger "call" + i. `starsAnim` and `starsIm` have the same length.
    void PlayStarsAnim();
    /// The human scored: trigger "right" on the referee.
    void RefereeAnimRight();
    /// The opponent scored: trigger "left" on the referee.
    void RefereeAnimLeft();

    engine::Animator* refAnim = nullptr;
    std::vector<engine::Animator*> starsAnim;
    std::vector<engine::ui::Image*> starsIm;
};

} // namespace game
