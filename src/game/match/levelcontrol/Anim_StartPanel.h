#pragma once

#include "engine/core/Behaviour.h"
#include "game/match/levelcontrol/LevelLinks.h"

#include <string_view>

namespace engine
{
class Animator;
class GameObject;
} // namespace engine

namespace game
{

class Scripts;

/// The start panel's animation hooks: its animator's events "EnableSound" and "StopIntro" run the
/// operations below.
class Anim_StartPanel final : public engine::Behaviour
{
public:
    static constexpr std::string_view k_enableSoundHook = "EnableSound";
    static constexpr std::string_view k_stopIntroHook = "StopIntro";

    /// Takes the animator of its own object when `anim_StartPanel` is empty and registers the hooks.
    void Awake() override;

    /// Re-applies the stored sound switch through the level audio.
    void EnableSound();
    /// Ends the intro: the start panel's animator off (its last pose stays), `obj_IntroPanel` hidden.
    void StopIntro();

    engine::Animator* anim_StartPanel = nullptr;
    engine::GameObject* obj_IntroPanel = nullptr;
    Scripts* scr = nullptr;
    /// Not owned; must outlive the behaviour. Null: the links over `scr`.
    LevelLinks* links = nullptr;

private:
    LevelLinks& Links();

    LevelLinks m_hubLinks;
};

} // namespace game
