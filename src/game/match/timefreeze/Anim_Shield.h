#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine
{
class SpriteRenderer;
}

namespace game
{

/// The shield bubble on a head, flashed when that head's shield blocks a pickup: "0" shows it
/// (it pops up, flickers and fades within k_flashTime), "1" hides it.
class Anim_Shield final : public engine::Behaviour
{
public:
    /// s the flash lasts.
    static constexpr float k_flashTime = 1.0f;

    /// `sprite`: the bubble's picture, on this object or a child; required.
    explicit Anim_Shield(engine::SpriteRenderer* sprite);

    /// Hides the bubble.
    void Awake() override;
    void Update() override;

    /// Trigger "0": the flash.
    void EnableShield();
    /// Trigger "1": hidden.
    void DisableShield();

    /// Whether the flash is showing.
    bool Showing() const { return m_showing; }

    engine::SpriteRenderer* sprite = nullptr;

private:
    void Apply();

    engine::Vec2 m_scale{1.0f, 1.0f};
    float m_time = 0.0f;
    bool m_showing = false;
};

} // namespace game
