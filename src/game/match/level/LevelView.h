#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine
{
class Rigidbody2D;
}

namespace game
{

/// The soft shadow under a head or the ball on the grass: it follows the body's x at the ground
/// and fades and shrinks as the body rises.
class GroundShadow final : public engine::Behaviour
{
public:
    /// `groundY`: m, where it lies. The sprite on the same object gives its size at the ground.
    GroundShadow(engine::Rigidbody2D& body, float groundY) : m_body(&body), m_groundY(groundY) {}

    void LateUpdate() override;

private:
    engine::Ref<engine::Rigidbody2D> m_body;
    float m_groundY;
};

} // namespace game
