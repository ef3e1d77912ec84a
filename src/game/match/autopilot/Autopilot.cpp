#include "game/match/autopilot/Autopilot.h"

#include "engine/core/World.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/match/player/PlayerMovement.h"

#include <cmath>

namespace game
{

namespace
{
/// m of slack around the touching distance of head and ball.
constexpr float k_reachSlack = 1.5f;
/// m the ball must lie in front of the head's centre to count as in front.
constexpr float k_frontMargin = 0.5f;
} // namespace

Autopilot::Presses Autopilot::Decide(const Setup& setup, const View& view)
{
    Presses out;
    const float touch = setup.headRadius + setup.ballRadius;
    // The human attacks to the left: a ball left of the head is in front of it.
    const float ahead = view.head.x - view.ball.x;
    const float above = view.ball.y - view.head.y;
    const bool ballLow = above < setup.headRadius;

    if (ahead < k_frontMargin)
    {
        // Ball level with or behind the head: get back between it and the own goal, hopping over a
        // low ball on the way rather than pushing it towards the own goal.
        out.right = true;
        out.jump = ballLow && -ahead < touch + k_reachSlack;
        return out;
    }

    out.left = true;
    const bool inReach = ahead < touch + k_reachSlack;
    if (inReach && above < 1.5f)
    {
        out.kick = true;
    }
    // A ball dropping in front within a few metres: go up for the header.
    const bool dropping = view.ballVelocity.y < 2.0f;
    if (!ballLow && dropping && ahead < touch + 3.0f && above < 3.0f * setup.headRadius)
    {
        out.jump = true;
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

    const View view{player->transform().Position(), ball->Position(), ball->Velocity()};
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
