#pragma once

#include "engine/core/Behaviour.h"

#include <string_view>

namespace engine
{
class Animator;
}

namespace game
{

class Practice;

/// A practice caption's chaining: its animation ends with the event "CallPracticeText_2". The
/// player's caption ("Player Text") then starts the second caption's animation, the opponent's
/// caption ("Enemy Text") moves its own animation on; a caption of any other name does nothing.
class PracticeText_Player final : public engine::Behaviour
{
public:
    static constexpr std::string_view k_event = "CallPracticeText_2";
    static constexpr std::string_view k_trigger = "0";
    static constexpr std::string_view k_playerCaption = "Player Text";
    static constexpr std::string_view k_enemyCaption = "Enemy Text";

    /// Listens for the event on the object's own animator.
    void Awake() override;
    void CallPracticeText_2();

    /// The second caption's animator.
    engine::Animator* anim_PractText_2 = nullptr;
};

/// The final practice caption: its animation ends with the event "CallFinishPractice", which puts
/// the closing words into the practice controller's last caption.
class PracticeText_3 final : public engine::Behaviour
{
public:
    static constexpr std::string_view k_event = "CallFinishPractice";
    static constexpr std::string_view k_finishText =
        "Nice! You have been trained and\nnow you are ready to play real battles!\nGood luck!";

    /// Listens for the event on the object's own animator.
    void Awake() override;
    /// Writes the closing words into `text_Practice_2` of `practice`.
    void CallFinishPractice();

    /// The level's practice, handed over by its builder.
    Practice* practice = nullptr;
};

} // namespace game
