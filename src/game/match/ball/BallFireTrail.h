#pragma once

#include "engine/core/Behaviour.h"

namespace engine
{
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

namespace game
{

/// The ball's fire trail: a particle system that follows the ball and burns with its speed, from
/// nothing at rest to full strength (and full flame size) at `fullSpeed`.
class BallFireTrail final : public engine::Behaviour
{
public:
    BallFireTrail() = default;
    /// `fullSpeed` in m/s, above 0.
    explicit BallFireTrail(float fullSpeed) : fullSpeed(fullSpeed) {}

    /// Fills empty references: the particles on this object, the body in its parents.
    void Awake() override;
    void LateUpdate() override;

    float fullSpeed = 1.0f;
    engine::ParticleSystem* particles = nullptr;
    engine::Rigidbody2D* ballBody = nullptr;
    /// Flame diameters in m at rest and at full speed; the builder sets them from the ball's size.
    float minSize = 0.0f;
    float maxSize = 0.0f;
};

} // namespace game
