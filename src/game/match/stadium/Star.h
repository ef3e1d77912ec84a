#pragma once

#include "engine/core/Behaviour.h"

#include <string_view>

namespace engine
{
class Animator;
}

namespace game
{

/// A star of the goal decoration. Its animation ends with the event "DisableAnimator", which
/// switches the animator off and hides the star until it is shown again.
class Star final : public engine::Behaviour
{
public:
    static constexpr std::string_view k_disableEvent = "DisableAnimator";

    /// Listens for the animation's closing event; the animator is the object's own when not set.
    void Awake() override;
    void DisableAnimator();

    engine::Animator* anim = nullptr;
};

} // namespace game
