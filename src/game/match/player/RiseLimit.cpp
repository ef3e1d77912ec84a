/*
 * Holds back a head's upward speed so that its rise ends at the top of its own jump. Apply reads
 * the body and the gravity on it, and Allowed works out the speed and remembers the top between
 * calls. The body is written to only when its speed was cut.
 */
#include "game/match/player/RiseLimit.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

namespace game
{

float RiseLimit::Allowed(float y, float vy, bool grounded, float jumpSpeed, float gravity)
{
    if (!(gravity > 0.0f))
    {
        return vy;
    }
    if (grounded || !m_known)
    {
        m_top = y + jumpSpeed * jumpSpeed / (2.0f * gravity) + k_slack;
        m_known = true;
    }
    if (vy <= 0.0f)
    {
        return vy;
    }
    const float room = m_top - y;
    // From v² = 2gh: gravity 20 with 0.4 m of room allows 4 m/s. At or above the top it allows 0,
    // so sqrt never sees a negative room.
    const float most = room > 0.0f ? std::sqrt(2.0f * gravity * room) : 0.0f;
    return vy < most ? vy : most;
}

void RiseLimit::Apply(const HeadParts& head, bool grounded, float jumpSpeed, const engine::World& world)
{
    const auto* physics = world.Service<engine::PhysicsWorld>();
    if (!head.body || !physics)
    {
        return;
    }
    const engine::Vec2 v = head.body->Velocity();
    const float gravity = -physics->Gravity().y * head.body->GravityScale();
    const float vy = Allowed(head.body->Position().y, v.y, grounded, jumpSpeed, gravity);
    if (vy < v.y)
    {
        head_mechanics::SetHeadVelocity(head, {v.x, vy});
    }
}

} // namespace game
