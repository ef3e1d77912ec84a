#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class Animator;
}

namespace game
{

/// The goal banner: its animation ends with the event "DisableAnimator", which switches the
/// animator off and hides the banner until the next goal shows it again.
class GoalScript final : public engine::Behaviour
{
public:
    /// Takes the animator of its own object when `anim` is empty and registers the hook on it.
    void Awake() override;
    /// Switches `anim` off and hides its object.
    void DisableAnimator();

    engine::Animator* anim = nullptr;
};

} // namespace game
