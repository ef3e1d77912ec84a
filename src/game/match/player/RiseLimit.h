#pragma once

#include "game/match/player/HeadMechanics.h"

namespace engine
{
class World;
}

namespace game
{

/// Keeps a head from rising higher than its own jump takes it from where it last stood on the
/// ground. The heads are driven by setting their running speed every physics step; pressed against
/// the ball or another head held in place, the slanted contact turns that speed into lift, and step
/// after step the head climbs (perched on the ball, it went several times its jump height). A jump,
/// a fall and a bounce stay within the jump's top and are left alone; only the rise beyond it is
/// taken away, before the step that would carry the head there.
class RiseLimit
{
public:
    /// m above the top of the jump the discrete step may reach before the rise is cut.
    static constexpr float k_slack = 0.05f;

    /// The upward speed (m/s) the head may keep at height `y` (m, its centre): `vy` itself, or less
    /// once it would carry the head above the top. `grounded` moves the top to `y` plus the height
    /// of a take-off at `jumpSpeed` (m/s) under `gravity` (m/s², positive).
    float Allowed(float y, float vy, bool grounded, float jumpSpeed, float gravity);

    /// Allowed() on the head's body, carrying the leg along, under the physics world's gravity
    /// times the body's gravity scale. Call once per physics step, before the head's own drive.
    void Apply(const HeadParts& head, bool grounded, float jumpSpeed, const engine::World& world);

    /// m: the highest the head's centre may go until it next stands on the ground.
    float Top() const { return m_top; }

private:
    float m_top = 0.0f;
    bool m_known = false;
};

} // namespace game
