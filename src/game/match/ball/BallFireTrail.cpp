/*
 * Turns the body's speed into a 0 to 1 strength in each late update, which then drives particle
 * intensity and flame size.
 */
#include "game/match/ball/BallFireTrail.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace game
{

void BallFireTrail::Awake()
{
    if (!particles)
    {
        particles = gameObject().GetComponent<engine::ParticleSystem>();
    }
    if (!ballBody)
    {
        ballBody = gameObject().GetComponentInParent<engine::Rigidbody2D>();
    }
}

void BallFireTrail::LateUpdate()
{
    if (!particles || !ballBody || fullSpeed <= 0.0f)
    {
        return;
    }
    // With fullSpeed 20, 5 m/s gives 0.25 and 30 m/s stays at 1.
    const float strength = std::clamp(ballBody->Velocity().Length() / fullSpeed, 0.0f, 1.0f);
    particles->intensity = strength;
    const float size = minSize + (maxSize - minSize) * strength;
    particles->startSize = {minSize, size};
}

} // namespace game
