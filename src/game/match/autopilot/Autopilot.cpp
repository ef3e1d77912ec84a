#include "game/match/autopilot/Autopilot.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

namespace game
{

namespace
{
/// m of slack around the touching distance of head and ball.
constexpr float k_reachSlack = 1.5f;
/// m the ball must lie in front of the head's centre to count as in front.
constexpr float k_frontMargin = 0.5f;
/// m above the head's centre the ball may lie for a kick: the boot sweeps the head's lower front,
/// and a strong leg swung at a higher ball scoops it back over the head.
constexpr float k_kickTop = 0.75f;
/// s ahead the autopilot reads a ball rolling or flying towards the own goal: a fast head that
/// turns at the ball's present place gets passed by it.
constexpr float k_lookAhead = 0.3f;
/// s of running within which a hop over a low ball behind is worth it: a high jump from further
/// off leaves the head in the air while the ball rolls on.
constexpr float k_hopLead = 0.3f;
/// s between the predicted positions of a jump: one frame.
constexpr float k_predictionStep = 1.0f / 60.0f;
/// m above its rolling height the ball must be met for a header rather than a kick.
constexpr float k_headerClearance = 0.5f;

/// y of the ball's centre when it rolls on the pitch.
float RollingY(const Autopilot::Setup& setup)
{
    return setup.groundTop + setup.ballRadius;
}
} // namespace

Autopilot::Meeting Autopilot::JumpMeeting(const Setup& setup, const View& view, float run)
{
    Meeting out;
    if (view.jumpSpeed <= 0.0f || view.headGravity <= 0.0f)
    {
        return out;
    }
    const float touch = setup.headRadius + setup.ballRadius;
    const float rolling = RollingY(setup);
    const float flight = 2.0f * view.jumpSpeed / view.headGravity;
    for (float t = k_predictionStep; t <= flight; t += k_predictionStep)
    {
        const engine::Vec2 head{view.head.x + run * view.runSpeed * t,
                                view.head.y + view.jumpSpeed * t - 0.5f * view.headGravity * t * t};
        engine::Vec2 ball{view.ball.x + view.ballVelocity.x * t,
                          view.ball.y + view.ballVelocity.y * t - 0.5f * view.ballGravity * t * t};
        ball.y = std::max(ball.y, rolling);
        const engine::Vec2 offset{ball.x - head.x, ball.y - head.y};
        if (offset.x * offset.x + offset.y * offset.y <= touch * touch)
        {
            out.meets = true;
            out.time = t;
            out.offset = offset;
            out.ball = ball;
            return out;
        }
    }
    return out;
}

Autopilot::Presses Autopilot::Decide(const Setup& setup, const View& view)
{
    Presses out;
    const float touch = setup.headRadius + setup.ballRadius;
    // The human attacks to the left: a ball left of the head is in front of it.
    const float ahead = view.head.x - view.ball.x;
    const float above = view.ball.y - view.head.y;
    const bool ballLow = above < setup.headRadius;

    const float aheadSoon = view.head.x - (view.ball.x + std::max(0.0f, view.ballVelocity.x) * k_lookAhead);
    if (ahead < k_frontMargin || aheadSoon < k_frontMargin)
    {
        // Ball level with or behind the head, or soon past it: get back between it and the own
        // goal, hopping over a low ball on the way rather than pushing it towards the own goal.
        out.right = true;
        // Hop when the jump carries the head over the ball, or when it is too close to go round.
        const bool clears =
            ballLow &&
            -ahead < touch + view.runSpeed * std::min(k_hopLead, view.jumpSpeed / view.headGravity) &&
            !JumpMeeting(setup, view, 1.0f).meets;
        out.jump = clears || (ballLow && -ahead < touch + k_reachSlack);
        return out;
    }

    out.left = true;
    const bool inReach = ahead < touch + k_reachSlack;
    if (inReach && above < k_kickTop)
    {
        out.kick = true;
    }
    // A ball in the air in front: go up when the jump meets it in the air with the ball on the
    // head's front half, so that the header sends it on towards the goal.
    if (!ballLow)
    {
        const Meeting meeting = JumpMeeting(setup, view, -1.0f);
        out.jump =
            meeting.meets && meeting.offset.x < 0.0f && meeting.ball.y > RollingY(setup) + k_headerClearance;
    }
    return out;
}

void Autopilot::Update()
{
    if (!player || !ball)
    {
        return;
    }
    m_untilDecision -= world().time().DeltaTime();
    if (m_untilDecision > 0.0f)
    {
        return;
    }
    m_untilDecision = m_setup.decisionPeriod + m_random.Range(0.0f, m_setup.reactionJitter);

    View view{player->transform().Position(), ball->Position(), ball->Velocity()};
    view.runSpeed = player->maxSpeed;
    view.jumpSpeed = player->jumpForce;
    if (const auto* physics = world().Service<engine::PhysicsWorld>())
    {
        const float gravity = -physics->Gravity().y;
        view.headGravity = player->_rb ? gravity * player->_rb->GravityScale() : view.headGravity;
        view.ballGravity = gravity * ball->GravityScale();
    }
    Apply(Decide(m_setup, view));
}

void Autopilot::Apply(const Presses& wanted)
{
    PlayerMovement& pm = *player;
    if (wanted.left != m_held.left)
    {
        wanted.left ? pm.MoveLeft() : pm.MoveLeftEnd();
    }
    if (wanted.right != m_held.right)
    {
        wanted.right ? pm.MoveRight() : pm.MoveRightEnd();
    }
    // Jump and kick are taps: a held button is let go before it can be pressed again.
    const bool jump = wanted.jump && !m_held.jump;
    if (jump != m_held.jump)
    {
        jump ? pm.Jump() : pm.JumpEnd();
    }
    const bool kick = wanted.kick && !m_held.kick;
    if (kick != m_held.kick)
    {
        kick ? pm.Kick() : pm.KickEnd();
    }
    m_held = {wanted.left, wanted.right, jump, kick};
}

void Autopilot::ReleaseAll()
{
    if (player)
    {
        Apply({});
    }
}

void Autopilot::OnDisable()
{
    ReleaseAll();
}

} // namespace game
